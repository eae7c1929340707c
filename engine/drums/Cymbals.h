#pragma once

#include "engine/SampleData.h"
#include "engine/drums/DrumFilters.h"

enum class SampleCymbalStyle { ride, crash };

/// One of the noise loops under a slow decay. The crash begins with the attack sample.
struct SampleCymbal {
    SampleCymbalStyle style;
    float level;
    float envelope = 1.0f;
    HitFadeIn fadeIn{};
    int position = 0;  // samples since the start
};

/// Two narrow pulses through a resonant band-pass: a cowbell.
struct PulseCymbal {
    float level;
    float envelope = 1.0f;
    HitFadeIn fadeIn{};
    float highPhase = 0.0f;
    float lowPhase = 0.5f;
    DirectFormSection bandPass{};
};

SampleCymbal startSampleCymbal(SampleCymbalStyle, float level);
PulseCymbal startPulseCymbal(float level);

DrumBlock renderSampleCymbal(SampleCymbal&, const SampleData&);
DrumBlock renderPulseCymbal(PulseCymbal&);
