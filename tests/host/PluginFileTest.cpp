/*
 * Loads the built VST 2.4 file as a host would and checks what the host can see of it: identity,
 * parameters, delay, bypass, calls back, editor and saved chunks. The tests share no instance;
 * each starts rigs of its own. Where audio must come through unharmed, noise goes in and is
 * compared sample by sample after a shift by the delay, which works because the idle engine at 48
 * kHz changes nothing. What the plug-in tells its host may come later than its cause, so those
 * tests idle until it arrives.
 */
#include "tests/host/HostRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

namespace {

constexpr int engineDelay = 32;  // samples
// RlsOn, the last of the 32 parameters, which a chunk does not bring back pressed.
constexpr int releaseButton = 31;

// Host opcodes of VST 2.4, as numbers: the host reads the same declarations as the plug-in, so their names would agree
// with any wrong number.
constexpr int endEdit = 44, ioChanged = 13, lastHostOpcode = 49;

/// What is left of a signal without its sine at this frequency, relative to that sine. Needs whole periods.
double distortion(SignalView signal, double frequency, double rate) {
    // Over whole periods, twice the spectrum divided by the length is the sine's amplitude and
    // phase in one complex number. Over a broken period, part of the sine would stay behind and
    // count as distortion.
    const std::complex<double> tone = 2.0 * spectrumAt(signal, frequency, rate) / static_cast<double>(signal.size());
    Signal rest(signal.begin(), signal.end());
    for (std::size_t i = 0; i < rest.size(); ++i)
        rest[i] -= static_cast<float>((tone * std::polar(1.0, 2.0 * std::numbers::pi * frequency * i / rate)).real());
    return rms(rest) / (std::abs(tone) / std::numbers::sqrt2);
}

template <typename Word>
Chunk withWord(Chunk chunk, std::size_t offset, Word word) {
    // Copied as bytes, so `offset` needs no alignment. The whole word has to fit: at() checks its
    // first byte only.
    std::memcpy(&chunk.at(offset), &word, sizeof word);
    return chunk;
}

void moveEveryParameter(HostedPlugin& plugin) {
    // Moves each to the other side of the middle. Both values are far enough from it that rounding
    // to a step keeps the side, so even a switch changes.
    for (int index = 0; index < plugin.parameterCount(); ++index)
        plugin.setParameter(index, plugin.parameter(index) > 0.5f ? 0.2f : 0.8f);
}

/// The opcodes of the plug-in's calls to its host until one with `opcode` comes, or the time runs out.
std::set<int> hostCallsUntil(HostedPlugin& plugin, int opcode) {
    std::set<int> heard;
    // The calls are collected while the host idles. If the time runs out, the set comes back
    // without `opcode`, so a caller that needs it has to check.
    plugin.idleUntil([&] {
        for (const int call : plugin.takeHostCalls())
            heard.insert(call);
        return heard.contains(opcode);
    });
    return heard;
}

TEST(PluginFile, ShowsItsIdentity) {
    const HostRig plugin;
    const PluginIdentity identity = plugin.identity();
    EXPECT_EQ(identity.name, "Ordalix Plug-in");
    EXPECT_EQ(identity.vendor, "Velmora Corporation");
    // Hosts find a project's plug-in by this number, so it must not change.
    EXPECT_EQ(identity.uniqueId, 0x62673367);
    EXPECT_EQ(identity.version, 101);
    EXPECT_EQ(identity.vstVersion, 2400);
    EXPECT_EQ(identity.inputs, 2);
    EXPECT_EQ(identity.outputs, 2);
    EXPECT_TRUE(identity.hasEditor);
    EXPECT_FALSE(identity.receivesMidi);
    EXPECT_EQ(plugin.tailLength(), 30 * 48000);
}

TEST(PluginFile, OffersItsParametersInTheOrderThatProjectsRelyOn) {
    // clang-format off
    constexpr std::pair<const char*, const char*> expected[] = {
        {"Auto", "ON"}, {"InternalBpm", "8%"}, {"SignalFlow", "100%"},
        {"RytmRoll", "OFF"}, {"RytmTrans", "OFF"}, {"RytmAdd", "OFF"}, {"RytmRevDelay", "OFF"}, {"RytmOffset", "OFF"},
        {"RytmKick", "OFF"}, {"RytmSnare", "OFF"}, {"RytmClap", "OFF"}, {"RytmHihat", "OFF"}, {"RytmCymbal", "OFF"},
        {"RytmKnobRot", "0%"}, {"RytmKnobPush", "0%"}, {"Overdub", "0%"},
        {"ScnMod", "OFF"}, {"ScnEcho", "OFF"}, {"ScnNoise", "OFF"}, {"ScnSpiralUp", "OFF"}, {"ScnReverbUp", "OFF"},
        {"ScnHpf", "OFF"}, {"ScnLpf", "OFF"}, {"ScnZip", "OFF"}, {"ScnSpiralDown", "OFF"}, {"ScnReverbDown", "OFF"},
        {"ScnKnobRot", "0%"}, {"ScnKnobPush", "0%"}, {"AddFxBeat", "100%"}, {"AddFxOn", "OFF"},
        {"RlsFxSelect", "50%"}, {"RlsOn", "OFF"}};
    // clang-format on
    const HostRig plugin;
    // Checked first, since the loop reads the plug-in by the indices of the list, the same by
    // which a host's automation refers to a parameter. InternalBpm's 8% is 120 BPM: (12000 - 4000)
    // / 95999 = 0.083.
    ASSERT_EQ(plugin.parameterCount(), std::ssize(expected));
    for (int index = 0; const auto& [name, text] : expected) {
        EXPECT_EQ(plugin.parameterName(index), name);
        EXPECT_EQ(plugin.parameterText(index++), text) << name;
    }
}

TEST(PluginFile, IdleAt48kIsExactlyOneFrameLateAtAnyBlockSize) {
    // Different noise in each channel, so that a swap or a mix of the two would show.
    const Audio input{whiteNoise(0.25f, 9000, 1), whiteNoise(0.25f, 9000, 2)};
    const int compared = input.length() - engineDelay;
    for (const int channels : {1, 2})
        for (const int blockSize : {1, 7, 31, 32, 33, 64, 441, 4096}) {
            SCOPED_TRACE(testing::Message() << channels << " channels in blocks of " << blockSize);
            const Audio output = HostRig({.blockSize = blockSize, .channels = channels}).process(input);
            EXPECT_EQ(largestDifference(slice(output.left, engineDelay, compared), slice(input.left, 0, compared)), 0);
            // With one channel the right side is not the plug-in's to change, and has to stay as
            // it was, without a delay.
            const int rightDelay = channels == 2 ? engineDelay : 0;
            EXPECT_EQ(largestDifference(slice(output.right, rightDelay, compared), slice(input.right, 0, compared)), 0);
        }
}

TEST(PluginFile, TakesEmptyVaryingAndOversizedBlocks) {
    const Signal input = whiteNoise(0.25f, 20000);
    Audio audio = bothChannels(input);
    HostRig plugin({.blockSize = 64});
    int done = 0;
    // The rig was set up for blocks of 64, so 65, 8192 and 10000 are longer than the plug-in was
    // told to expect. Processing happens in place, which is why `input` is kept for the
    // comparison.
    for (const int length : {0, 1, 64, 5, 0, 10000, 31, 65, 3, 8192}) {
        plugin.processBlock(std::span(audio.left).subspan(done, length), std::span(audio.right).subspan(done, length));
        done += length;
    }
    const int compared = done - engineDelay;
    EXPECT_EQ(largestDifference(slice(audio.left, engineDelay, compared), slice(input, 0, compared)), 0);
}

TEST(PluginFile, CarriesASineCleanlyAtOtherRates) {
    for (const int rate : {22050, 32000, 44100, 88200, 96000, 176400, 192000, 384000})
        for (const int blockSize : {64, 1000}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz in blocks of " << blockSize);
            HostRig plugin({.sampleRate = static_cast<double>(rate), .blockSize = blockSize});
            const Audio output = plugin.process(bothChannels(sine(1000.0, 0.25f, rate / 2, rate)));
            // Past the first quarter second, and 200 ms long, which is 200 whole periods at each
            // of the rates, as distortion() needs.
            const SignalView settled = slice(output.left, rate / 4, rate / 5);
            EXPECT_NEAR(decibels(amplitudeAt(settled, 1000.0, rate) / 0.25), 0.0, 0.1);
            EXPECT_LT(decibels(distortion(settled, 1000.0, rate)), -75.0);
            EXPECT_EQ(largestDifference(output.left, output.right), 0);
        }
}

/// Where an impulse comes out, as the host's delay compensation would need it, and the dry audio of the bypass.
TEST(PluginFile, TellsTheHostItsDelayAndKeepsItWhenBypassed) {
    for (const int rate : {22050, 44100, 48000, 88200, 96000, 192000})
        for (const int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
            HostRig plugin({.sampleRate = static_cast<double>(rate), .channels = channels});
            const int told = plugin.latency();
            const int at = rate / 50;
            // A sample either way is allowed, since a change of rate can put the peak between two
            // samples.
            EXPECT_NEAR(peakPosition(plugin.process(bothChannels(impulse(0.5f, 3 * at, at))).left) - at, told, 1);

            // With the filter on, bypassed audio that still went through it would differ from the
            // input.
            plugin.setParameter("ScnLpf", 1.0f);
            plugin.setParameter("ScnKnobRot", 0.8f);
            plugin.setBypassed(true);
            const Signal input = whiteNoise(0.25f, rate / 10);
            const Signal output = plugin.process(bothChannels(input)).left;
            const int compared = std::ssize(input) - told;
            EXPECT_EQ(largestDifference(slice(output, told, compared), slice(input, 0, compared)), 0);
        }
}

/// A host reads the delay again when the plug-in calls it with audioMasterIOChanged, and only then.
TEST(PluginFile, TellsTheHostOfEveryNewDelay) {
    HostRig plugin;
    // Waiting here takes this call off the list, so that it cannot pass for the one that the next
    // rate must bring.
    ASSERT_TRUE(hostCallsUntil(plugin, ioChanged).contains(ioChanged)) << "at the first start";
    ASSERT_EQ(plugin.latency(), engineDelay);

    for (const auto& [rate, delay] : {std::pair{96000.0, 107}, {48000.0, engineDelay}}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        plugin.start({.sampleRate = rate});  // suspends, sets the rate and resumes, as a host does
        EXPECT_TRUE(hostCallsUntil(plugin, ioChanged).contains(ioChanged));
        EXPECT_EQ(plugin.latency(), delay);
    }
}

/// Whatever a session asks of the plug-in, no host is called with a number that VST 2.4 does not define.
TEST(PluginFile, CallsTheHostOnlyWithPublishedOpcodes) {
    HostRig plugin;
    std::set<int> calls = hostCallsUntil(plugin, ioChanged);

    plugin.transport->tempo = 128.0;  // followed in one gesture, which the host is asked to record
    plugin.process(bothChannels(silence(64)));
    calls.merge(hostCallsUntil(plugin, endEdit));

    const Audio noise = bothChannels(whiteNoise(0.25f, 4800));
    // Each of these rates differs in delay from the one before, so the wait for ioChanged has a
    // call to end it.
    for (const double rate : {96000.0, 44100.0, 48000.0}) {
        plugin.start({.sampleRate = rate});
        plugin.process(noise);
        calls.merge(hostCallsUntil(plugin, ioChanged));
    }

    moveEveryParameter(plugin);
    plugin.setBypassed(true);
    plugin.process(noise);
    plugin.setBypassed(false);
    plugin.process(noise);
    plugin.setChunk(plugin.chunk());
    plugin.openEditor();  // throws without a display
    plugin.idleFor(std::chrono::milliseconds(100));
    plugin.closeEditor();
    plugin.idle();
    const std::vector<int> last = plugin.takeHostCalls();
    calls.insert(last.begin(), last.end());

    EXPECT_THAT(calls, testing::Each(testing::AllOf(testing::Ge(0), testing::Le(lastHostOpcode))));
    // An empty set would pass the check above, so this makes sure that the calls were heard at
    // all.
    EXPECT_TRUE(calls.contains(ioChanged) && calls.contains(endEdit));
}

/// At 48 kHz the idle engine passes the audio unchanged, so that any sample lost or repeated in a switch shows.
TEST(PluginFile, SwitchingTheBypassEitherWayKeepsTheTime) {
    constexpr int blocks = 40, blockSize = 64;
    const Signal input = whiteNoise(0.25f, blocks * blockSize);
    HostRig plugin({.blockSize = blockSize});
    Audio output;
    for (int block = 0; block < blocks; ++block) {
        // Five blocks through the engine, then five bypassed, in turn: seven switches in 40
        // blocks, and none may shift the audio by a sample.
        plugin.setBypassed(block % 10 >= 5);
        const SignalView piece = slice(input, block * blockSize, blockSize);
        output.append(plugin.process(bothChannels(Signal(piece.begin(), piece.end()))));
    }
    ASSERT_EQ(plugin.latency(), engineDelay);
    const int compared = std::ssize(input) - engineDelay;
    EXPECT_EQ(largestDifference(slice(output.left, engineDelay, compared), slice(input, 0, compared)), 0);
    EXPECT_EQ(output.left, output.right);
}

TEST(PluginFile, FollowsTheHostsTempoInsideOneGesture) {
    HostRig plugin;
    plugin.transport->tempo = 128.0;
    plugin.process(bothChannels(silence(64)));

    std::vector<HostEvent> events;
    ASSERT_TRUE(plugin.idleUntil([&] {
        std::ranges::copy(plugin.takeEvents(), std::back_inserter(events));
        // Three or more end the wait and the whole list is compared, so a further event that came
        // along would fail the test.
        return events.size() >= 3;
    }));
    const int tempo = plugin.parameterIndex("InternalBpm");
    const std::vector<HostEvent> expected = {{HostEvent::beginGesture, tempo},
                                             {HostEvent::automate, tempo, (12800.0f - 4000.0f) / 95999.0f},
                                             {HostEvent::endGesture, tempo}};
    EXPECT_EQ(events, expected);
}

TEST(PluginFile, OpensItsEditorAgainAndAgain) {
    HostRig plugin;
    for (int opening = 0; opening < 3; ++opening) {
        plugin.openEditor();
        plugin.idleFor(std::chrono::milliseconds(100));
        EXPECT_EQ(plugin.editorSize(), (EditorSize{800, 350}));
    }
}

TEST(PluginFile, AChunkCarriesEveryParameterButTheReleaseButtonToAnotherInstance) {
    HostRig saved, restored;
    moveEveryParameter(saved);
    const Chunk chunk = saved.chunk();
    ASSERT_EQ(chunk.size(), 274u);

    restored.setChunk(chunk);
    for (int index = 0; index < releaseButton; ++index)
        EXPECT_EQ(restored.parameter(index), saved.parameter(index)) << saved.parameterName(index);
    // It was pressed when saved, so a restored session begins with the release off.
    EXPECT_EQ(restored.parameter(releaseButton), 0.0f);

    // Restoring has settled the link state, so from here on not a byte changes.
    saved.setChunk(restored.chunk());
    EXPECT_EQ(saved.chunk(), restored.chunk());
}

TEST(PluginFile, ChunksCutShortOrMislabelledChangeNothing) {
    HostRig other, plugin;
    moveEveryParameter(other);
    const Chunk sound = other.chunk(), before = plugin.chunk();
    // If the two were alike, a chunk taken by mistake would go unnoticed.
    ASSERT_NE(sound, before);

    for (std::size_t size = 0; size < sound.size(); ++size)
        plugin.setChunk(std::span(sound).first(size));
    // A piece of 100 bytes whose first word is made to agree with its length, 96 after the word
    // itself, so that this word does not give the cut away.
    plugin.setChunk(withWord(Chunk(sound.begin(), sound.begin() + 100), 0, 96));
    plugin.setChunk(withWord(sound, 0, -1));
    plugin.setChunk(withWord(sound, 4, std::array{'i', 'n', 't', 'r'}));
    plugin.setChunk(withWord(sound, 8, 0x7fffffff));
    EXPECT_EQ(plugin.chunk(), before);
}

TEST(PluginFile, HostileValuesInAChunkDoNoHarm) {
    HostRig plugin;
    moveEveryParameter(plugin);
    const Chunk sound = plugin.chunk();
    const Audio input = bothChannels(whiteNoise(0.25f, 256));

    // In steps of four from 0 to 268, the words of the 274 bytes are overwritten one at a time,
    // those ahead of the parameter values included. Each chunk starts from the good one, but the
    // plug-in runs on, so a bad value stuck in the engine would show in later rounds too.
    for (std::size_t offset = 0; offset + sizeof(float) <= sound.size(); offset += sizeof(float))
        for (const float value : {NAN, INFINITY, -1.0f, 1.5f, 3e9f, -3e38f}) {
            SCOPED_TRACE(testing::Message() << value << " at byte " << offset);
            plugin.setChunk(withWord(sound, offset, value));
            // NaN fails both comparisons, so it cannot slip through.
            for (int index = 0; index < plugin.parameterCount(); ++index)
                ASSERT_TRUE(plugin.parameter(index) >= 0.0f && plugin.parameter(index) <= 1.0f) << index;
            ASSERT_TRUE(isFinite(plugin.process(input).left));
        }
}

}  // namespace
