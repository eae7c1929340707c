// The layers of the two big knobs, the sliders beside them, and the guide that appears while one is held.

#include "resources/studio/Geometry.h"
#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

#include <cmath>

namespace {

// The face, cap, pointer and arcs are all drawn about this point, so that they line up when
// stacked. The well's radius of 79.5 stays half a pixel clear of x = 0 and y = 0.
constexpr Point centre{80, 80};
constexpr Box grip = boxAround(centre, 60, 60);
constexpr double travelAngle = 123;  // to each side of twelve o'clock
constexpr double legendRadius = 73.5;

// Runs from radius 40 to 43.5, which keeps 3 pixels clear of both the cap and the bezel. The arcs
// in every colour share it, so one covers another exactly.
Shape valueArc() {
    return ringSegment(centre, {knobCapRadius + 3, knobBezelRadius - 3, -travelAngle, travelAngle}, 1);
}

/// The push glow is painted beneath the face, which shows it through smoked, ribbed glass.
void drawFace(Canvas& canvas, std::string_view upperLegend, std::string_view lowerLegend) {
    // The stops are radii: the shade is deepest at 65.5 and gone at 79.5, so the face has no hard
    // outer edge.
    canvas.fill(disc(centre, knobWellRadius), Paint::outwards(centre, {{knobBezelRadius, pit.withAlpha(0.15)},
                                                                       {legendRadius - 8, pit.withAlpha(0.35)},
                                                                       {knobWellRadius, pit.withAlpha(0)}}));
    // Gives five rings, from radius 50.5 to 66.5, which end short of the legend.
    for (double radius = knobBezelRadius + 4; radius < legendRadius - 5; radius += 4)
        canvas.stroke(disc(centre, radius), 1, black.withAlpha(0.28));
    canvas.fill(disc(centre, knobBezelRadius), pit);
    // Eleven ticks, 24.6 degrees apart, from -123 to 123, so the outer two mark the ends of the
    // value arc.
    for (int tick = -5; tick <= 5; ++tick)
        drawPrint(canvas, spoke(centre, knobBezelRadius + 3, knobBezelRadius + 7, tick * travelAngle / 5, 1.2),
                  faintInk);
    drawPrint(canvas, textOverCircle(upperLegend, captionFont, centre, legendRadius));
    drawPrint(canvas, textUnderCircle(lowerLegend, captionFont, centre, legendRadius));
}

/// Turned metal: narrow wedges that catch the light along one diagonal.
void drawTurnedTop(Canvas& canvas, double radius) {
    canvas.within(disc(centre, radius), [&] {
        canvas.fill(rectangle(canvas.bounds()), keyHigh);
        for (int angle = 0; angle < 360; ++angle) {
            // The fifth power narrows the highlight to two opposite beams, at 325 degrees (upper
            // left) and 145 (lower right). The last cosine favours the upper one: its tone goes
            // about 0.64 of the way to steel, the lower one's about 0.42.
            const double sheen = std::pow(std::abs(std::cos(radians(angle + 35))), 5);
            const Colour tone = keyLow.towards(steel, 0.05 + sheen * (0.48 + 0.14 * std::cos(radians(angle))));
            // Each wedge is 4 degrees wide but only 1 degree from the next, so the overlap hides
            // the seams. They reach to twice the radius, so that their straight outer edges fall
            // outside the disc and are cut off.
            canvas.fill(polygon({centre, polar(centre, 2 * radius, angle - 2), polar(centre, 2 * radius, angle + 2)}),
                        tone);
        }
        for (double groove = 1.5; groove < radius; groove += 2)
            canvas.stroke(disc(centre, groove), 0.7, black.withAlpha(0.08));
    });
}

// Works upwards from the body: 60 dark notches around the edge, the shadow of the top, then the
// top itself. The shadow has to come before the top, which covers all but its soft fringe, lowered
// by 1.5 pixels.
void drawCap(Canvas& canvas) {
    constexpr double topRadius = knobCapRadius - 5.5;
    drawRaised(canvas, disc(centre, knobCapRadius), keyHigh.lighter(0.05), chassis);
    for (int angle = 0; angle < 360; angle += 6)
        canvas.fill(spoke(centre, topRadius + 1, knobCapRadius, angle, 1.4), black.withAlpha(0.5));
    canvas.haze(disc(centre + Point{0, 1.5}, topRadius), 1.2, black.withAlpha(0.8));
    drawTurnedTop(canvas, topRadius);
    // The gradient runs straight down, so only the height of its box matters and the width may be
    // 0.
    canvas.rim(disc(centre, topRadius), 1.2,
               Paint::downwards(boxAround(centre, 0, 2 * topRadius), white.withAlpha(0.55), white.withAlpha(0.1)));
}

// Drawn at twelve o'clock, from radius 15 to 36. The fill covers the inner half of the dark
// stroke, which leaves a 1-pixel edge that sets the pointer off from the bright metal.
void drawPointer(Canvas& canvas) {
    const Shape line = spoke(centre, 15, knobCapRadius - 1, 0, 3);
    canvas.stroke(line, 2, black.withAlpha(0.7));
    canvas.fill(line, white);
}

/// The marker travels over the grip, so that is where the grid lies.
void drawAssistGrid(Canvas& canvas) {
    const Shape field = rectangle(grip.inset(-2), 4);
    canvas.fill(field, pit.withAlpha(0.78));
    canvas.rim(field, 1, white.withAlpha(0.35));
    // Divides the grip, which runs from 50 to 110, into quarters each way: the lines begin at 65,
    // 80 and 95.
    for (const double offset : {15, 30, 45}) {
        canvas.fill(rectangle({grip.x + offset, grip.y, 1, grip.height}), white.withAlpha(0.1));
        canvas.fill(rectangle({grip.x, grip.y + offset, grip.width, 1}), white.withAlpha(0.1));
    }
}

// From the bottom up: a wide soft glow, a thin pale ring, and a bright core inside it.
void drawAssistMarker(Canvas& canvas, Colour colour) {
    canvas.haze(disc(canvas.centre(), 6), 2.8, colour.withAlpha(0.7));
    canvas.stroke(disc(canvas.centre(), 6.5), 1.2, colour.lighter(0.4));
    drawLight(canvas, disc(canvas.centre(), 3), colour, 1.5);
}

/// Light in colour, because a track is shown faintly until the mouse is over it.
void drawTrack(Canvas& canvas, Box slot) {
    // One pixel larger all round, so it remains as a black outline once the slot is filled.
    canvas.fill(pill(slot.inset(-1)), black);
    canvas.fill(pill(slot), ink);
}

}  // namespace

