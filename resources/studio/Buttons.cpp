// The smaller buttons of the main panel.

#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// The images of one key repeat its label and font and differ only in `light`, so a changed label
// must be changed in each of its rows.
struct LetteredKey {
    Art art;
    const char* label;
    Font font;
    Light light;
};

constexpr LetteredKey letteredKeys[] = {
    {Art::autoOff, "AUTO", keyFont, {}},
    {Art::autoOn, "AUTO", keyFont, red},
    {Art::overdubGrey, "OVER\nDUB", tinyFont, {}},
    {Art::overdubRed, "OVER\nDUB", tinyFont, red},
    {Art::overdubGreen, "OVER\nDUB", tinyFont, green},
    {Art::exitOff, "EXIT", tinyFont, {}},
    {Art::exitOn, "EXIT", tinyFont, orange},
};

// A button whose two images differ only in their light: `drawChoice` draws both with the same
// function and label.
struct Choice {
    Art off, on;
    const char* label;
};

constexpr Choice releaseChoices[] = {
    {Art::vinylBrakeOff, Art::vinylBrakeOn, "VINYL\nBRAKE"},
    {Art::releaseEchoOff, Art::releaseEchoOn, "ECHO"},
    {Art::backSpinOff, Art::backSpinOn, "BACK\nSPIN"},
};

constexpr Choice beatChoices[] = {
    {Art::beatShortOff, Art::beatShortOn, "SHORT"},
    {Art::beatEighthOff, Art::beatEighthOn, "1/8"},
    {Art::beatQuarterOff, Art::beatQuarterOn, "1/4"},
    {Art::beatHalfOff, Art::beatHalfOn, "1/2"},
    {Art::beatThreeQuartersOff, Art::beatThreeQuartersOn, "3/4"},
    {Art::beatWholeOff, Art::beatWholeOn, "1/1"},
};

void drawLetteredKey(Canvas& canvas, const LetteredKey& key) {
    drawRoundKey(canvas);
    // A two-line label in `tinyFont` is 14 pixels high: two lines of 6 with a gap of 2.
    drawBacklitPrint(canvas, text(key.label, key.font, canvas.centre()), key.light);
}

void drawTapKey(Canvas& canvas) {
    drawRoundKey(canvas);
    canvas.stroke(disc(canvas.centre(), 6.5), 1, faintInk.withAlpha(0.55));
    drawPrint(canvas, disc(canvas.centre(), 2.5));
}

// Angles are in degrees, clockwise from twelve o'clock. The head is moved 0.8 pixels the way it
// points, so the up and down keys mirror each other.
void drawArrowKey(Canvas& canvas, double angle) {
    drawRoundKey(canvas);
    drawPrint(canvas, arrowhead(polar(canvas.centre(), 0.8, angle), 9, angle));
}

/// Each half shows its own side of one rocker.
void drawNudgeRocker(Canvas& canvas) {
    // Both images draw the whole rocker in its own coordinates and keep the part within their
    // bounds. The second one begins at x = 32, the rocker's middle, so both must use this same
    // box.
    constexpr Box rocker{0, 0, 64, 14};
    drawKey(canvas, rocker, rocker.height / 2);
    // The groove spans x 31 to 33, astride the line where the second image begins.
    canvas.fill(rectangle(boxAround(rocker.centre(), 2, rocker.height)), pit);
    // 90 puts an arrow pointing right at x = 48, and 270 one pointing left at x = 16, so each half
    // gets one.
    for (const double angle : {90, 270})
        drawPrint(canvas, arrowhead(polar(rocker.centre(), 16, angle), 7, angle));
}

void drawPillKey(Canvas& canvas) {
    drawKey(canvas, canvas.bounds(), canvas.bounds().height / 2);
    // Three upright marks, each 1 wide and 4 high, 4 pixels apart about the middle.
    for (const double offset : {-4, 0, 4})
        drawPrint(canvas, pill(boxAround(canvas.centre() + Point{offset, 0}, 1, 4)), faintInk);
}

void drawStripeKey(Canvas& canvas, Colour colour, bool isLit) {
    const Box box = canvas.bounds();
    const Shape stripe = pill(boxAround(box.centre(), 30, 3));
    drawKey(canvas, box, 5);
    // The glow spreads well past the stripe, so it is held inside the key's edge. The corner
    // radius of 4 is the key's 5 less the inset of 1, which keeps the two curves parallel.
    if (isLit)
        canvas.within(rectangle(box.inset(1), 4), [&] {
            canvas.haze(stripe, 5, colour);
            drawLamp(canvas, stripe, colour, 2.5);
        });
    else {
        // The tint goes over the dark lamp, so that the unlit stripe still shows its own hue.
        drawLamp(canvas, stripe, {}, 0);
        canvas.fill(stripe, colour.darker(0.62));
    }
}

