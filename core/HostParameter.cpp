/*
 * Translates between the host's normalised values or texts and the parameter's integer steps.
 */
#include "core/HostParameter.h"

namespace {

juce::String idOf(HostParam param) {
    const std::string_view id = specOf(param).id;
    return {id.data(), id.size()};
}

}  // namespace

HostParameter::HostParameter(ParamManager& owner, HostParam which)
    : AudioProcessorParameterWithID(idOf(which), idOf(which)), manager(owner), param(which), spec(specOf(which)) {}

juce::String HostParameter::getText(float normalised, int) const {
    // Hosts also ask about values that lie between the parameter's steps.
    const float inRange = normalised > 0.0f ? std::min(normalised, 1.0f) : 0.0f;
    const int value = static_cast<int>(spec.scale(inRange) + 0.5f);

    if (spec.isButton())
        return value == spec.maximum ? "ON" : "OFF";
    // Computed from the rounded step, not from the host's value, and cut to a whole per cent.
    return juce::String(static_cast<int>(spec.normalise(value) * 100.0f)) + "%";
}

float HostParameter::getValueForText(const juce::String& text) const {
    // "on", " ON " and "1" switch on; "OFF" has no number and gives 0.
    if (spec.isButton())
        return text.trim().equalsIgnoreCase("ON") || text.getIntValue() != 0 ? 1.0f : 0.0f;
    // "75%" gives 0.75 and "150" is held at 1.
    return std::clamp(text.getFloatValue() / 100.0f, 0.0f, 1.0f);
}
