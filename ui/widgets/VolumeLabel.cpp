/*
 * Shows a text over a picture and hands its mouse events to the parent, so that a drag begun on
 * the label works the parent. A press with Ctrl counts as a double-click instead.
 */
#include "ui/widgets/VolumeLabel.h"

#include "ui/widgets/PanelFont.h"
#include "ui/widgets/SetAndRepaint.h"

namespace {

constexpr float fontHeight = 11.0f;

}  // namespace

VolumeLabel::VolumeLabel(const juce::String& name, const juce::String& text) : juce::Label(name, text) {
    setFont(panelFont(fontHeight, juce::Font::bold));
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void VolumeLabel::setBackgroundImage(const juce::Image& image) {
    // Images compare equal when they share the same pixel data, so setting the same picture again
    // costs no repaint.
    setAndRepaint(*this, backgroundImage, image);
}

void VolumeLabel::mouseDown(const juce::MouseEvent& event) {
    // Remembered until the button is let go, so that moving after a Ctrl press does not drag the
    // parent.
    dragAllowed = !event.mods.isCtrlDown();
    if (dragAllowed) {
        setMouseCursor(juce::MouseCursor::NoCursor);
        passToParent(&juce::Component::mouseDown, event);
    } else {
        mouseDoubleClick(event);
    }
}

void VolumeLabel::mouseDrag(const juce::MouseEvent& event) {
    if (dragAllowed)
        passToParent(&juce::Component::mouseDrag, event);
}

void VolumeLabel::mouseUp(const juce::MouseEvent& event) {
    dragAllowed = true;
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    // Passed on after a Ctrl press too, when the parent has had a double-click and no `mouseDown`
    // from here.
    passToParent(&juce::Component::mouseUp, event);
}

void VolumeLabel::mouseDoubleClick(const juce::MouseEvent& event) {
    passToParent(&juce::Component::mouseDoubleClick, event);
}

// The wheel needs no help: every component passes it up by default.
void VolumeLabel::passToParent(void (juce::Component::*handler)(const juce::MouseEvent&),
                               const juce::MouseEvent& event) {
    if (juce::Component* parent = getParentComponent())
        (parent->*handler)(event);
}

void VolumeLabel::paint(juce::Graphics& g) {
    g.drawImageAt(backgroundImage, 0, 0);
    g.setFont(getFont());
    g.setColour(juce::Colours::white);
    g.drawText(getText(), getLocalBounds(), juce::Justification::centred, false);
}
