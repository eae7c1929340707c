#include "ui/widgets/WidgetAssistLine.h"

#include "resources/Artwork.h"
#include "ui/widgets/SetAndRepaint.h"

#include <algorithm>

namespace {

// Where the two sliders lie on the knob, in pixels.
constexpr float sliderTravelOffset = 47.0f;
constexpr float sliderEdgeOffset = 14.0f;

constexpr float guideEnd = 133.0f;
constexpr float dashAndGap[] = {3.0f, 2.0f};

constexpr std::array markerArt{Art::assistMarkerWhite, Art::assistMarkerOrange, Art::assistMarkerRed,
                               Art::assistMarkerBlue};

struct Look {
    juce::uint32 lineColour;
    std::size_t marker;  // of `markerArt`
};

// In the order of `ColourPreset`.
constexpr Look looks[] = {{0xffffffff, 0}, {0xfffe7b14, 1}, {0xffffffff, 0}, {0xffe9989b, 2}, {0xff00ffff, 3}};

void drawGuide(juce::Graphics& g, juce::Line<float> line, bool solid) {
    if (solid)
        g.drawLine(line);
    else
        g.drawDashedLine(line, dashAndGap, juce::numElementsInArray(dashAndGap));
}

}  // namespace

// All four markers are held from the start, so that a preset only picks one, and the same preset again changes nothing.
WidgetAssistLine::WidgetAssistLine(const juce::String& name)
    : juce::Component(name), backgroundImage(loadArtwork(Art::assistBackground)) {
    std::ranges::transform(markerArt, markerImages.begin(), loadArtwork);
}

void WidgetAssistLine::setColourPreset(ColourPreset preset) {
    const Look& look = looks[static_cast<size_t>(preset)];
    setAndRepaint(*this, lineColour, juce::Colour(look.lineColour));
    setAndRepaint(*this, markerIndex, look.marker);
}

void WidgetAssistLine::setVerticalLine(bool solid, float thumbX, float thumbY) {
    setAndRepaint(*this, vertical, {thumbX + sliderTravelOffset, thumbY + sliderEdgeOffset, solid});
}

void WidgetAssistLine::setHorizontalLine(bool solid, float thumbY, float thumbX) {
    setAndRepaint(*this, horizontal, {thumbY + sliderTravelOffset, thumbX + sliderEdgeOffset, solid});
}

void WidgetAssistLine::paint(juce::Graphics& g) {
    g.drawImageAt(backgroundImage, 0, 0);

    // Half a pixel back, a line fills the very row of pixels that the middles of thumb and marker are on.
    const float x = vertical.position - 0.5f;
    const float y = horizontal.position - 0.5f;
    g.setColour(lineColour);
    drawGuide(g, {x, vertical.start, x, guideEnd}, vertical.solid);
    drawGuide(g, {horizontal.start, y, guideEnd, y}, horizontal.solid);

    // The markers are all of one size.
    const float markerHalfSize = static_cast<float>(markerImages.front().getWidth()) * 0.5f;
    g.drawImageAt(markerImages[markerIndex], static_cast<int>(vertical.position - markerHalfSize),
                  static_cast<int>(horizontal.position - markerHalfSize));
}
