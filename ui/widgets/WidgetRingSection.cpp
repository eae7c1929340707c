#include "ui/widgets/WidgetRingSection.h"

#include "ui/widgets/SetAndRepaint.h"

namespace {

constexpr int quadrantSize = 151;
constexpr int centreX = 18;
constexpr int centreY = 17;

}  // namespace

void WidgetRingSection::setImages(const juce::Image& topLeft, const juce::Image& topRight,
                                  const juce::Image& bottomLeft, const juce::Image& bottomRight,
                                  const juce::Image& centre) {
    // As one image, because on a scaled display four would meet in half pixels and show their seams.
    ringImage = juce::Image(juce::Image::ARGB, 2 * quadrantSize, 2 * quadrantSize, true);
    juce::Graphics g(ringImage);
    for (int quadrant = 0; const juce::Image& image : {topLeft, topRight, bottomLeft, bottomRight}) {
        g.drawImageAt(image, quadrant % 2 * quadrantSize, quadrant / 2 * quadrantSize);
        ++quadrant;
    }
    centreImage = centre;
    repaint();
}

void WidgetRingSection::setAllOpacities(float opacity) {
    setAndRepaint(*this, quadrantOpacity, opacity);
}

void WidgetRingSection::paint(juce::Graphics& g) {
    g.setOpacity(quadrantOpacity);
    g.drawImageAt(ringImage, 0, 0);
    g.setOpacity(1.0f);
    g.drawImageAt(centreImage, centreX, centreY);
}
