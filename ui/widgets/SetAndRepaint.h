#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <type_traits>

/// Stores a value that a component shows. The editor sets most values far more often than they change, so only a change
/// costs a repaint.
template <typename Value>
void setAndRepaint(juce::Component& component, Value& shown, const std::type_identity_t<Value>& value) {
    if (shown == value)
        return;
    shown = value;
    component.repaint();
}
