#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// What the linear sliders share: a track image, a thumb image, and a travel that ends a thumb's radius from each edge.
class ImageSlider : public juce::Slider {
public:
    ~ImageSlider() override;

protected:
    ImageSlider(const juce::String& name, SliderStyle style);

    void setTrackAndThumb(const juce::Image& track, const juce::Image& thumb, int thumbRadius);
    int getThumbRadius() const { return layout.thumbRadius; }

    /// The whole pixel at which the thumb's centre stands along the slider.
    int getThumbPosition() const { return static_cast<int>(getPositionOfValue(getValue())); }

    juce::Image trackImage, thumbImage;

private:
    /// A slider learns its thumb's size only from its look-and-feel.
    struct Layout : juce::LookAndFeel_V2 {
        int getSliderThumbRadius(juce::Slider&) override { return thumbRadius; }
        int thumbRadius = 0;
    };

    Layout layout;
};
