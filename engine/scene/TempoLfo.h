#pragma once

#include "engine/Commands.h"
#include "engine/dsp/Ramp.h"

/// One cycle of a generator. All start and end at 0; an attack or a drop takes 64 samples.
enum class LfoShape {
    bipolarTriangle,  // up to 1, down to -1 and back within 7/8 of the period
    decay,            // attack, then down over the rest of the period
    triangle,         // up over one half of the period, down over the other
    swell,            // up over the period, then a drop
    holdAndDecay,     // attack, at 1 for the first half of the period, down over the second
};

/// The modulation that pushing the scene knob brings in. Three generators, of one beat, a half and a quarter, run all
/// the time and are restarted by the beat pulses; the push sets the depth and chooses which of them is heard.
struct TempoLfo {
    enum class Mode { off, beat, halfBeat, quarterBeat };
    enum class Phase { rising, holding, falling, recovering, finished };

    struct Generator {
        float periodMs = 0.0f;
        float value = 0.0f;
        float hold = 0.0f;  // runs from 1 to 2 while the value is held
        Phase phase = Phase::rising;
        bool restart = false;
        Ramp weight{};
    };

    std::array<Generator, 3> generators{{{500.0f}, {250.0f}, {125.0f}}};
    Mode mode = Mode::off;  // the one that the weights were last aimed at
    int halfBeatCount = 0;
    float depth = 0.0f;
};

/// For an effect's start: every generator begins a cycle, unheard.
void resetTempoLfo(TempoLfo&);

/// Takes over tempo, beat pulses and push. Without this call the generators finish their cycles as they were set.
void steerTempoLfo(TempoLfo&, const Commands&);

/// This frame's modulation.
Block runTempoLfo(TempoLfo&, LfoShape);
