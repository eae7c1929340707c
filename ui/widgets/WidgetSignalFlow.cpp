#include "ui/widgets/WidgetSignalFlow.h"

#include "resources/Artwork.h"

namespace {

constexpr int backgroundY = 1;
constexpr int firstIndicatorX = 11;
constexpr int secondIndicatorX = 52;
constexpr int indicatorY = 7;
constexpr int buttonX = 24;

}  // namespace

WidgetSignalFlow::WidgetSignalFlow(const juce::String& name)
    : juce::Component(name), backgroundImage(loadArtwork(Art::flowBackground)),
      firstIndicatorImage(loadArtwork(Art::flowArrowLeft)), secondIndicatorImage(loadArtwork(Art::flowArrowRight)) {
    const juce::Image face = loadArtwork(Art::flowButton);
    flowButton.setImages(face, {}, makeImageDarker(face, pressedDarkening));
    flowButton.setBounds(face.getBounds().withX(buttonX));
    addAndMakeVisible(flowButton);
}

void WidgetSignalFlow::paint(juce::Graphics& g) {
    g.drawImageAt(backgroundImage, 0, backgroundY);
    if (flowState == 0)
        g.drawImageAt(firstIndicatorImage, firstIndicatorX, indicatorY);
    else
        g.drawImageAt(secondIndicatorImage, secondIndicatorX, indicatorY);
}
