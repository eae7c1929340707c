/*
 * Paints the bar from two images: the track cut off above the thumb, then the thumb over its edge;
 * without a track image, juce::Slider paints itself.
 */
#include "ui/widgets/VolumeSlider.h"

void VolumeSlider::setImages(const juce::Image& track, const juce::Image& thumb) {
    setTrackAndThumb(track, thumb, thumb.getHeight() / 2);
}

void VolumeSlider::paint(juce::Graphics& g) {
    if (trackImage.isNull()) {
        juce::Slider::paint(g);
        return;
    }
    const int top = getThumbPosition();
    g.drawImageAt(trackImage.getClippedImage(getLocalBounds().withTop(top)), 0, top);
    g.drawImageAt(thumbImage, 0, top - getThumbRadius());
}
