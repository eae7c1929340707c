#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/// Puts the pointer back where the button went down. Done after every drag event, it makes a drag endless, and each
/// event's offset from the press is then the motion since the event before. A pointer that is no longer where the event
/// found it stays where it is.
void returnPointerToPress(const juce::MouseEvent& event);

/// The same event with `keys` held instead of the keys that really are.
juce::MouseEvent withModifierKeys(const juce::MouseEvent& event, juce::ModifierKeys keys);

/// 1 for a turn upwards, -1 for one downwards, 0 for a sideways one. How far the wheel turned does not count.
int wheelDirection(const juce::MouseWheelDetails& wheel);

/// What a turn of the wheel adds to a knob's value of 0..255. Shift makes it a tenth.
double knobWheelDelta(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel);

/// Counts an endless vertical drag in whole steps, upwards positive. Left-over pixels count towards the next step.
struct SteppedDrag {
    int pixelsPerStep;
    int dragRemainder = 0;  // pixels

    int takeSteps(const juce::MouseEvent& drag);
};
