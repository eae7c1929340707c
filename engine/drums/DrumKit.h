#pragma once

#include "engine/drums/DrumSound.h"
#include "engine/dsp/Ramp.h"

#include <optional>

/// A voice plays one hit at a time, and fades it out before it stops or starts the next.
struct DrumHit {
    enum class State { sounding, fadingToRestart, fadingToStop };

    DrumSound sound;
    State state = State::sounding;
    Ramp gain{1.0f};
};

/// One voice with its two gains.
struct DrumChannel {
    int type = 0;
    Ramp typeGain{1.0f};
    bool mutedByTypeChange = false;  // from the change until the next start

    Ramp mixGain;
    int lastMixVolume = 0;

    std::optional<DrumHit> hit;   // none while the voice is silent
    std::optional<Block> output;  // this frame's, scaled
};

/// The five drum voices.
struct DrumKit {
    std::array<DrumChannel, drumVoiceCount> channels;
    int lastCommonVolume = 0;
};

/// One frame: type fades, triggers, rendering and scaling.
void runDrumKit(DrumKit&, const Commands&, const SampleData&);

/// Where every voice is silent, as after a reset: each takes its type and volumes at once, with no fade to them.
void settleDrumKit(DrumKit&, const Commands&);

/// Adds the voices that `runDrumKit` rendered to both channels, in voice order.
void addDrumVoices(const DrumKit&, Frame&);
