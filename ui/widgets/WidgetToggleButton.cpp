#include "ui/widgets/WidgetToggleButton.h"

void WidgetToggleButton::setImages(const juce::Image& offNormal, const juce::Image& offOver, const juce::Image& offDown,
                                   const juce::Image& onNormal, const juce::Image& onOver, const juce::Image& onDown,
                                   const juce::Image& disabled) {
    offImages = {offNormal, offOver, offDown};
    onImages = {onNormal, onOver, onDown};
    disabledImage = disabled;
    repaint();
}

bool WidgetToggleButton::hitTest(int x, int y) {
    return coversPoint(offImages.normal, x, y);
}

void WidgetToggleButton::paintButton(juce::Graphics& g, bool over, bool down) {
    const ButtonImages& look = getToggleState() ? onImages : offImages;
    g.drawImageAt(isEnabled() ? look.choose(over, down) : imageOr(disabledImage, look.normal), 0, 0);
}
