#pragma once

#include "core/ParamManager.h"

/// One parameter as the host sees it. The value lives in the `ParamManager`.
class HostParameter final : public juce::AudioProcessorParameterWithID {
public:
    HostParameter(ParamManager&, HostParam);

    float getValue() const override { return spec.normalise(manager.getHostValue(param)); }
    void setValue(float normalised) override { manager.setHostParameter(param, normalised); }
    float getDefaultValue() const override { return spec.normalise(spec.defaultValue); }

    // Every value is an integer, so hosts offer one step for each and a button as a switch, rather than a slider whose
    // positions in between the plug-in would round away. JUCE counts the values; a VST3 host is told the steps between
    // them, one fewer.
    int getNumSteps() const override { return spec.maximum - spec.minimum + 1; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return spec.isButton(); }

    /// "ON" or "OFF" for a button, else a percentage.
    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String&) const override;

private:
    ParamManager& manager;
    const HostParam param;
    const ParamSpec& spec;
};
