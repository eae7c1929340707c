#include "engine/drums/DrumKit.h"

#include "engine/dsp/Laws.h"

#include <utility>

namespace {

float gainAt(int decibelIndex) {
    return decibelTable[std::clamp<int>(decibelIndex, 0, decibelTable.size() - 1)];
}

/// A new type fades the voice out and is heard from its next start on. Returns the trigger that the voice is to get.
Trigger followType(DrumChannel& channel, const DrumCommands& drum) {
    if (channel.typeGain.isRunning())
        return drum.trigger;

    if (channel.mutedByTypeChange) {
        channel.type = drum.type;
        if (drum.trigger == Trigger::start) {
            channel.typeGain.jumpTo(1.0f);
            channel.mutedByTypeChange = false;
        }
    } else if (drum.type != channel.type) {
        channel.typeGain.aim(0.0f);
        channel.mutedByTypeChange = true;
        return Trigger::stop;
    }
    return drum.trigger;
}

void endTypeFade(DrumChannel& channel, const DrumCommands& drum) {
    if (!channel.typeGain.endFrame())
        return;
    channel.type = drum.type;
    // A hit started during the fade would run on unheard, and burst out when the next start lifts the gain.
    channel.hit.reset();
}

float mixGainAt(int mixVolume, int commonVolume) {
    constexpr float gainAtFullVolumes = 2.0f * 5.623413f;  // 2 at a mix volume of 240, 15 dB below the top
    return gainAt(mixVolume) * (static_cast<float>(commonVolume) / knobMax) * gainAtFullVolumes;
}

void followVolumes(DrumChannel& channel, int mixVolume, int commonVolume, bool commonVolumeChanged) {
    if (std::exchange(channel.lastMixVolume, mixVolume) != mixVolume || commonVolumeChanged)
        channel.mixGain.aim(mixGainAt(mixVolume, commonVolume));
}

/// Returns whether a new hit begins in this frame. During a fade a start changes nothing, and a stop wins.
bool runDrumTrigger(std::optional<DrumHit>& hit, Trigger trigger) {
    using enum DrumHit::State;
    if (!hit)
        return trigger == Trigger::start;

    if (hit->state == sounding && (trigger == Trigger::start || trigger == Trigger::stop)) {
        hit->gain.aim(0.0f);
        hit->state = fadingToRestart;
    }
    if (trigger == Trigger::stop)
        hit->state = fadingToStop;
    if (hit->state == sounding || hit->gain.isRunning())
        return false;

    const bool restarts = hit->state == fadingToRestart;
    hit.reset();
    return restarts;
}

Block renderHit(std::optional<DrumHit>& hit, const SampleData& sampleData) {
    DrumBlock block = renderDrumSound(hit->sound, sampleData);
    if (hit->state != DrumHit::State::sounding) {
        const Block gain = hit->gain.run();
        for (int i = 0; i < frameSize; ++i)
            block.samples[i] *= gain[i];
    } else if (block.hasEnded) {
        hit.reset();
    }
    return block.samples;
}

/// The gains move on while the voice is silent too.
void applyGains(DrumChannel& channel) {
    const Block typeGain = channel.typeGain.values();
    const Block mixGain = channel.mixGain.run();
    if (channel.output)
        for (int i = 0; i < frameSize; ++i)
            (*channel.output)[i] *= typeGain[i] * mixGain[i];
}

}  // namespace

void runDrumKit(DrumKit& kit, const Commands& commands, const SampleData& sampleData) {
    const int commonVolume = commands.drumCommonVolume;
    const bool commonVolumeChanged = std::exchange(kit.lastCommonVolume, commonVolume) != commonVolume;

    for (const DrumVoice voice : {kickVoice, snareVoice, clapVoice, hihatVoice, cymbalVoice}) {
        DrumChannel& channel = kit.channels[voice];
        const DrumCommands& drum = commands.drums[voice];

        followVolumes(channel, drum.mixVolume, commonVolume, commonVolumeChanged);
        // A start at level 0, as the drums get while the host is stopped, ends the hit but begins none: the voice is
        // silent, and the first strike after the host starts comes at once.
        if (runDrumTrigger(channel.hit, followType(channel, drum)) && drum.level > 0)
            channel.hit = DrumHit{startDrumSound(voice, channel.type, gainAt(drum.level))};

        channel.output.reset();
        if (channel.hit)
            channel.output = renderHit(channel.hit, sampleData);
        if (channel.output || channel.typeGain.isRunning() || channel.mixGain.isRunning())
            applyGains(channel);
        endTypeFade(channel, drum);
    }
}

void settleDrumKit(DrumKit& kit, const Commands& commands) {
    kit.lastCommonVolume = commands.drumCommonVolume;
    for (const DrumVoice voice : {kickVoice, snareVoice, clapVoice, hihatVoice, cymbalVoice}) {
        DrumChannel& channel = kit.channels[voice];
        const DrumCommands& drum = commands.drums[voice];
        channel.type = drum.type;
        channel.lastMixVolume = drum.mixVolume;
        channel.mixGain.jumpTo(mixGainAt(drum.mixVolume, commands.drumCommonVolume));
    }
}

void addDrumVoices(const DrumKit& kit, Frame& frame) {
    for (const DrumChannel& channel : kit.channels)
        if (channel.output)
            for (int i = 0; i < frameSize; ++i)
                frame[i] += bothChannels((*channel.output)[i]);
}
