// The two tabs on the panel's right edge, and the settings window.

#include "resources/studio/Materials.h"
#include "resources/studio/Portfolio.h"

namespace {

/// The link tab shares its top left corner with the settings tab and shows below it. Both run off the panel's edge.
constexpr Box settingsTab{3, 9, 36, 40};
constexpr Box linkTab{3, 54, 36, 40};

Point drawEdgeTab(Canvas& canvas, Box tab) {
    drawKey(canvas, tab, 7, keyLow, chassis);
    return {(tab.x + canvas.bounds().right()) / 2 + 0.5, tab.centre().y};
}

void drawSettingsTab(Canvas& canvas) {
    const Point centre = drawEdgeTab(canvas, settingsTab);
    std::vector<Shape> gear{ring(centre, 2.8, 6.2)};
    for (int angle = 0; angle < 360; angle += 45)
        gear.push_back(rotated(rectangle(boxAround(polar(centre, 6.7, 0), 3.2, 3.6), 0.7), centre, angle));
    drawPrint(canvas, joined(gear));
}

void drawLinkTab(Canvas& canvas, Colour colour, bool isGlowing) {
    const Point centre = drawEdgeTab(canvas, linkTab);
    const auto chainLink = [&](double offset) { return pill(boxAround(centre + Point{offset, 0}, 11.5, 6.5)); };
    const Shape chain = rotated(joined({chainLink(-3.8), chainLink(3.8)}), centre, -45);
    if (isGlowing)
        canvas.within(rectangle(linkTab.inset(1), 6), [&] { canvas.haze(chain, 4.5, colour); });
    canvas.stroke(chain, 1.7, isGlowing ? colour.lighter(0.55) : colour);
}

/// The pieces come in reading order. Edges and centre get stretched, so the window is flat in colour.
void drawWindowPieces(Portfolio& portfolio) {
    constexpr double pieceSize = 7;
    constexpr Art pieces[] = {Art::windowTopLeft,    Art::windowTop,    Art::windowTopRight,
                              Art::windowLeft,       Art::windowCentre, Art::windowRight,
                              Art::windowBottomLeft, Art::windowBottom, Art::windowBottomRight};
    constexpr Box window{0, 0, 3 * pieceSize, 3 * pieceSize};
    for (int i = 0; i < 9; ++i) {
        Canvas& canvas = portfolio.begin(pieces[i], {i % 3 * pieceSize, i / 3 * pieceSize});
        canvas.fill(rectangle(window, pieceSize), pit);
        canvas.fill(rectangle(window.inset(1), pieceSize - 1), steel.darker(0.25));
        canvas.fill(rectangle(window.inset(2), pieceSize - 2), deckLow);
    }
}

}  // namespace

void drawSettings(Portfolio& portfolio) {
    drawSettingsTab(portfolio.begin(Art::settingsTab));
    drawLinkTab(portfolio.begin(Art::linkTabOff), brightInk, false);
    drawLinkTab(portfolio.begin(Art::linkTabDisabled), unlitLamp, false);
    drawLinkTab(portfolio.begin(Art::linkTabOn), blue, true);

    drawWindowPieces(portfolio);
    Canvas& button = portfolio.begin(Art::windowButton);
    drawKey(button, button.bounds(), 5);
    button.rim(rectangle(button.bounds().inset(1), 4), 1, steel.withAlpha(0.6));
}
