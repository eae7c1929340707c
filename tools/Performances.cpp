#include "tools/Performances.h"

#include "tools/Groove.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr AudioSetup setup{.sampleRate = performanceRate, .blockSize = 128};

/// A pad is down from one beat to another.
struct Hold {
    std::string_view pad;
    double from, to;
};

/// A control moves evenly between two beats, and then stays.
struct Turn {
    std::string_view control;
    double from, to;
    float start, end;
};

constexpr double passageBeats = 42.0;

constexpr Hold holds[] = {
    {"RytmKick", 4, 8},    {"RytmHihat", 8, 12},          {"RytmTrans", 12, 16}, {"RytmRoll", 16, 20},
    {"RytmSnare", 20, 28}, {"ScnReverbUp", 20, 28},       {"RlsOn", 28, 32},     {"RytmKick", 33, 38},
    {"ScnLpf", 30, 36},    {"RlsOn", 38.5, passageBeats},
};

constexpr Turn turns[] = {
    {"RytmKnobRot", 0, 1, knob(60), knob(60)},  // the pads are silent until this knob is up
    {"RytmKnobRot", 7.5, 8, knob(200), knob(200)},   {"RytmKnobPush", 8, 16, knob(0), knob(200)},
    {"RytmKnobPush", 16, 17, knob(0), knob(0)},      {"RytmKnobRot", 17.5, 18, knob(255), knob(255)},
    {"RytmKnobRot", 19.5, 20, knob(200), knob(200)}, {"RytmKnobRot", 23.5, 24, knob(255), knob(255)},
    {"ScnKnobRot", 20, 28, knob(0), knob(240)},      {"RlsFxSelect", 27, 28, releaseEcho, releaseEcho},
    {"RytmKnobRot", 30, 31, knob(60), knob(60)},     {"ScnKnobRot", 30, 36, knob(200), knob(0)},
    {"RlsFxSelect", 37, 38, vinylBrake, vinylBrake},
};

/// Makes the moves that fall into the block from `beat` to `nextBeat`.
void moveControls(HostedPlugin& plugin, double beat, double nextBeat) {
    for (const auto& [control, from, to, start, end] : turns)
        if (from < nextBeat && beat < to)
            plugin.setParameter(
                control, std::lerp(start, end, static_cast<float>(std::min((nextBeat - from) / (to - from), 1.0))));

    for (const auto& [pad, from, to] : holds) {
        if (beat <= from && from < nextBeat)
            plugin.setParameter(pad, 1.0f);
        if (beat <= to && to < nextBeat)
            plugin.setParameter(pad, 0.0f);
    }
}

/// With a count-in of one silent beat, which takes the plug-in through its start-up.
void start(HostedPlugin& plugin) {
    const std::vector<float> countIn(std::lround(performanceRate * 60.0 / grooveTempo));
    plugin.transport = {.tempo = grooveTempo, .position = -1.0};
    plugin.start(setup);
    plugin.process({countIn, countIn});
}

}  // namespace

Audio playPassage(const std::filesystem::path& pluginFile) {
    constexpr double beatsPerSample = grooveTempo / 60.0 / performanceRate;
    HostedPlugin plugin(pluginFile);
    start(plugin);

    Audio audio = groove(performanceRate, passageBeats);
    for (int done = 0; done < audio.length(); done += setup.blockSize) {
        const int length = std::min(setup.blockSize, audio.length() - done);
        moveControls(plugin, done * beatsPerSample, (done + length) * beatsPerSample);
        plugin.processBlock(std::span(audio.left).subspan(done, length), std::span(audio.right).subspan(done, length));
    }
    return audio;
}

Audio playPatch(const std::filesystem::path& pluginFile, const Patch& patch) {
    static const Audio bar = groove(performanceRate, 4.0);
    HostedPlugin plugin(pluginFile);
    start(plugin);
    patch.start(plugin, bar);
    return plugin.process(bar);
}

Audio playTour(const std::filesystem::path& pluginFile) {
    Audio audio;
    for (const Patch& patch : soloPatches())
        audio.append(playPatch(pluginFile, patch));
    return audio;
}