// Built from the outside in, each layer covering the middle of the one before. The dark well
// reaches radius 26, the red ring lies between 22.9 and 24.7, and the dish ends at 21.5, which
// leaves a dark gap of about 1.3 pixels on both sides of the ring.
void drawReleaseKey(Canvas& canvas) {
    constexpr double radius = 28.5;
    const Point centre = canvas.centre();
    const Box dish = boxAround(centre, 43, 43);
    drawRaised(canvas, disc(centre, radius), steel.lighter(0.25), keyHigh.darker(0.15));
    canvas.fill(disc(centre, radius - 2.5), pit);
    // The gradient spans only the dish, which is smaller than the ring; beyond its ends Cairo
    // carries on the end colours.
    canvas.stroke(disc(centre, radius - 4.7), 1.8, Paint::downwards(dish, red, red.darker(0.3)));
    drawRaised(canvas, pill(dish), keyHigh.lighter(0.12), keyLow);
    // Dark above and light below, the reverse of a surface lit from above, makes the middle look
    // hollow.
    canvas.fill(pill(dish.inset(3)), Paint::downwards(dish, keyLow, keyHigh));
    drawPrint(canvas, text("RELEASE", tinyFont, centre), brightInk);
}

// Two lines of label take up y 0 to 14 and the lamp y 17 to 19, so a third line would run into the
// lamp.
void drawReleaseChoice(Canvas& canvas, const char* label, Light light) {
    const double middle = canvas.centre().x;
    drawLamp(canvas, pill(boxAround({middle, 18}, 18, 2)), light, 0.9);
    drawPrint(canvas, text(label, tinyFont, {middle, 7}), light ? brightInk : faintInk);
}

// The recess ends at x = 12.5 and the label starts at 16. Left alignment gives the labels of all
// the beat choices a common edge, whatever their width.
void drawBeatChoice(Canvas& canvas, const char* label, Light light) {
    const double row = canvas.centre().y;
    const Point lamp{7.5, row};
    drawRecess(canvas, disc(lamp, 5));
    drawLamp(canvas, disc(lamp, 3), light, 2.4);
    drawPrint(canvas, text(label, keyFont, {16, row}, Align::left), light ? brightInk : ink);
}

// `draw` sets the layout, so both kinds of choice share this pairing of an unlit and a red image.
void drawChoice(Portfolio& portfolio, const Choice& choice, void (*draw)(Canvas&, const char*, Light)) {
    draw(portfolio.begin(choice.off), choice.label, {});
    draw(portfolio.begin(choice.on), choice.label, red);
}

}  // namespace

// Every image is begun once and drawn in full before the next one. A new button that fits one of
// the tables above needs only a row there; the others are called by hand below.
void drawButtons(Portfolio& portfolio) {
    for (const LetteredKey& key : letteredKeys)
        drawLetteredKey(portfolio.begin(key.art), key);
    drawTapKey(portfolio.begin(Art::tapButton));
    drawArrowKey(portfolio.begin(Art::addFxUp), 0);
    drawArrowKey(portfolio.begin(Art::addFxDown), 180);

    drawNudgeRocker(portfolio.begin(Art::nudgeMinus));
    drawNudgeRocker(portfolio.begin(Art::nudgePlus, {32, 0}));
    drawPillKey(portfolio.begin(Art::customShiftButton));
    drawPillKey(portfolio.begin(Art::releaseSelectButton));

    drawStripeKey(portfolio.begin(Art::deleteButton), orange, false);
    drawStripeKey(portfolio.begin(Art::deleteButtonLit), orange, true);
    drawStripeKey(portfolio.begin(Art::addFxButton), red, false);
    drawStripeKey(portfolio.begin(Art::addFxButtonLit), red, true);

    drawReleaseKey(portfolio.begin(Art::releaseButton));
    for (const Choice& choice : releaseChoices)
        drawChoice(portfolio, choice, drawReleaseChoice);
    for (const Choice& choice : beatChoices)
        drawChoice(portfolio, choice, drawBeatChoice);
}
