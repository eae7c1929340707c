// The background: two brushed decks that point at each other across a dark console, and all that is printed on them.

#include "resources/studio/Geometry.h"
#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// The values are used as factors: multiplying an angle by -1 mirrors it from the right side of a
// circle to the left.
enum Direction { leftwards = -1, rightwards = 1 };

/// Wraps round the well and leaves it along two tangents; the rest of its outline lies beyond the panel.
Shape deck(Point centre, Direction nose) {
    constexpr int wrapAngle = 50;
    constexpr double beyondPanel = 600;
    const auto onRim = [&](int angle) { return polar(centre, deckRadius, nose * angle); };

    // A tangent stands at right angles to the radius, so at 50 degrees the edge leaves in
    // direction -40, up and away from the nose. It has to be long enough to end outside the panel.
    std::vector<Point> corners{polar(onRim(wrapAngle), beyondPanel, nose * (wrapAngle - 90))};
    // One corner per degree from 50 to 130, 81 in all, close enough together to pass for a curve.
    for (int angle = wrapAngle; angle <= 180 - wrapAngle; ++angle)
        corners.push_back(onRim(angle));
    // The lower tangent: at 130 degrees the edge leaves in direction 220, down and away from the
    // nose.
    corners.push_back(polar(onRim(180 - wrapAngle), beyondPanel, nose * (270 - wrapAngle)));
    return polygon(corners);
}

void drawBody(Canvas& canvas) {
    const Box panel = canvas.bounds();
    canvas.fill(rectangle(panel), Paint::downwards(panel, chassis.lighter(0.03), chassis.darker(0.1)));

    // Joined into one shape, so that shadow, outline and gradient treat both decks as a single
    // surface.
    const Shape decks = joined({deck(rhythmCentre, rightwards), deck(sceneCentre, leftwards)});
    // Shadow and dark outline go down before the decks, which then cover the part that falls
    // inside.
    canvas.haze(moved(decks, {0, 2}), 5, black.withAlpha(0.85));
    canvas.stroke(decks, 2, black.withAlpha(0.8));
    // The gradient and the brushing are made for the whole panel; the clip confines them to the
    // decks and leaves the console plain.
    canvas.within(decks, [&] {
        canvas.fill(rectangle(panel), Paint::downwards(panel, deckHigh, deckLow));
        drawBrushing(canvas);
        canvas.stroke(decks, 2.4, Paint::downwards(panel, white.withAlpha(0.24), white.withAlpha(0.06)));
    });

    canvas.fill(rectangle({0, 0, panel.width, 1}), white.withAlpha(0.14));
    const Box foot{0, panel.bottom() - 5, panel.width, 5};
    canvas.fill(rectangle(foot), Paint::downwards(foot, black.withAlpha(0), black.withAlpha(0.6)));
}

/// The emblem is a knob, turned up.
void drawLogo(Canvas& canvas) {
    constexpr Point emblem{25, 22.5};
    // The orange arc ends at 45 degrees, where the pointer below stands, and the faint arc carries
    // on from 55 to 140 as the rest of the knob's travel.
    drawPrint(canvas, ringSegment(emblem, {8.5, 11, -140, 45}, 1.2), orange);
    drawPrint(canvas, ringSegment(emblem, {8.5, 11, 55, 140}, 1.2), faintInk);
    drawPrint(canvas, disc(emblem, 6), brightInk);
    canvas.fill(spoke(emblem, 0, 7, 45, 2), deckHigh);
    drawPrint(canvas, text("ORDALIX", productFont, emblem + Point{18, 0}, Align::left), brightInk);
}

void drawNamePlate(Canvas& canvas) {
    constexpr Box plate{702, 316, 86, 22};
    drawRecess(canvas, rectangle(plate, 3), chassis);
    drawPrint(canvas, text("VELMORA", makerFont, plate.centre()));
}

void drawPeakLegend(Canvas& canvas) {
    constexpr double row = 21;
    // Drawn unlit. The lamps and the outer ends of the captions are laid out evenly about x 400.5:
    // each caption keeps 7 pixels from the middle of its lamp.
    for (const double x : {380, 421})
        drawLamp(canvas, rectangle(boxAround({x, row}, 4, 8), 1), {}, 0);
    drawPrint(canvas, text("IN", captionFont, {373, row}, Align::right));
    drawPrint(canvas, text("PEAK", captionFont, {panelMiddle, row}), faintInk);
    drawPrint(canvas, text("OUT", captionFont, {428, row}, Align::left));
}

