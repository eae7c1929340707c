#pragma once

#include "ui/widgets/ButtonImages.h"
#include "ui/widgets/ForcedDownableButton.h"

#include <optional>

/// An image button that reports its press and its release at once, like a momentary switch on the unit. It takes clicks
/// wherever its image is not transparent.
class WidgetGateButton : public ForcedDownableButton {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void gateButtonChanged(WidgetGateButton* button, bool isDown) = 0;
    };

    /// With `withLabel`, the button's text is drawn over its image.
    explicit WidgetGateButton(const juce::String& name, bool withLabel = false);

    void setImages(const juce::Image& normal, const juce::Image& over, const juce::Image& down);
    const juce::Image& getCurrentImage() const { return imageFor(isOver(), isDown()); }

    /// For a button with a label.
    void setFont(const juce::Font& font);

    /// For presses and releases. Clicks go to `juce::Button::addListener`, which this hides.
    void addListener(Listener* listener);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

protected:
    void paintButton(juce::Graphics& g, bool over, bool down) override;

private:
    const juce::Image& imageFor(bool over, bool down) const;
    void reportGate(bool down);
    void paintLabel(juce::Graphics& g, const juce::Font& font) const;

    ButtonImages images;
    std::optional<juce::Font> labelFont;
    juce::ListenerList<Listener> listeners;
};
