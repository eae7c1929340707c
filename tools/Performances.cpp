#include "tools/Performances.h"

#include "tools/Groove.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr AudioSetup setup{.sampleRate = performanceRate, .blockSize = 128};

/// A control goes to a value on a beat: at once, or evenly over some beats from where it stood.
struct Move {
    double beat;
    std::string_view control;
    float value;
    double glideBeats = 0.0;
};

constexpr double passageBeats = 42.0;
constexpr float down = 1.0f, up = 0.0f;

// The rhythm knob chooses how often a held pad repeats. All the way down, the pads are silent.
constexpr float everyBeat = knob(60), everyHalfBeat = knob(200), everyQuarterBeat = knob(255);

// clang-format off
constexpr Move passage[] = {
    // A bar as it is, one with the kick, one with the hihat.
    {0, "RytmKnobRot", everyBeat},
    {4, "RytmKick", down},          {7.5, "RytmKnobRot", everyHalfBeat},        {8, "RytmKick", up},
    {8, "RytmHihat", down},         {8, "RytmKnobPush", knob(200), 7},          {12, "RytmHihat", up},
    // The chords are gated, then rolled.
    {12, "RytmTrans", down},        {16, "RytmKnobPush", knob(0)},              {16, "RytmTrans", up},
    {16, "RytmRoll", down},         {17.5, "RytmKnobRot", everyQuarterBeat},    {20, "RytmRoll", up},
    // A snare roll in a rising reverb, which an echo takes away.
    {19.5, "RytmKnobRot", everyHalfBeat},
    {20, "RytmSnare", down},        {23.5, "RytmKnobRot", everyQuarterBeat},    {28, "RytmSnare", up},
    {20, "ScnReverbUp", down},      {20, "ScnKnobRot", knob(240), 8},           {28, "ScnReverbUp", up},
    {28, "RlsFxSelect", releaseEcho}, {28, "RlsOn", down},                      {32, "RlsOn", up},
    // The groove comes back through an opening filter, and the record is stopped.
    {30, "ScnLpf", down},           {30, "ScnKnobRot", knob(0), 6},             {36, "ScnLpf", up},
    {30, "RytmKnobRot", everyBeat}, {33, "RytmKick", down},                     {38, "RytmKick", up},
    {38, "RlsFxSelect", vinylBrake}, {38.5, "RlsOn", down},
};
// clang-format on

class PassagePlayer {
public:
    /// Makes the moves that fall into the block from `beat` to `nextBeat`.
    void moveControls(HostedPlugin& plugin, double beat, double nextBeat) {
        for (const Move& move : passage) {
            if (nextBeat <= move.beat || beat > move.beat + move.glideBeats)
                continue;
            const float start = startValues.try_emplace(&move, plugin.parameter(move.control)).first->second;
            const double share =
                nextBeat > move.beat + move.glideBeats ? 1.0 : (nextBeat - move.beat) / move.glideBeats;
            plugin.setParameter(move.control, std::lerp(start, move.value, static_cast<float>(share)));
        }
    }

private:
    std::map<const Move*, float> startValues;
};

/// With a count-in of one silent beat, which takes the plug-in through its start-up.
void start(HostedPlugin& plugin) {
    const std::vector<float> countIn(std::lround(performanceRate * 60.0 / grooveTempo));
    plugin.transport = {.tempo = grooveTempo, .position = -1.0, .playing = true, .samples = {}};
    plugin.start(setup);
    plugin.process({countIn, countIn});
}

}  // namespace

Audio playPassage(const std::filesystem::path& pluginFile) {
    constexpr double beatsPerSample = grooveTempo / 60.0 / performanceRate;
    HostedPlugin plugin(pluginFile);
    start(plugin);

    PassagePlayer player;
    Audio audio = groove(performanceRate, passageBeats);
    for (int done = 0; done < audio.length(); done += setup.blockSize) {
        const int length = std::min(setup.blockSize, audio.length() - done);
        player.moveControls(plugin, done * beatsPerSample, (done + length) * beatsPerSample);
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
