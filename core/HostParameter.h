#pragma once

#include "core/ParamManager.h"

/// One parameter as the host sees it. The value lives in the `ParamManager`.
class HostParameter final : public juce::AudioProcessorParameterWithID {
public:
    HostParameter(ParamManager&, HostParam);

    float getValue() const override { return spec.normalise(manager.getHostValue(param)); }
    void setValue(float normalised) override { manager.setHostParameter(param, normalised); }
    float getDefaultValue() const override { return spec.normalise(spec.defaultValue); }

    /// "ON" or "OFF" for a button, else a percentage.
    juce::String getText(float normalised, int maximumLength) const override;
    float getValueForText(const juce::String&) const override;

private:
    ParamManager& manager;
    const HostParam param;
    const ParamSpec& spec;
};
