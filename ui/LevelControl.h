/*
 * Takes the slider's range from the parameter's spec, and sends the value on whenever the label's
 * text changes.
 */
#pragma once

#include "core/ParamManager.h"
#include "ui/widgets/WidgetVolumeSlider.h"

/// A volume slider that sets an internal parameter.
class LevelControl : public WidgetVolumeSlider {
public:
    LevelControl(const juce::String& name, ParamManager& paramManager, InternalParam level)
        : WidgetVolumeSlider(name, specOf(level).minimum, specOf(level).maximum), param(level) {
        // Holds the manager by reference, so the manager must outlive this control.
        label.onTextChange = [this, &paramManager] { paramManager.setInternalParameter(param, getValue(), true); };
    }

    const InternalParam param;
};
