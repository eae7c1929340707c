#pragma once

#include "ui/widgets/ImageSlider.h"

/// The upright bar of a `WidgetVolumeSlider`: its track fills from the bottom up to the thumb. It only shows the value.
class VolumeSlider : public ImageSlider {
public:
    explicit VolumeSlider(const juce::String& name) : ImageSlider(name, LinearVertical) {}

    void setImages(const juce::Image& track, const juce::Image& thumb);

    void paint(juce::Graphics& g) override;
};
