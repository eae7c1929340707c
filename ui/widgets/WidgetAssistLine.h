#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/// Lies over a big knob while it is held: a guide line from the thumb of each of its two sliders, and a marker where
/// they cross.
class WidgetAssistLine : public juce::Component {
public:
    /// The state of the knob's section, which colours both lines and marker.
    enum class ColourPreset { rhythmNeutral, rhythmActive, sceneNeutral, sceneBuildUp, sceneBreakDown };

    explicit WidgetAssistLine(const juce::String& name);

    void setColourPreset(ColourPreset preset);

    /// Each takes a thumb's centre in its slider's own coordinates. A line that is not solid is dashed.
    void setVerticalLine(bool solid, float thumbX, float thumbY);
    void setHorizontalLine(bool solid, float thumbY, float thumbX);

    bool hitTest(int, int) override { return false; }
    void paint(juce::Graphics& g) override;

private:
    struct Guide {
        float position = 0.0f;  // across the line
        float start = 0.0f;     // along it
        bool solid = false;

        bool operator==(const Guide&) const = default;
    };

    Guide vertical, horizontal;
    juce::Colour lineColour = juce::Colours::white;
    juce::Image backgroundImage;
    std::array<juce::Image, 4> markerImages;  // white, orange, red, blue
    std::size_t markerIndex = 0;
};
