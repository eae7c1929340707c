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
    quadrantImages = {topLeft, topRight, bottomLeft, bottomRight};
    centreImage = centre;
    repaint();
}

void WidgetRingSection::setAllOpacities(float opacity) {
    setAndRepaint(*this, quadrantOpacity, opacity);
}

void WidgetRingSection::paint(juce::Graphics& g) {
    g.setOpacity(quadrantOpacity);
    for (int quadrant = 0; const juce::Image& image : quadrantImages) {
        g.drawImageAt(image, quadrant % 2 * quadrantSize, quadrant / 2 * quadrantSize);
        ++quadrant;
    }
    g.setOpacity(1.0f);
    g.drawImageAt(centreImage, centreX, centreY);
}
