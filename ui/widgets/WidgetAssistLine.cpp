#include "ui/widgets/WidgetAssistLine.h"

#include "resources/Artwork.h"
#include "ui/widgets/SetAndRepaint.h"

namespace {

// Where the two sliders lie on the knob, in pixels.
constexpr float sliderTravelOffset = 47.0f;
constexpr float sliderEdgeOffset = 14.0f;

constexpr float guideEnd = 133.0f;
constexpr float dashAndGap[] = {3.0f, 2.0f};

struct Look {
    juce::uint32 lineColour;
    Art marker;
};

// In the order of `ColourPreset`.
constexpr Look looks[] = {
    {0xffffffff, Art::assistMarkerWhite}, {0xfffe7b14, Art::assistMarkerOrange}, {0xffffffff, Art::assistMarkerWhite},
    {0xffe9989b, Art::assistMarkerRed},   {0xff00ffff, Art::assistMarkerBlue},
};

void drawGuide(juce::Graphics& g, juce::Line<float> line, bool solid) {
    if (solid)
        g.drawLine(line);
    else
        g.drawDashedLine(line, dashAndGap, juce::numElementsInArray(dashAndGap));
}

}  // namespace

WidgetAssistLine::WidgetAssistLine(const juce::String& name)
    : juce::Component(name), backgroundImage(loadArtwork(Art::assistBackground)),
      markerImage(loadArtwork(Art::assistMarkerWhite)) {}

void WidgetAssistLine::setColourPreset(ColourPreset preset) {
    const Look& look = looks[static_cast<size_t>(preset)];
    setAndRepaint(*this, lineColour, juce::Colour(look.lineColour));
    setAndRepaint(*this, markerImage, loadArtwork(look.marker));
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

    const float markerHalfSize = static_cast<float>(markerImage.getWidth()) * 0.5f;
    g.drawImageAt(markerImage, static_cast<int>(vertical.position - markerHalfSize),
                  static_cast<int>(horizontal.position - markerHalfSize));
}
