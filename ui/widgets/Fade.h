#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// Fades a component where it stands, starting gently. It is made visible first.
inline void fadeTo(juce::ComponentAnimator& animator, juce::Component& component, float alpha, int milliseconds) {
    constexpr double startSpeed = 0.0, endSpeed = 1.0;
    animator.animateComponent(&component, component.getBounds(), alpha, milliseconds, false, startSpeed, endSpeed);
}
