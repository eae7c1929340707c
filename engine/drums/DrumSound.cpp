/*
 * Turns a voice and a type into a fresh sound struct, and later renders whichever one the hit
 * holds. The voice matters only at the start: from then on the variant's own alternative picks the
 * renderer, which advances the state inside it. Hats are shared, so the cymbal voice can hold the
 * same structs as the hi-hat voice.
 */
#include "engine/drums/DrumSound.h"

namespace {

DrumSound startKick(int type, float level) {
    // The type is passed on unshifted, so `startKickB` counts from `firstKickBType`, not from 0.
    if (type < firstKickBType)
        return startKickA(type, level);
    return startKickB(type, level);
}

DrumSound startSnare(int type, float level) {
    if (type < firstSnareBType)
        return startSnareA(type, level);
    return startSnareB(type, level);
}

// clang-format off
DrumSound startHihat(int type, float level) {
    switch (type) {
    case 0:  return startNoiseHat(NoiseHatStyle::closed, level);
    case 1:  return startNoiseHat(NoiseHatStyle::open, level);
    case 2:  return startMetalHat(MetalHatStyle::closedWithNoise, level);
    case 3:  return startMetalHat(MetalHatStyle::openWithNoise, level);
    case 4:  return startMetalHat(MetalHatStyle::closed, level);
    // Type 5, as `startDrumSound` has already clamped the type.
    default: return startMetalHat(MetalHatStyle::open, level);
    }
}

DrumSound startCymbal(int type, float level) {
    switch (type) {
    case 0:  return startSampleCymbal(SampleCymbalStyle::ride, level);
    case 1:  return startSampleCymbal(SampleCymbalStyle::crash, level);
    case 2:  return startNoiseHat(NoiseHatStyle::open, level);
    case 3:  return startMetalHat(MetalHatStyle::openWithNoise, level);
    case 4:  return startMetalHat(MetalHatStyle::open, level);
    default: return startPulseCymbal(level);
    }
}
// clang-format on

struct Renderer {
    const SampleData& sampleData;

    // `std::visit` needs a match for each alternative, so a sound added to `DrumSound` needs its
    // overload here. The references are not const because rendering moves the hit on.
    DrumBlock operator()(KickA& sound) const { return renderKickA(sound); }
    DrumBlock operator()(KickB& sound) const { return renderKickB(sound); }
    DrumBlock operator()(SnareA& sound) const { return renderSnareA(sound); }
    DrumBlock operator()(SnareB& sound) const { return renderSnareB(sound); }
    DrumBlock operator()(Clap& sound) const { return renderClap(sound); }
    DrumBlock operator()(NoiseHat& sound) const { return renderNoiseHat(sound); }
    DrumBlock operator()(MetalHat& sound) const { return renderMetalHat(sound); }
    DrumBlock operator()(SampleCymbal& sound) const { return renderSampleCymbal(sound, sampleData); }
    DrumBlock operator()(PulseCymbal& sound) const { return renderPulseCymbal(sound); }
};

}  // namespace

DrumSound startDrumSound(DrumVoice voice, int type, float level) {
    // `startClap` indexes its table with the type unchecked, so the range has to be enforced here.
    // Type 9 on the cymbal voice becomes 5 and plays the pulse cymbal.
    type = std::clamp(type, 0, drumTypeCount - 1);
    // clang-format off
    switch (voice) {
    case kickVoice:  return startKick(type, level);
    case snareVoice: return startSnare(type, level);
    case clapVoice:  return startClap(type, level);
    case hihatVoice: return startHihat(type, level);
    default:         return startCymbal(type, level);
    }
    // clang-format on
}

DrumBlock renderDrumSound(DrumSound& sound, const SampleData& sampleData) {
    return std::visit(Renderer{sampleData}, sound);
}