void drawKnobs(Portfolio& portfolio) {
    drawFace(portfolio.begin(Art::rhythmKnobFace), "AUDIO EFFECT", "INSTRUMENT");
    drawFace(portfolio.begin(Art::sceneKnobFace), "BUILD UP", "BREAK DOWN");
    drawCap(portfolio.begin(Art::knobCover));
    drawPointer(portfolio.begin(Art::knobPointer));

    // These two arcs are plain fills; the coloured ones below are drawn as lights.
    portfolio.begin(Art::knobArcDark).fill(valueArc(), keyLow.lighter(0.04));
    portfolio.begin(Art::knobArcGrey).fill(valueArc(), ink);
    for (const auto& [art, colour] :
         {std::pair{Art::knobArcOrange, orange}, {Art::knobArcRed, red}, {Art::knobArcBlue, blue}})
        drawLight(portfolio.begin(art), valueArc(), colour, 1.5);

    drawAssistGrid(portfolio.begin(Art::assistBackground));
    for (const auto& [art, colour] : {std::pair{Art::assistMarkerWhite, moonlight},
                                      {Art::assistMarkerOrange, orange},
                                      {Art::assistMarkerRed, red},
                                      {Art::assistMarkerBlue, blue}})
        drawAssistMarker(portfolio.begin(art), colour);

    // The two slots are the same with width and height exchanged, so a change to one belongs in
    // the other too.
    drawTrack(portfolio.begin(Art::pushTrack), {1, 3, 59, 2});
    drawTrack(portfolio.begin(Art::rotTrack), {3, 1, 2, 59});
    for (const Art art : {Art::pushThumb, Art::rotThumb}) {
        // Kept in a reference because the canvas is both drawn on and asked for its bounds, and
        // the image should be begun just once.
        Canvas& thumb = portfolio.begin(art);
        drawKey(thumb, thumb.bounds(), 2, white, ink);
    }

    // Covers only the grip, the same square that the assist grid is laid over, while the two below
    // fill their whole image.
    portfolio.begin(Art::knobHitArea).fill(rectangle(grip), black);
    for (const Art art : {Art::pushHitArea, Art::rotHitArea}) {
        Canvas& hitArea = portfolio.begin(art);
        hitArea.fill(rectangle(hitArea.bounds()), black);
    }
}
