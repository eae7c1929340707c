// The level controls: a value box, the fader that appears while it is held, and the keys that step it.

#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

#include <cmath>

namespace {

struct Fader {
    Art frame, value;
    // Top left corner of the value box within the frame's image, whose own origin is zero. At {6,
    // 121} the box starts 121 pixels below the frame's top edge.
    Point valueOrigin;
};

constexpr Fader faders[] = {
    {Art::instrumentLevelFrame, Art::instrumentLevelValue, {6, 121}},
    {Art::noiseLevelFrame, Art::noiseLevelValue, {5, 6}},
    {Art::drumLevelFrame, Art::drumLevelValue, {5, 6}},
};

/// The keys lie along the rim of their well.
struct StepKey {
    Art art;
    // In degrees. It turns the body of the key only; the sign stays upright.
    double tilt;
    Shape (*sign)(Point, double, double);
};

constexpr StepKey stepKeys[] = {
    {Art::instrumentLevelPlus, 54, plusSign},
    {Art::instrumentLevelMinus, 41, minusSign},
    {Art::noiseLevelPlus, 42, plusSign},
    {Art::noiseLevelMinus, 55, minusSign},
};

void drawFader(Portfolio& portfolio, const Fader& fader) {
    // Starting this canvas at its place in the frame lets one window shape serve both images: it
    // fills the value box here and cuts the frame below.
    Canvas& value = portfolio.begin(fader.value, fader.valueOrigin);
    const Shape window = rectangle(value.bounds(), 2.5);
    value.fill(window, pit);
    value.rim(window, 1, steel.withAlpha(0.5));

    // The frame leaves a hole for the value box.
    Canvas& frame = portfolio.begin(fader.frame);
    drawKey(frame, frame.bounds(), 5, deckLow.lighter(0.04), chassis);
    frame.rim(rectangle(frame.bounds().inset(1), 4), 1, steel.withAlpha(0.4));
    // Comes last, since the key and its rim would paint over the hole.
    frame.erase(window);
}

void drawTrack(Canvas& canvas, Colour colour) {
    constexpr double barPitch = 3;
    const Box track = canvas.bounds();
    canvas.fill(rectangle(track, 2), pit);
    // Each bar is two pixels high with a one-pixel gap after it. In a track 20 high they start at
    // 2, 5, 8, 11 and 14; 17 is refused because 17 + 3 is not below 20. The gradient spans the
    // whole track, so each bar shows its own slice.
    for (double y = 2; y + barPitch < track.height; y += barPitch)
        canvas.fill(rectangle({3, y, track.width - 6, barPitch - 1}),
                    Paint::downwards(track, colour, colour.darker(0.3)));
}

void drawStepKey(Canvas& canvas, const StepKey& key) {
    const Box body = boxAround(canvas.centre(), 32, 16);
    canvas.fill(rotated(pill(body), body.centre(), key.tilt), pit.darker(0.5));
    drawRaised(canvas, rotated(pill(body.inset(1.2)), body.centre(), key.tilt), keyHigh.lighter(0.06));
    // An odd-sized canvas has its centre on half a pixel, which would put the sign off the grid;
    // 15.5 becomes 16.
    const Point onGrid{std::round(body.centre().x), std::round(body.centre().y)};
    drawPrint(canvas, key.sign(onGrid, 8, 2), brightInk);
}

}  // namespace

void drawLevels(Portfolio& portfolio) {
    for (const Fader& fader : faders)
        drawFader(portfolio, fader);
    for (const StepKey& key : stepKeys)
        drawStepKey(portfolio.begin(key.art), key);

    drawTrack(portfolio.begin(Art::levelTrackEmpty), keyLow);
    drawTrack(portfolio.begin(Art::levelTrackFull), moonlight);
    drawTrack(portfolio.begin(Art::drumTrackEmpty), keyLow);
    drawTrack(portfolio.begin(Art::drumTrackFull), orange);

    Canvas& thumb = portfolio.begin(Art::levelThumb);
    drawKey(thumb, thumb.bounds(), 2, white, brightInk);
}
