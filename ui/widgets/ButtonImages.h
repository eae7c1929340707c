#pragma once

#include "ui/widgets/ImageFunctions.h"

/// One look of a button, at rest, under the pointer and pressed. Only `normal` is needed.
struct ButtonImages {
    juce::Image normal, over, down;

    const juce::Image& choose(bool isOver, bool isDown) const {
        return imageOr(isDown ? down : isOver ? over : normal, normal);
    }
};
