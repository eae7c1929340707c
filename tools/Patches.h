#pragma once

#include "tools/host/HostedPlugin.h"

/// The normalised value of a knob position 0..255.
constexpr float knob(int position) {
    return static_cast<float>(position) / 255.0f;
}

/// The values of RlsFxSelect.
inline constexpr float vinylBrake = 0.0f, releaseEcho = 0.5f, backSpin = 1.0f;

/// One way to make the plug-in work: where the controls stand, and which pads are held.
struct Patch {
    struct Control {
        std::string_view parameter;
        float value;
    };

    std::string_view name;
    std::vector<Control> controls = {};
    std::vector<std::string_view> pads = {};
    bool holdsRelease = false;
    bool ringsOut = false;

    /// Plays it anew: lets go of everything, sets it up, and plays the lead-in, during which the pads wait for their
    /// beat and the delay lines fill. The release button goes down last.
    void start(HostedPlugin&, const Audio& leadIn) const;
};

/// Each effect and each drum voice alone.
std::vector<Patch> soloPatches();

/// Six-tap Add, ReverbUp, AddFx and the release Echo at once.
Patch busyPatch();
