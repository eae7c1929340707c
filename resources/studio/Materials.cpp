/*
 * Builds the finishes by painting fills, rims and hazes over one another, so the order of calls
 * within a function decides what stays visible. The functions stack: drawRoundKey starts from
 * drawKey, which sets a drawRaised body into a slot, and drawLamp hands over to drawLight when it
 * has a colour. Nothing is kept between calls; the canvas carries the result.
 */
#include "resources/studio/Materials.h"

#include <random>

void drawRaised(Canvas& canvas, const Shape& shape, Colour top, Colour bottom) {
    const Box box = canvas.boundsOf(shape);
    canvas.fill(shape, Paint::downwards(box, top, bottom));
    canvas.rim(
        shape, 1,
        Paint::downwards(box, {{0, white.withAlpha(0.24)}, {0.4, white.withAlpha(0.07)}, {1, white.withAlpha(0.03)}}));
}

void drawRecess(Canvas& canvas, const Shape& shape, Colour floor) {
    // The copy one pixel lower leaves a pale lip under the hollow once the dark fill covers the
    // rest.
    canvas.fill(moved(shape, {0, 1}), white.withAlpha(0.11));
    canvas.fill(shape, floor.darker(0.75));
    // The floor's haze sits 1.5 pixels low, so the dark fill shows most along the upper edge, like
    // a shadow cast from above.
    canvas.within(shape, [&] { canvas.haze(moved(shape, {0, 1.5}), 1.2, floor); });
}

void drawKey(Canvas& canvas, Box box, double cornerRadius, Colour top, Colour bottom) {
    canvas.fill(rectangle(box, cornerRadius), pit.darker(0.5));
    // The radius shrinks by the same pixel as the box, which keeps the slot equally wide round the
    // corners.
    drawRaised(canvas, rectangle(box.inset(1), cornerRadius - 1), top, bottom);
}

void drawRoundKey(Canvas& canvas) {
    const Box box = canvas.bounds(), dish = box.inset(2.5);
    drawKey(canvas, box, box.width / 2, steel.darker(0.25), keyLow);
    // Dark above and lighter below, the reverse of a raised key, so the middle looks hollow.
    canvas.fill(pill(dish), Paint::downwards(dish, keyLow.darker(0.25), keyLow.towards(keyHigh, 0.4)));
}

void drawBrushing(Canvas& canvas) {
    constexpr int streaksPerRow = 3;
    std::minstd_rand generator;  // the default seed, so that every run draws the same image
    const auto random = [&] { return static_cast<double>(generator()) / std::minstd_rand::max(); };

    const Box box = canvas.bounds();
    for (double y = box.y; y < box.bottom(); ++y)
        for (int streak = 0; streak < streaksPerRow; ++streak) {
            // Each streak draws two numbers, position before tone. An extra draw or a changed
            // order alters all the streaks after it.
            const Point middle{box.x + box.width * random(), y};
            const Colour tone = random() < 0.5 ? white.withAlpha(0.014) : black.withAlpha(0.06);
            canvas.fill(rectangle({box.x, y, box.width, 1}),
                        Paint::outwards(middle, {{0, tone}, {box.width / 3, tone.withAlpha(0)}}));
        }
}

void drawPrint(Canvas& canvas, const Shape& shape, Colour colour) {
    canvas.fill(moved(shape, {0, 1}), black.withAlpha(0.55));
    canvas.fill(shape, colour);
}

void drawLight(Canvas& canvas, const Shape& shape, Colour colour, double spread) {
    canvas.haze(shape, spread, colour);
    // A second haze at a third of the spread makes the glow denser close to the shape.
    canvas.haze(shape, spread / 3, colour.withAlpha(0.8));
    canvas.fill(shape, colour.lighter(0.12));
    canvas.within(shape, [&] {
        canvas.fill(shape, colour.lighter(0.62));
        canvas.rim(shape, 0.8, colour.lighter(0.12));
    });
}

void drawLamp(Canvas& canvas, const Shape& shape, Light light, double spread) {
    // Stroked before the fill, so that only the part outside the lamp is left as a dark edge.
    canvas.stroke(shape, 1.4, black.withAlpha(0.6));
    if (light)
        drawLight(canvas, shape, *light, spread);
    else
        canvas.fill(shape, Paint::downwards(canvas.boundsOf(shape), unlitLamp, unlitLamp.darker(0.3)));
}

void drawBacklitPrint(Canvas& canvas, const Shape& shape, Light light) {
    if (!light)
        return drawPrint(canvas, shape, faintInk);
    canvas.haze(shape, 2, light->withAlpha(0.8));
    canvas.fill(shape, light->lighter(0.22));
}
