#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// The ring of light round a section: four quadrants that can be dimmed, under a centre disc that cannot.
class WidgetRingSection : public juce::Component {
public:
    explicit WidgetRingSection(const juce::String& name) : juce::Component(name) {}

    void setImages(const juce::Image& topLeft, const juce::Image& topRight, const juce::Image& bottomLeft,
                   const juce::Image& bottomRight, const juce::Image& centre);

    void setAllOpacities(float opacity);
    float getOpacity() const { return quadrantOpacity; }

    bool hitTest(int, int) override { return false; }
    void paint(juce::Graphics& g) override;

private:
    juce::Image ringImage, centreImage;
    float quadrantOpacity = 1.0f;
};
