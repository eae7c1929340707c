// What lies under the pads: a ring of light in four quadrants, and the disc that carries the controls.

#include "resources/studio/Geometry.h"
#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// Where the top left quadrant of each glow starts on the panel; the disc's image is placed
// relative to the same point.
constexpr Point rhythmRingOrigin{54, 26};
constexpr Point sceneRingOrigin{443, 26};
constexpr Point discOffset{18, 17};
// Distance from one quadrant's corner to the next, across and down.
constexpr double quadrantSize = 151;

// The pads leave a bay at three o'clock and one at nine for the smaller buttons.
constexpr double bayHalfAngle = 30;
// How far from the centre the captions of the bays sit; the two radii serve different kinds of
// key.
constexpr double roundKeyRadius = 102;
constexpr double stripeKeyRadius = 98.5;

void drawGlow(Canvas& canvas, Point centre) {
    // Starts one pixel inside the disc's edge, so that no dark seam shows between the two. The
    // light falls from 36 percent at the pipe to nothing at the rim of the deck.
    canvas.fill(ring(centre, discRadius - 1, deckRadius),
                Paint::outwards(centre, {{lightPipeRadius, moonlight.withAlpha(0.36)},
                                         {lightPipeRadius + 3, moonlight.withAlpha(0.2)},
                                         {lightPipeRadius + 7, moonlight.withAlpha(0.07)},
                                         {deckRadius, moonlight.withAlpha(0)}}));
    canvas.stroke(disc(centre, lightPipeRadius), 1.5, moonlight.withAlpha(0.82));
}

/// The quadrants come in reading order.
void drawGlowQuadrants(Portfolio& portfolio, std::array<Art, 4> quadrants, Point origin, Point centre) {
    // The remainder gives the column and the whole-number quotient the row, so i = 2 is shifted by
    // {0, 151}. For the rhythm ring that is {54, 177}. Each canvas receives the full ring and
    // keeps the quarter within its bounds.
    for (int i = 0; i < 4; ++i)
        drawGlow(portfolio.begin(quadrants[i], origin + Point{i % 2 * quadrantSize, i / 2 * quadrantSize}), centre);
}

/// One plate runs from bay to bay under the knob.
void drawDisc(Canvas& canvas, Point centre) {
    std::vector<Shape> parts{disc(centre, knobWellRadius)};
    // The bays are centred on three and nine o'clock and 60 degrees wide, just what two rows of
    // five 24-degree pads leave free.
    for (const double middle : {90, 270})
        parts.push_back(ringSegment(
            centre, {knobCapRadius, padOuterRadius, middle - bayHalfAngle, middle + bayHalfAngle}, 4, padGap));
    // Merging the parts removes the edges between them, so the highlight below follows the outer
    // outline only.
    const Shape plate = joined(parts);

    canvas.fill(disc(centre, discRadius), pit.darker(0.4));
    canvas.fill(plate, keyLow.lighter(0.05));
    canvas.within(plate, [&] {
        // Lies one pixel lower than the lighter fill beneath it, which stays visible as a thin
        // bright line along the upper edges. The clip stops it from sticking out below.
        canvas.fill(moved(plate, {0, 1}), Paint::downwards(canvas.boundsOf(plate), deckLow, chassis.darker(0.1)));
    });
}

void drawRhythmDisc(Canvas& canvas) {
    drawDisc(canvas, rhythmCentre);
    drawPrint(canvas, text("4-BEAT\nSEQUENCER", tinyFont, rhythmCentre + Point{-roundKeyRadius, 0.5}));
    // Set 18 pixels above the middle of the bay, while the caption opposite is centred on its key.
    drawPrint(canvas, text("DELETE", keyFont, rhythmCentre + Point{stripeKeyRadius, -18}));
}

void drawSceneDisc(Canvas& canvas) {
    drawDisc(canvas, sceneCentre);
    drawPrint(canvas, text("ADD FX", keyFont, sceneCentre + Point{-stripeKeyRadius, -18}));
    drawPrint(canvas, text("BEAT", keyFont, sceneCentre + Point{roundKeyRadius, 1}));
}

}  // namespace

void drawRings(Portfolio& portfolio) {
    drawGlowQuadrants(
        portfolio,
        {Art::rhythmGlowTopLeft, Art::rhythmGlowTopRight, Art::rhythmGlowBottomLeft, Art::rhythmGlowBottomRight},
        rhythmRingOrigin, rhythmCentre);
    drawGlowQuadrants(
        portfolio, {Art::sceneGlowTopLeft, Art::sceneGlowTopRight, Art::sceneGlowBottomLeft, Art::sceneGlowBottomRight},
        sceneRingOrigin, sceneCentre);
    // The sum puts this image at {72, 43} on the panel, and the scene disc at {461, 43}.
    drawRhythmDisc(portfolio.begin(Art::rhythmDisc, rhythmRingOrigin + discOffset));
    drawSceneDisc(portfolio.begin(Art::sceneDisc, sceneRingOrigin + discOffset));
}
