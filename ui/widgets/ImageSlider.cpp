/*
 * Ties an image-drawn slider to its own look-and-feel.
 */
#include "ui/widgets/ImageSlider.h"

ImageSlider::ImageSlider(const juce::String& name, SliderStyle style) : juce::Slider(style, NoTextBox) {
    setName(name);
    setLookAndFeel(&layout);
}

ImageSlider::~ImageSlider() {
    // `layout` is destroyed before the slider base, which must not be left pointing to it.
    setLookAndFeel(nullptr);
}

void ImageSlider::setTrackAndThumb(const juce::Image& track, const juce::Image& thumb, int thumbRadius) {
    trackImage = track;
    thumbImage = thumb;
    layout.thumbRadius = thumbRadius;
    // Makes the slider work out its travel again with the new radius.
    resized();
    repaint();
}
