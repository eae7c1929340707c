// The three pages of the custom area, in the area's own pixels. Each group of choices stands on a card with its name.

#include "resources/studio/Lettering.h"
#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

// Height of the strip at the top of each page; its last pixel row carries the coloured line.
constexpr double tabBarDepth = 31;

// The rhythm and release pages have three rows of choices under a row of headings.
constexpr double gridTop = 76, gridHeight = 77;
// The height on which headings and their captions are centred, above the grid.
constexpr double headingRow = 56.5;

struct Tab {
    Art page, on, off;
    const char* name;
    Colour colour;
    // Called by drawPage once the background is finished, so cards lie on top of it.
    void (*drawCards)(Canvas&);
};

void drawCard(Canvas& canvas, Box box) {
    drawRecess(canvas, rectangle(box, 5), chassis);
}

/// The card under a grid of choices that spans the width given.
void drawGridCard(Canvas& canvas, double left, double width, Colour colour) {
    constexpr double margin = 8, top = 42;
    // The card reaches from y 42 down to 76 + 77 + 8 = 161. It passes the grid by 8 pixels at the
    // sides and below, and by more above, where the headings go.
    drawCard(canvas, {left - margin, top, width + 2 * margin, gridTop + gridHeight + margin - top});
    // Separates headings from choices, 7 pixels above the grid.
    canvas.fill(rectangle({left + 1, gridTop - 7, width - 2, 1}), colour.withAlpha(0.75));
}

void drawHeading(Canvas& canvas, std::string_view name, Point start) {
    // The shift of one pixel sets the name in line with the coloured rule, which also starts one
    // pixel inside the grid.
    drawPrint(canvas, text(name, headingFont, start + Point{1, 0}, Align::left), brightInk);
}

void drawRhythmCards(Canvas& canvas) {
    // The grid spans x 22 to 97 and its card 14 to 105, which keeps it clear of the first drum
    // card at 137.
    constexpr double overdubMiddle = 59.5, overdubWidth = 75;
    drawGridCard(canvas, overdubMiddle - overdubWidth / 2, overdubWidth, orange);
    drawPrint(canvas, text("OVER DUB", headingFont, {overdubMiddle, headingRow}), brightInk);
    drawPrint(canvas, text("LOOP LENGTH", captionFont, {overdubMiddle, 140}), faintInk);

    // With its margins a card is 105 + 16 = 121 wide, so a pitch of 128 leaves 7 pixels between
    // cards. The fifth grid starts at 657 and its card ends at 770.
    constexpr double columnPitch = 128, gridWidth = 105, valueOffset = 76;
    double left = 145;
    for (const char* drum : {"KICK", "SNARE", "CLAP", "HI HAT", "CYMBAL"}) {
        drawGridCard(canvas, left, gridWidth, orange);
        drawHeading(canvas, drum, {left, headingRow});
        // Right-aligned to end 6 pixels before valueOffset, so the caption grows leftwards,
        // towards the drum's name.
        drawPrint(canvas, text("VOL", tinyFont, {left + valueOffset - 6, headingRow}, Align::right), faintInk);
        left += columnPitch;
    }
}

void drawSceneRow(Canvas& canvas, double top, const char* legend, std::array<const char*, 5> effects, Colour colour) {
    // Cards are gridWidth + 10 = 131 wide, leaving 12 pixels between them. The first spans x 48 to
    // 179, the last 620 to 751, with room for a legend on either side.
    constexpr double columnPitch = 143, gridWidth = 121, cardHeight = 64;
    // The legend is printed twice, at the left and right margins, each copy turned about its own
    // middle so that it runs along the cards.
    for (const auto& [x, angle] : {std::pair{34.0, -90.0}, {765.0, 90.0}}) {
        const Point middle{x, top + cardHeight / 2};
        drawPrint(canvas, rotated(text(legend, tinyFont, middle), middle, angle), colour.lighter(0.35));
    }

    double left = 53;
    for (const char* effect : effects) {
        drawCard(canvas, {left - 5, top, gridWidth + 10, cardHeight});
        // The mark is 8 high from top + 6, so its middle falls on top + 10, the same height as the
        // heading.
        drawPrint(canvas, pill({left + 1, top + 6, 2, 8}), colour);
        drawHeading(canvas, effect, {left + 7, top + 10});
        left += columnPitch;
    }
}

void drawSceneCards(Canvas& canvas) {
    drawSceneRow(canvas, 37, "BUILD UP", {"MOD", "ECHO", "NOISE", "SPIRAL UP", "REVERB UP"}, red);
    // The first row ends at 37 + 64 = 101, so this one starts 5 pixels below it. A taller card
    // needs a new top here too.
    drawSceneRow(canvas, 106, "BREAK DOWN", {"HPF", "LPF", "ZIP", "SPIRAL DOWN", "REVERB DOWN"}, blue);
}

