// The tempo digits, the peak lamp and the signal-flow diagram.

#include "resources/studio/Geometry.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// Neighbouring dots are 2.6 wide and 3 apart, which leaves a gap of 0.4 between them.
constexpr double dotPitch = 3;
constexpr double dotRadius = 1.3;

struct Segment {
    Art art;
    Point firstDot;
    bool isHorizontal;
};

// Places within one digit's cell. The top row has dots at x 5, 8, 11 and 14 with y = 3; the upper
// left column has them at y 5, 8 and 11 with x = 3.
constexpr Segment segments[] = {
    {Art::segmentTop, {5, 3}, true},          {Art::segmentUpperLeft, {3, 5}, false},
    {Art::segmentUpperRight, {16, 5}, false}, {Art::segmentMiddle, {5, 13}, true},
    {Art::segmentLowerLeft, {3, 15}, false},  {Art::segmentLowerRight, {16, 15}, false},
    {Art::segmentBottom, {5, 23}, true},
};

// Four dots to the right for a horizontal segment, three downwards for an upright one.
Shape dotsOf(const Segment& segment) {
    std::vector<Shape> dots;
    for (int dot = 0; dot < (segment.isHorizontal ? 4 : 3); ++dot)
        dots.push_back(disc(polar(segment.firstDot, dot * dotPitch, segment.isHorizontal ? 90 : 180), dotRadius));
    return joined(dots);
}

// The glow goes first, so that the dots stay crisp on top of it.
void drawLitDots(Canvas& canvas, const Shape& dots) {
    canvas.haze(dots, 1.1, red.withAlpha(0.85));
    canvas.fill(dots, red.lighter(0.2));
}

// The diagram and its two arrows are drawn in the diagram's own pixels.
constexpr Point leftArrowOrigin{11, 6}, rightArrowOrigin{52, 6};

// The origin is the corner of the arrow's own image, and the arrow is set 4.5 pixels in from it
// both ways. Background and lit image both use this function, so the lit arrow falls exactly on
// the dark one.
Shape flowArrow(Point origin, double angle) {
    return arrowhead(origin + Point{4.5, 4.5}, 8, angle);
}

void drawFlowDiagram(Portfolio& portfolio) {
    // This reference is used again after further images are begun, so `begin` must leave earlier
    // canvases where they are.
    Canvas& background = portfolio.begin(Art::flowBackground);
    drawRecess(background, pill({3, 2, 66, 17}));
    for (const auto& [art, origin, angle] :
         {std::tuple{Art::flowArrowLeft, leftArrowOrigin, 270}, {Art::flowArrowRight, rightArrowOrigin, 90}}) {
        drawLamp(background, flowArrow(origin, angle), {}, 0);
        drawLight(portfolio.begin(art, origin), flowArrow(origin, angle), moonlight, 0.6);
    }

    Canvas& button = portfolio.begin(Art::flowButton);
    drawRoundKey(button);
    // Two arrows above each other: the upper points right, the lower left. Each is a shaft 8 long
    // with its head 3.5 pixels from the middle.
    for (const auto& [offset, angle] : {std::pair{-2.5, 90.0}, {2.5, 270.0}}) {
        const Point middle = button.centre() + Point{0, offset};
        button.fill(joined({minusSign(middle, 8, 1), arrowhead(polar(middle, 3.5, angle), 4.5, angle)}), ink);
    }
}

}  // namespace

// Uses the same dots as the lit segments, so whatever is drawn from this shape lines up with them.
Shape digitDots() {
    std::vector<Shape> dots;
    for (const Segment& segment : segments)
        dots.push_back(dotsOf(segment));
    return joined(dots);
}

void drawDisplays(Portfolio& portfolio) {
    for (const Segment& segment : segments)
        drawLitDots(portfolio.begin(segment.art), dotsOf(segment));
    drawLitDots(portfolio.begin(Art::decimalPoint), disc({3.5, 1.5}, 1.5));

    // Only the alpha counts: the meter tints it by level.
    Canvas& peakLamp = portfolio.begin(Art::peakLamp);
    peakLamp.fill(rectangle(peakLamp.bounds(), 1), white);

    drawFlowDiagram(portfolio);
}
