#pragma once

#include "resources/Artwork.h"
#include "ui/widgets/WidgetBlinkButton.h"
#include "ui/widgets/WidgetRadioButton.h"
#include "ui/widgets/WidgetVolumeSlider.h"

// How a control gets its images and its place. A position is a top-left corner; the size is that of the image.

struct GateSkin {
    juce::Point<int> position;
    Art face;
};

/// For a button with two states.
struct LampSkin {
    juce::Point<int> position;
    Art off, on;
};

struct LevelSkin {
    juce::Point<int> position;
    Art frame, numberGround, emptyTrack, fullTrack;
    juce::Point<int> numberPosition, trackPosition;  // within the frame
};

/// The two states of a button, each at rest and pressed.
struct LampImages {
    LampImages(Art offArt, Art onArt);

    juce::Image off, offDown, on, onDown;
};

juce::Rectangle<int> boundsOf(Art, juce::Point<int> position);

void applySkin(WidgetGateButton&, const GateSkin&, float darkening = pressedDarkening);
void applySkin(WidgetToggleButton&, const LampSkin&);
void applySkin(WidgetBlinkButton&, const LampSkin&);
void applySkin(WidgetVolumeSlider&, const LevelSkin&);

void setLampImages(WidgetToggleButton&, const LampImages&);
void setLampImages(WidgetBlinkButton&, const LampImages&);