void drawReleaseCards(Canvas& canvas) {
    // A card is 158 + 16 = 174 wide and leaves 18 pixels to the next. The three grids start at
    // 129, 321 and 513.
    constexpr double columnPitch = 192, gridWidth = 158;
    double left = 129;
    for (const char* effect : {"VINYL BRAKE", "ECHO", "BACK SPIN"}) {
        drawGridCard(canvas, left, gridWidth, red);
        drawHeading(canvas, effect, {left, headingRow});
        drawPrint(canvas, text("BEATS", captionFont, {left + gridWidth - 1, headingRow}, Align::right), faintInk);
        left += columnPitch;
    }
}

constexpr Tab tabs[] = {
    {Art::rhythmPage, Art::rhythmTabOn, Art::rhythmTabOff, "RHYTHM FX", orange, drawRhythmCards},
    {Art::scenePage, Art::sceneTabOn, Art::sceneTabOff, "SCENE FX", blue, drawSceneCards},
    {Art::releasePage, Art::releaseTabOn, Art::releaseTabOff, "RELEASE FX", red, drawReleaseCards},
};

void drawPage(Canvas& canvas, const Tab& tab) {
    const Box area = canvas.bounds();
    canvas.fill(rectangle(area), Paint::downwards(area, deckHigh, deckLow));
    // Brushing covers the whole canvas, so it has to come before the tab bar, which hides it at
    // the top and stays smooth.
    drawBrushing(canvas);

    const Box bar{0, 0, area.width, tabBarDepth};
    canvas.fill(rectangle(bar), Paint::downwards(bar, pit, chassis));
    canvas.fill(rectangle({0, tabBarDepth - 1, area.width, 1}), tab.colour.darker(0.15));
    drawPrint(canvas, text("CUSTOMIZE", titleFont, {area.right() - 14, 16}, Align::right), faintInk.darker(0.15));
    tab.drawCards(canvas);
}

/// The lower corners lie below the image, so that the selected tab opens into its page.
void drawTab(Canvas& canvas, const Tab& tab, bool isSelected) {
    constexpr double cornerRadius = 5;
    const Box area = canvas.bounds();
    // The extra height equals the corner radius, so the rounding at the bottom begins just where
    // the image ends. In an image 30 high the outline reaches 35 and the visible sides run
    // straight down to 30.
    const Shape outline = rectangle({0, 0, area.width, area.height + cornerRadius}, cornerRadius);
    if (isSelected) {
        canvas.fill(outline, Paint::downwards(area, keyHigh.towards(tab.colour, 0.2), deckHigh.darker(0.07)));
        // The rim's lower edge falls outside the image as well, so no line closes the tab off from
        // its page.
        canvas.rim(outline, 1, Paint::downwards(area, tab.colour, tab.colour.darker(0.15)));
    } else {
        drawRaised(canvas, outline, keyLow, chassis);
        // Clears the lowest pixel row, so that whatever lies behind an unselected tab shows
        // through there.
        canvas.erase(rectangle({0, area.bottom() - 1, area.width, 1}));
    }
    drawPrint(canvas, text(tab.name, headingFont, area.centre()), isSelected ? brightInk : faintInk);
}

/// A lit choice is bright all over, because its text turns black.
void drawChoice(Canvas& canvas, Light light) {
    if (light)
        drawKey(canvas, canvas.bounds(), 4, light->lighter(0.35), *light);
    else
        drawKey(canvas, canvas.bounds(), 4);
}

// An empty light stands for the unselected look. Each image may be listed once only, because the
// portfolio refuses a second start.
constexpr std::pair<Art, Light> choices[] = {
    {Art::drumChoiceOff, {}},   {Art::drumChoiceOn, orange},  {Art::sceneChoiceOff, {}},
    {Art::sceneChoiceRed, red}, {Art::sceneChoiceBlue, blue}, {Art::noiseChoiceOff, {}},
    {Art::noiseChoiceOn, red},  {Art::releaseChoiceOff, {}},  {Art::releaseChoiceOn, red},
};

void drawLengthChoice(Canvas& canvas, std::string_view label, Light light) {
    drawChoice(canvas, light);
    // Filled directly rather than with drawPrint, whose dark copy one pixel lower would smudge
    // black letters on a bright key.
    canvas.fill(text(label, labelFont, canvas.centre()), light ? black : white);
}

}  // namespace

void drawPages(Portfolio& portfolio) {
    for (const Tab& tab : tabs) {
        drawPage(portfolio.begin(tab.page), tab);
        drawTab(portfolio.begin(tab.on), tab, true);
        drawTab(portfolio.begin(tab.off), tab, false);
    }

    for (const auto& [art, light] : choices)
        drawChoice(portfolio.begin(art), light);
    drawLengthChoice(portfolio.begin(Art::fourBeatOff), "4 BEAT", {});
    drawLengthChoice(portfolio.begin(Art::fourBeatOn), "4 BEAT", orange);
    drawLengthChoice(portfolio.begin(Art::eightBeatOff), "8 BEAT", {});
    drawLengthChoice(portfolio.begin(Art::eightBeatOn), "8 BEAT", orange);

    Canvas& gap = portfolio.begin(Art::releaseChoiceGap);
    // Only a dark shape with the same corner radius as a choice, without the raised body.
    gap.fill(rectangle(gap.bounds(), 4), pit);
}
