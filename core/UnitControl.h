/*
 * Numbers the controls by snapshot byte, groups neighbours into ranges, and finds the host
 * parameter whose gesture a button's release ends. The lookup tries the pad ranges first, where
 * the place in the range picks the parameter, then the single buttons. Range lengths rest on the
 * enum's values, so change them together.
 */
#pragma once

#include "core/Parameters.h"

#include <optional>

/// The unit's controls, each numbered by its byte in a control snapshot.
enum class UnitControl {
    autoTempo = 2,
    tap = 3,
    minus = 4,
    plus = 5,
    shift = 6,
    signalFlow = 7,
    firstRhythmPad = 8,
    firstInstrumentPad = 13,
    overdub = 18,
    exit = 19,
    deletePattern = 20,
    volumeUp = 21,
    volumeDown = 22,
    rhythmKnobRot = 23,
    rhythmKnobPush = 24,
    firstScenePad = 25,
    addFxOn = 35,
    addFxBeatDown = 36,
    addFxBeatUp = 37,
    noiseUp = 38,
    noiseDown = 39,
    sceneKnobRot = 40,
    sceneKnobPush = 41,
    releaseSelect = 42,
    releaseOn = 43,
};

// Bytes 2 to 43, so `releaseOn` is the last one in.
inline constexpr Family<UnitControl, 42> allUnitControls{UnitControl::autoTempo};
// Bytes 8 to 17, which takes in the five instrument pads as its second half.
inline constexpr Family<UnitControl, 10> rhythmPadControls{UnitControl::firstRhythmPad};
inline constexpr Family<UnitControl, 5> instrumentPadControls{UnitControl::firstInstrumentPad};
inline constexpr Family<UnitControl, 10> scenePadControls{UnitControl::firstScenePad};

/// The parameter whose gesture ends when this button is let go, with SHIFT or without.
constexpr std::optional<HostParam> gestureOf(UnitControl control) {
    // Instrument pads are caught here too: byte 13 gives index 5.
    if (rhythmPadControls.contains(control))
        return rhythmPadParams[rhythmPadControls.indexOf(control)];
    if (scenePadControls.contains(control))
        return scenePadParams[scenePadControls.indexOf(control)];

    switch (control) {
    case UnitControl::autoTempo:
        return HostParam::Auto;
    case UnitControl::signalFlow:
        return HostParam::SignalFlow;
    case UnitControl::overdub:
    case UnitControl::exit:
    case UnitControl::deletePattern:
        return HostParam::Overdub;
    case UnitControl::addFxOn:
        return HostParam::AddFxOn;
    case UnitControl::addFxBeatDown:
    case UnitControl::addFxBeatUp:
        return HostParam::AddFxBeat;
    case UnitControl::releaseSelect:
        return HostParam::RlsFxSelect;
    case UnitControl::releaseOn:
        return HostParam::RlsOn;
    // Tap, minus, plus, SHIFT, volume, noise and the knobs end no gesture here.
    default:
        return std::nullopt;
    }
}
