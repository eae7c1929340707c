// The pads. Their bounds overlap and a click goes by the unlit image's alpha, so nothing is drawn outside a segment.

#include "resources/studio/Geometry.h"
#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// In degrees, with 0 straight up and angles growing clockwise. Five pads cover 120 degrees, so the
// two rows leave 60 degrees free on each side of the circle.
constexpr double padAngle = 24;
constexpr double labelRadius = 110;

struct Pad {
    Art unlit, lit;
    const char* label;
    // Top left corner of both images in panel coordinates, which lets the shapes be built round
    // the row's centre without moving them.
    Point origin;
};

/// Five pads from left to right.
struct PadRow {
    Point centre;
    bool isUpper;
    Colour lamp;
    std::array<Pad, 5> pads;
};

constexpr PadRow padRows[] = {
    {rhythmCentre,
     true,
     orange,
     {{{Art::padRoll, Art::padRollLit, "ROLL", {91, 70}},
       {Art::padTrans, Art::padTransLit, "TRANS", {128, 48}},
       {Art::padAdd, Art::padAddLit, "ADD", {178, 45}},
       {Art::padRevDelay, Art::padRevDelayLit, "REV\nDELAY", {222, 48}},
       {Art::padOffset, Art::padOffsetLit, "OFFSET", {252, 70}}}}},
    {rhythmCentre,
     false,
     orange,
     {{{Art::padKick, Art::padKickLit, "KICK", {91, 216}},
       {Art::padSnare, Art::padSnareLit, "SNARE", {128, 241}},
       {Art::padClap, Art::padClapLit, "CLAP", {178, 254}},
       {Art::padHihat, Art::padHihatLit, "HI HAT", {222, 241}},
       {Art::padCymbal, Art::padCymbalLit, "CYMBAL", {252, 217}}}}},
    {sceneCentre,
     true,
     red,
     {{{Art::padMod, Art::padModLit, "MOD", {480, 70}},
       {Art::padEcho, Art::padEchoLit, "ECHO", {517, 48}},
       {Art::padNoise, Art::padNoiseLit, "NOISE", {567, 45}},
       {Art::padSpiralUp, Art::padSpiralUpLit, "SPIRAL\nUP", {611, 48}},
       {Art::padReverbUp, Art::padReverbUpLit, "REVERB\nUP", {641, 70}}}}},
    {sceneCentre,
     false,
     blue,
     {{{Art::padHpf, Art::padHpfLit, "HPF", {480, 217}},
       {Art::padLpf, Art::padLpfLit, "LPF", {517, 241}},
       {Art::padZip, Art::padZipLit, "ZIP", {567, 254}},
       {Art::padSpiralDown, Art::padSpiralDownLit, "SPIRAL\nDOWN", {611, 241}},
       {Art::padReverbDown, Art::padReverbDownLit, "REVERB\nDOWN", {641, 216}}}}},
};

void drawPad(Portfolio& portfolio, const PadRow& row, const Pad& pad, double angle) {
    const double from = angle - padAngle / 2, to = angle + padAngle / 2;
    const Shape body = ringSegment(row.centre, {padInnerRadius, padOuterRadius, from, to}, 4, padGap);
    // Shares the pad's angles but takes a gap wider by 7, so the strip ends short of the pad's
    // sides.
    const Shape lamp = ringSegment(row.centre, {padInnerRadius + 3.5, padInnerRadius + 7, from, to}, 1.7, padGap + 7);

    Canvas& unlit = portfolio.begin(pad.unlit, pad.origin);
    drawRaised(unlit, body);
    // Shades the pad towards the knob: 35 percent black at the inner edge, fading to nothing at
    // the label's radius.
    unlit.fill(body, Paint::outwards(row.centre,
                                     {{padInnerRadius, black.withAlpha(0.35)}, {labelRadius, black.withAlpha(0)}}));
    // An empty light draws the lamp switched off, and the spread is then not used.
    drawLamp(unlit, lamp, {}, 0);
    drawPrint(unlit, text(pad.label, keyFont, polar(row.centre, labelRadius, angle)), brightInk);

    Canvas& lit = portfolio.begin(pad.lit, pad.origin);
    // This image holds only the light, without body or label. The clip keeps the haze from
    // spilling over the pad's outline.
    lit.within(body, [&] {
        lit.haze(lamp, 6, row.lamp);
        drawLight(lit, lamp, row.lamp, 2.5);
    });
}

}  // namespace

void drawPads(Portfolio& portfolio) {
    for (const PadRow& row : padRows)
        for (int column = 0; column < 5; ++column) {
            // Columns 0 to 4 give -48, -24, 0, 24 and 48 degrees. The lower row mirrors them
            // through 180, so column 0 lands at 228 and column 4 at 132, which keeps the pads in
            // order from left to right.
            const double upperAngle = (column - 2) * padAngle;
            drawPad(portfolio, row, row.pads[column], row.isUpper ? upperAngle : 180 - upperAngle);
        }
}