/// Pure black behind the digits, because the popup that covers them is.
void drawTempoWindow(Canvas& canvas) {
    const Shape window = rectangle({364, 42, 73, 36}, 4);
    drawRecess(canvas, window, black);
    canvas.rim(window, 1, white.withAlpha(0.12));
    // The same dots three times, one pitch apart, in a red so dark that they look like segments
    // switched off.
    for (int digit = 0; digit < 3; ++digit)
        canvas.fill(moved(digitDots(), {tempoDigits.x + digit * digitPitch, tempoDigits.y}), red.darker(0.86));
}

void drawConsoleLegends(Canvas& canvas) {
    drawPrint(canvas, text("BPM", labelFont, {panelMiddle, 34.5}));
    drawPrint(canvas, text("TAP", labelFont, {462.5, 34.5}));
    drawPrint(canvas, text("NUDGE", captionFont, {400, 89}));
    drawPrint(canvas, minusSign({360, 102}, 6, 2));
    drawPrint(canvas, plusSign({440, 102}, 6, 2));
    drawPrint(canvas, text("CUSTOMIZE SHIFT", captionFont, {400, 128}));
    drawPrint(canvas, text("SIGNAL FLOW", captionFont, {400, 159}));
}

/// Underlined in the colours of the section's upper and lower pads.
void drawTitle(Canvas& canvas, std::string_view title, Point centre, Colour upperLamps, Colour lowerLamps) {
    constexpr double ruleRow = 29, halfRule = 14;
    drawPrint(canvas, text(title, headingFont, {centre.x, 20}), brightInk);
    drawPrint(canvas, rectangle({centre.x - halfRule, ruleRow, halfRule, 2}), upperLamps);
    drawPrint(canvas, rectangle({centre.x, ruleRow, halfRule, 2}), lowerLamps);
}

void drawWell(Canvas& canvas, Point centre) {
    drawRecess(canvas, disc(centre, wellRadius));
    // The light pipe when dark. The glow images stroke a circle of the same radius in a bright
    // colour.
    canvas.stroke(disc(centre, lightPipeRadius), 2, unlitLamp.darker(0.35));
}

/// Balances the arc of beat choices on the far side of the panel.
void drawVents(Canvas& canvas) {
    // The rows hold 15, 13 and 11 holes, 3 degrees apart and centred on 270, which is nine
    // o'clock. Radii grow from 162 to 180 while the holes shrink from 1.9 to 1.4.
    for (int row = 0; row < 3; ++row)
        for (int step = row - 7; step <= 7 - row; ++step)
            drawRecess(canvas, disc(polar(rhythmCentre, 162 + 9 * row, 270 + 3 * step), 1.9 - 0.25 * row));
}

void drawRhythmHalf(Canvas& canvas) {
    drawWell(canvas, rhythmCentre);
    drawVents(canvas);
    drawTitle(canvas, "RHYTHM FX", rhythmCentre, orange, orange);
    drawPrint(canvas, text("INSTRUMENT LEVEL", captionFont, {71, 325}, Align::left));
}

void drawSceneHalf(Canvas& canvas) {
    drawWell(canvas, sceneCentre);
    drawTitle(canvas, "SCENE FX", sceneCentre, red, blue);
    drawPrint(canvas, text("NOISE LEVEL", captionFont, {755, 34}, Align::right));
}

void drawReleaseCollar(Canvas& canvas) {
    const Point centre = releaseButtonBounds.centre();
    const Shape collar = pill(releaseButtonBounds);
    canvas.fill(collar, black);
    canvas.rim(collar, 1.2, Paint::downwards(releaseButtonBounds, steel.darker(0.35), keyHigh.darker(0.2)));
    // A short tick at the top of the collar, since angle 0 points straight up.
    drawPrint(canvas, spoke(centre, 33, 38.5, 0, 1.6), faintInk);
}

}  // namespace

void drawPanel(Portfolio& portfolio) {
    Canvas& base = portfolio.begin(Art::panelBase);
    // drawBody has to stay first, because it fills the entire canvas and would hide whatever was
    // drawn before it.
    for (const auto draw : {drawBody, drawLogo, drawNamePlate, drawPeakLegend, drawTempoWindow, drawConsoleLegends})
        draw(base);

    drawRhythmHalf(portfolio.begin(Art::panelRhythm));
    // The origin is the image's corner on the panel, so all these functions keep using panel
    // coordinates. For the release title below, a text centred at {400, 219} lands 60 right of and
    // 19 below its image's corner.
    drawSceneHalf(portfolio.begin(Art::panelScene, {436, 0}));
    drawPrint(portfolio.begin(Art::panelRelease, {340, 200}), text("RELEASE FX", headingFont, {400, 219}), brightInk);
    drawReleaseCollar(portfolio.begin(Art::releaseCollar, {369, 267}));
}
