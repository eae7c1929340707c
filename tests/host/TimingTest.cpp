// Where the rhythm section falls against the host's beats, whatever the host does with its transport and its blocks:
// starts, stops, resumes the plug-in as it plays (an export), relocates and loops. Heard from outside, through the
// built file, at 120 BPM and 48 kHz, so that a beat lasts 24000 samples.

#include "tests/host/Player.h"

#include <gtest/gtest.h>

#include <random>
#include <ranges>

namespace {

using enum HostParam;
using enum InternalParam;

constexpr double samplesPerBeat = 24000.0;

/// In beats, at that tempo.
constexpr double engineSamples(double count, double tempo = 120.0) {
    return count * tempo / (60 * 48000.0);
}

const std::vector<int> blockSizes{1, 7, 64, 100, 480, 512, 1000, 4096, 8192};

/// The shortest sound of each drum, which has died away long before the next beat.
constexpr std::array shortDrumTypes{4, 4, 4, 3, 6};

/// A host that knows where on its time line each sample of the plug-in's output belongs, as it does when it lines the
/// output up with the other tracks. It can loop, splitting a block at the loop's end as hosts do.
class TimedHost : public HostedPlugin {
public:
    explicit TimedHost(int blockSize, double rate = 48000.0, double tempo = 120.0)
        : HostedPlugin(pluginFile()), beatLength(rate * 60 / tempo) {
        transport->tempo = tempo;
        transport->playing = false;
        start({.sampleRate = rate, .blockSize = blockSize});
    }

    struct Loop {
        double start, end;  // beats
    };

    /// Plays the input, or silence, and keeps what comes out.
    void play(int samples, const Signal& input = {}) {
        const int block = setup().blockSize;
        Signal left(block), right(block);
        for (int done = 0; done < samples;) {
            int length = std::min(block, samples - done);
            const bool loops = loop && transport->playing;
            if (loops)
                length =
                    std::min(length, static_cast<int>(std::lround((loop->end - *transport->position) * beatLength)));
            for (int i = 0; i < length; ++i) {
                left[i] = right[i] = input.empty() ? 0.0f : input.at(done + i);
                timeline.push_back(transport->playing ? *transport->position + i / beatLength : NAN);
            }
            // What the host says of its position may be off by its rounding.
            const std::optional<double> position = transport->position;
            if (transport->playing && rounding)
                transport->position = rounding(*position);
            processBlock(std::span(left).first(length), std::span(right).first(length));
            if (transport->playing && rounding)
                *transport->position += *position - rounding(*position);
            output.insert(output.end(), left.begin(), left.begin() + length);
            done += length;
            if (loops && *transport->position >= loop->end - 0.5 / beatLength)
                transport->position = loop->start;
        }
    }

    void startAt(double beat) {
        transport->position = beat;
        transport->playing = true;
    }

    /// Starts as a host that pre-rolls: it says that it plays from a whole number of blocks before `beat`, enough to
    /// cover the plug-in's delay, but gives the track its input only from where that delay begins, and splits its block
    /// there. Up to then the input is digital silence. Then it plays that many samples of the input, or silence. Its
    /// tempo has been the same from the top, and its sample position is exact.
    void preRollAt(double beat, int samples, const Signal& input = {}) {
        const int block = setup().blockSize;
        const int delay = latency();
        const auto part = [&](int from, int length) {
            return input.empty() ? Signal{} : Signal(input.begin() + from, input.begin() + from + length);
        };
        const int preRoll = (delay + block - 1) / block * block;  // samples
        startAt(beat - preRoll / beatLength);
        transport->samples = std::round(beat * beatLength) - preRoll;
        play(preRoll - delay);
        play(delay, part(0, delay));
        play(samples - delay, part(delay, samples - delay));
    }

    /// The samples of the time line at which a sound begins after 20 ms of quiet (at 120 BPM; a 25th of a beat).
    std::vector<int> onsets() const {
        std::vector<int> samples;
        const int quiet = static_cast<int>(beatLength / 25);  // 20 ms
        for (int i = latency(), lastLoud = -quiet - 1; i < std::ssize(output); ++i)
            if (std::abs(output[i]) > 0.01f && i - std::exchange(lastLoud, i) > quiet)
                samples.push_back(i - latency());
        return samples;
    }

    /// The same as positions on the time line, in beats.
    std::vector<double> hits() const {
        std::vector<double> beats;
        for (const int sample : onsets())
            beats.push_back(timeline[sample]);
        return beats;
    }

    /// What the host hears at that place of its time line, lined up as it lines it up.
    float heardAt(int timelineSample) const { return output.at(timelineSample + latency()); }

    const double beatLength;  // samples
    std::optional<Loop> loop;
    std::function<double(double)> rounding;  // of the position that the host gives, in beats
    Signal output;
    std::vector<double> timeline;  // beats, NaN while stopped
};

using Controls = std::vector<std::pair<HostParam, int>>;

/// A project saved with a pad held and the rhythm knob up, as a host hands it to a new instance.
Chunk savedProject(const Controls& controls) {
    HostRig performer;
    Chunk chunk = performer.chunk();
    for (int voice = 0; voice < std::ssize(shortDrumTypes); ++voice)
        chunk = withValue(chunk, drumTypeParams[voice], shortDrumTypes[voice]);
    performer.setChunk(chunk);
    for (const auto& [param, value] : controls)
        set(performer, param, value);
    return performer.chunk();
}

void setShortDrums(TimedHost& host) {
    host.setChunk(savedProject({}));
}

/// Each hit lies on the expected point of the grid: in the frame that holds it, and after it by no more than the drum's
/// attack and, where the voice has not quite died away, the 160 samples of its fade before it is struck again.
void expectHits(const std::vector<double>& hits, const std::vector<double>& expected, double tempo) {
    ASSERT_EQ(hits.size(), expected.size()) << testing::PrintToString(hits);
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_TRUE(hits[i] > expected[i] - engineSamples(32, tempo) &&
                    hits[i] < expected[i] + engineSamples(160 + 64, tempo))
            << "hit " << i << " at beat " << hits[i] << ", not " << expected[i];
}

/// Each block size gives the hits that blocks of 4096 give, to within a frame.
void expectSameAtEveryBlockSize(const std::function<std::vector<double>(int)>& hitsWithBlocks,
                                const std::vector<double>& expected, double tempo = 120.0) {
    const std::vector<double> reference = hitsWithBlocks(4096);
    expectHits(reference, expected, tempo);
    for (const int block : blockSizes) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        const std::vector<double> hits = hitsWithBlocks(block);
        expectHits(hits, expected, tempo);
        for (std::size_t i = 0; i < std::min(hits.size(), reference.size()); ++i)
            EXPECT_NEAR(hits[i], reference[i], engineSamples(32, tempo)) << "hit " << i;
    }
}

std::vector<double> beatsFrom(double first, double last, double step = 1.0) {
    std::vector<double> beats;
    for (double beat = first; beat <= last + 1e-9; beat += step)
        beats.push_back(beat);
    return beats;
}

TEST(Timing, AnExportStrikesOnTheHostsBeatsFromItsFirstBlock) {
    const struct {
        const char* name;
        HostParam pad;
        int knob;
        double from;
        std::vector<double> expected;
        double tempo = 120.0;
    } cases[] = {
        {"kick from the top", RytmKick, 50, 0.0, beatsFrom(0, 3)},
        {"kick from the top at 100 BPM", RytmKick, 50, 0.0, beatsFrom(0, 3), 100.0},
        {"kick from the top at 128 BPM", RytmKick, 50, 0.0, beatsFrom(0, 3), 128.0},
        {"kick from beat 4.3", RytmKick, 50, 4.3, beatsFrom(5, 8)},
        {"snare on the 3/4-beat grid", RytmSnare, 130, 0.0, beatsFrom(0, 3.75, 0.75)},
        {"clap on half beats from beat 2.1", RytmClap, 200, 2.1, beatsFrom(2.5, 6, 0.5)},
        {"hihat on quarter beats", RytmHihat, 255, 0.0, beatsFrom(0, 3.75, 0.25)},
        {"cymbal", RytmCymbal, 50, 1.0, beatsFrom(1, 4)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const Chunk project = savedProject({{RytmKnobRot, each.knob}, {each.pad, 1}});
        expectSameAtEveryBlockSize(
            [&](int block) {
                TimedHost host(block, 48000.0, each.tempo);
                host.setChunk(project);
                host.startAt(each.from);
                host.start({.blockSize = block});  // resumed as the transport plays
                host.play(static_cast<int>(4 * host.beatLength) - 100);
                return host.hits();
            },
            each.expected, each.tempo);
    }
}

TEST(Timing, AStartAfterAStopStrikesOnTheHostsBeats) {
    const struct {
        const char* name;
        HostParam pad;
        int knob;
        int stoppedFor;  // samples
        double from;
        std::vector<double> expected;
        double tempo = 120.0;
    } cases[] = {
        {"kick from beat 4", RytmKick, 50, 12345, 4.0, beatsFrom(4, 7)},
        {"kick from beat 4 at 128 BPM", RytmKick, 50, 12345, 4.0, beatsFrom(4, 7), 128.0},
        {"kick from beat 4 at 128 BPM, stopped longer", RytmKick, 50, 30001, 4.0, beatsFrom(4, 7), 128.0},
        {"kick from beat 4.3", RytmKick, 50, 12345, 4.3, beatsFrom(5, 8)},
        {"snare from beat 4.3 on half beats", RytmSnare, 200, 20000, 4.3, beatsFrom(4.5, 8, 0.5)},
        {"clap from beat 0 on the 3/4-beat grid", RytmClap, 130, 5000, 0.0, beatsFrom(0, 3.75, 0.75)},
        {"hihat from beat 9.9", RytmHihat, 50, 7777, 9.9, beatsFrom(10, 13)},
        {"cymbal from beat 2", RytmCymbal, 50, 9000, 2.0, beatsFrom(2, 5)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        expectSameAtEveryBlockSize(
            [&](int block) {
                TimedHost host(block, 48000.0, each.tempo);
                setShortDrums(host);
                set(host, RytmKnobRot, each.knob);
                host.play(48000);
                set(host, each.pad, 1);
                host.play(each.stoppedFor);
                host.output.clear();
                host.timeline.clear();
                host.startAt(each.from);
                host.play(static_cast<int>(4 * host.beatLength) - 100);
                return host.hits();
            },
            each.expected, each.tempo);
    }
}

/// A pad pressed on beat 1 keeps to its grid, wherever the host moves to: the first hit after a move comes on the next
/// point of it, not at the move.
TEST(Timing, APadKeepsToItsGridAcrossRelocationsAndLoops) {
    const auto pressOnBeatOne = [](TimedHost& host) {
        setShortDrums(host);
        set(host, RytmKnobRot, 50);
        host.startAt(0.0);
        host.play(static_cast<int>(samplesPerBeat) + 20);
        set(host, RytmKick, 1);
    };

    SCOPED_TRACE("relocated from beat 3.6 to 10.3, then to 6");
    expectSameAtEveryBlockSize(
        [&](int block) {
            TimedHost host(block);
            pressOnBeatOne(host);
            host.play(static_cast<int>(2.6 * samplesPerBeat));
            host.transport->position = 10.3;
            host.play(static_cast<int>(2.2 * samplesPerBeat));
            host.transport->position = 6.0;
            host.play(static_cast<int>(1.5 * samplesPerBeat));
            return host.hits();
        },
        {1, 2, 3, 11, 12, 6, 7});

    SCOPED_TRACE("looping from beat 4.3 back to 0.3");
    expectSameAtEveryBlockSize(
        [&](int block) {
            TimedHost host(block);
            host.loop = TimedHost::Loop{0.3, 4.3};
            pressOnBeatOne(host);
            host.play(static_cast<int>(7.8 * samplesPerBeat));
            return host.hits();
        },
        {1, 2, 3, 4, 1, 2, 3, 4});
}

/// Trans gates the input on its grid, which in the coarsest zone plays open for half a beat, then shut, and opens
/// again a tick early, on the last tick of the beat. After a start the gate is where that figure has got to.
TEST(Timing, TransGatesOnTheHostsBeatsFromAStart) {
    const auto isOpenAt = [](double beat) {
        const double inBeat = beat - std::floor(beat);
        return inBeat < 0.5 || inBeat >= 1.0 - 1.0 / 32;
    };
    const auto nearAnEdge = [](double beat) {
        const double inBeat = beat - std::floor(beat);
        for (const double edge : {0.0, 0.5, 1.0 - 1.0 / 32, 1.0})
            if (std::abs(inBeat - edge) < 0.012)  // a frame, and the gate's ramp of 160 samples
                return true;
        return false;
    };
    for (const double from : {4.3, 4.8, 6.1, 0.0})
        for (const int block : blockSizes) {
            SCOPED_TRACE(testing::Message() << "from beat " << from << " in blocks of " << block);
            TimedHost host(block);
            set(host, RytmKnobRot, 50);
            set(host, RytmTrans, 1);
            host.play(40000, steady(0.5f, 40000));
            host.output.clear();
            host.timeline.clear();
            host.startAt(from);
            const int length = static_cast<int>(2.5 * samplesPerBeat);
            host.play(length, steady(0.5f, length));

            for (double beat = from + 0.012; beat < from + 2.4; beat += 0.01) {
                if (nearAnEdge(beat))
                    continue;
                ASSERT_NEAR(host.heardAt(static_cast<int>(std::lround((beat - from) * samplesPerBeat))),
                            isOpenAt(beat) ? 0.5 : 0.0, 1e-4)
                    << "at beat " << beat;
            }
        }
}

/// Where in `recording` the input was that `heard` repeats, or -1.
int foundAt(const Signal& recording, SignalView heard) {
    const auto found = std::ranges::search(recording, heard);
    return found.empty() ? -1 : static_cast<int>(found.begin() - recording.begin());
}

/// From every start on, Roll repeats only what came in after it: it records afresh as the host starts, plays that
/// through as it comes, and from each point of its grid on repeats it from the top. Before the start the input is a
/// tone, which must never be heard again; after it, noise.
TEST(Timing, RollRepeatsOnlyWhatCameInAfterAStart) {
    const Chunk savedWithRoll = savedProject({{RytmKnobRot, 50}, {RytmRoll, 1}});
    const struct {
        const char* name;
        std::function<void(TimedHost&)> before;  // the host is stopped at the end
    } histories[] = {
        {"a project reopened with Roll on", [&](TimedHost& host) { host.setChunk(savedWithRoll); }},
        {"Roll pressed while stopped",
         [](TimedHost& host) {
             set(host, RytmKnobRot, 50);
             host.play(30000, sine(1000.0, 0.25f, 30000));
             set(host, RytmRoll, 1);
         }},
        {"Roll on across a stop",
         [](TimedHost& host) {
             set(host, RytmKnobRot, 50);
             host.startAt(0.0);
             host.play(20000, sine(3000.0, 0.25f, 20000));
             set(host, RytmRoll, 1);
             host.play(50000, sine(3000.0, 0.25f, 50000));
             host.transport->playing = false;
         }},
    };
    const Signal noise = whiteNoise(0.25f, static_cast<int>(3 * samplesPerBeat), 7);
    for (const auto& [name, before] : histories)
        for (const double from : {0.0, 4.3})
            for (const int block : {1, 64, 100, 4096}) {
                SCOPED_TRACE(testing::Message()
                             << name << ", then started at beat " << from << " in blocks of " << block);
                TimedHost host(block);
                before(host);
                host.play(40000, sine(1000.0, 0.25f, 40000));
                host.output.clear();
                host.timeline.clear();
                host.startAt(from);
                host.play(std::ssize(noise), noise);
                const auto heard = [&](int from, int length) {
                    return SignalView(host.output).subspan(from + host.latency(), length);
                };

                // The first pass is what comes in.
                const int firstRepeat = static_cast<int>((std::floor(from) + 1 - from) * samplesPerBeat);
                EXPECT_EQ(foundAt(noise, heard(64, firstRepeat - 128)), 64);

                // Each repeat plays the input from the start on. It jumps back with a fade out and in of 160 samples
                // each, in the frame that holds the beat.
                for (int repeat = 0; repeat < 2; ++repeat) {
                    const int beat = firstRepeat + repeat * static_cast<int>(samplesPerBeat);
                    const int recorded = foundAt(noise, heard(beat + 400, 4000));
                    EXPECT_GE(recorded, 240) << "repeat " << repeat;
                    EXPECT_LT(recorded, 240 + 32 + 64) << "repeat " << repeat;
                }
            }
}

/// At other rates the input reaches the engine through the converter's filter, whose taps reach 14 samples before and
/// after the instant that each sample stands for. Roll records from the first frame that none of them reaches from
/// before the start: the heads of its repeats are silent, as the input is after the start, and hold nothing of the
/// tone before it. Thirteen starts see the frames and the converter's phases lie differently against them.
TEST(Timing, RollRecordsNothingFromBeforeAStartAtAnyRate) {
    for (const double rate : {22050.0, 44100.0, 88200.0, 96000.0})
        for (int alignment = 0; alignment < 13; ++alignment) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, start " << alignment);
            TimedHost host(64, rate);
            set(host, RytmKnobRot, 50);
            set(host, RytmRoll, 1);
            const int stopped = 20000 + 11 * alignment;
            host.play(stopped, sine(1000.0, 0.25f, stopped, rate));
            host.output.clear();
            host.timeline.clear();
            host.startAt(0.0);
            host.play(static_cast<int>(3 * host.beatLength));

            for (const int beat : {1, 2}) {
                const auto head =
                    SignalView(host.output)
                        .subspan(static_cast<std::size_t>(beat * host.beatLength - 100 + host.latency()), 2000);
                EXPECT_LT(std::ranges::max(head | std::views::transform([](float x) { return std::abs(x); })), 1e-5f)
                    << "the repeat on beat " << beat;
            }
        }
}

/// What the host hears from that beat of its time line on, lined up as it lines it up.
SignalView heardFrom(const TimedHost& host, double beat) {
    const auto start = std::ranges::find_if(host.timeline, [&](double at) { return at >= beat; });
    return SignalView(host.output).subspan(static_cast<std::size_t>(start - host.timeline.begin() + host.latency()));
}

/// A dropout: at least half a frame of digital silence, where the input was sounding.
constexpr int dropoutLength = 16;  // samples

/// The longest run of digital silence.
int longestSilence(SignalView heard) {
    int longest = 0;
    int run = 0;
    for (const float sample : heard)
        longest = std::max(longest, run = sample == 0.0f ? run + 1 : 0);
    return longest;
}

/// A host that pre-rolls, as Ardour does, says that it plays up to a block before it gives the track its audio, which
/// until then is digital silence. With Roll on as it starts, no repeat begins with a dropout, at any block size or
/// rate, and Roll repeats what came in from where the input began.
TEST(Timing, RollRepeatsNoSilenceOfAHostsPreRoll) {
    const Chunk savedWithRoll = savedProject({{RytmKnobRot, 128}, {RytmRoll, 1}});
    const struct {
        double rate;
        int block;
    } setups[] = {{48000.0, 1},    {48000.0, 64},  {48000.0, 256},  {48000.0, 1024},
                  {48000.0, 8192}, {22050.0, 256}, {44100.0, 1024}, {96000.0, 8192}};
    for (const auto& [rate, block] : setups)
        for (const double from : {0.0, 2.5, 4.0}) {
            SCOPED_TRACE(testing::Message() << "from beat " << from << " in blocks of " << block << " at " << rate);
            TimedHost host(block, rate);
            host.setChunk(savedWithRoll);
            host.play(static_cast<int>(rate / 4));
            const int length = static_cast<int>(3 * host.beatLength);
            const Signal take = whiteNoise(0.25f, length, 3);
            host.preRollAt(from, length, take);

            EXPECT_LT(longestSilence(heardFrom(host, from)), dropoutLength);
            // On the 3/4-beat grid, 1.6 beats after the start lies between two repeats of the first beat.
            if (rate == 48000.0) {
                const int found = foundAt(take, heardFrom(host, from + 1.6).first(2000));
                EXPECT_GE(found, 0);
                EXPECT_LT(found, host.beatLength);
            }
        }
}

/// A stop and a start while the plug-in is bypassed are a stop and a start: once it processes again, Roll repeats what
/// came in from then on, never the music from before the stop.
TEST(Timing, RollRecordsAfreshAfterAStartWhileBypassed) {
    for (const int block : {64, 4096}) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        TimedHost host(block);
        set(host, RytmKnobRot, 50);
        host.startAt(0.0);
        host.play(20000, sine(3000.0, 0.25f, 20000));
        set(host, RytmRoll, 1);
        host.play(50000, sine(3000.0, 0.25f, 50000));
        host.setBypassed(true);
        host.transport->playing = false;
        host.play(10000, sine(3000.0, 0.25f, 10000));
        host.startAt(4.0);
        const Signal noise = whiteNoise(0.25f, static_cast<int>(3 * samplesPerBeat), 3);
        const int bypassedFor = 10000;
        host.play(bypassedFor, noise);
        host.setBypassed(false);
        host.output.clear();
        host.timeline.clear();
        host.play(std::ssize(noise) - bypassedFor, Signal(noise.begin() + bypassedFor, noise.end()));

        // From beat 5 on, which comes 14000 samples after the bypass ends, each beat repeats the start of the take.
        for (int repeat = 0; repeat < 2; ++repeat) {
            const int beat = 14000 + repeat * static_cast<int>(samplesPerBeat);
            const int recorded = foundAt(noise, SignalView(host.output).subspan(beat + 400 + host.latency(), 4000));
            EXPECT_GE(recorded, bypassedFor) << "repeat " << repeat;
            EXPECT_LT(recorded, bypassedFor + 400) << "repeat " << repeat;
        }
    }
}

/// A kick recorded on beat 1 of a loop of four beats, in the very block that switches the overdub on, plays on every
/// pass, on beats 1, 5, 9 ... of the host's time line, wherever the host moves to or starts from.
TEST(Timing, AnOverdubLoopKeepsItsPlaceOnTheHostsTimeLine) {
    expectSameAtEveryBlockSize(
        [](int block) {
            TimedHost host(block);
            setShortDrums(host);
            set(host, RytmKnobRot, 50);
            host.startAt(0.0);
            host.play(static_cast<int>(samplesPerBeat) + 20);
            set(host, Overdub, 1);
            set(host, RytmKick, 1);
            host.play(static_cast<int>(samplesPerBeat / 8));
            set(host, RytmKick, 0);
            host.play(static_cast<int>(5.875 * samplesPerBeat) - 20);  // to beat 7
            host.transport->position = 10.0;
            host.play(static_cast<int>(4 * samplesPerBeat));
            host.transport->playing = false;
            host.play(15000);
            host.startAt(0.3);
            host.play(static_cast<int>(5.5 * samplesPerBeat));
            return host.hits();
        },
        {1, 5, 13, 1, 5});
}

/// At the other rates the engine's frames lie differently against the host's samples, and the hits too come where
/// blocks of 4096 have them, within a frame.
TEST(Timing, AtOtherRatesTooTheBlockSizeMovesNoHit) {
    for (const double rate : {44100.0, 96000.0}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz");
        expectSameAtEveryBlockSize(
            [&](int block) {
                TimedHost host(block, rate);
                setShortDrums(host);
                set(host, RytmKnobRot, 200);
                host.play(static_cast<int>(rate));
                set(host, RytmSnare, 1);
                host.play(7777);
                host.output.clear();
                host.timeline.clear();
                host.startAt(4.3);
                host.play(static_cast<int>(2 * host.beatLength));
                host.transport->position = 1.1;
                host.play(static_cast<int>(1.5 * host.beatLength));
                return host.hits();
            },
            {4.5, 5.0, 5.5, 6.0, 1.5, 2.0, 2.5});
    }
}

/// At 120 BPM every half beat falls on the edge of a frame, where the host's rounding, however small, would decide
/// whether the frame before the beat or the one that begins on it strikes: a hair either side, as sums of fractions
/// of a beat have it, or a position given to 1/1920 beat, as some hosts give theirs. Each hit keeps its place against
/// its beat.
TEST(Timing, TheHostsRoundingMovesNoHit) {
    std::minstd_rand random;
    std::uniform_real_distribution<double> hair(-1e-12, 1e-12);
    const struct {
        const char* name;
        std::function<double(double)> rounding;
    } hosts[] = {
        {"a hair either side", [&](double beats) { return beats + hair(random); }},
        {"to 1/1920 beat", [](double beats) { return std::round(beats * 1920) / 1920; }},
    };
    for (const auto& [name, rounding] : hosts)
        for (const int block : {256, 1024}) {
            SCOPED_TRACE(testing::Message() << name << ", in blocks of " << block);
            TimedHost host(block);
            host.rounding = rounding;
            setShortDrums(host);
            set(host, RytmKnobRot, 200);
            host.startAt(0.0);
            host.play(static_cast<int>(samplesPerBeat) + 20);
            set(host, RytmKick, 1);
            host.play(static_cast<int>(12 * samplesPerBeat));

            const std::vector<double> hits = host.hits();
            ASSERT_EQ(hits.size(), 24u);
            const auto [earliest, latest] =
                std::ranges::minmax(hits | std::views::drop(1) | std::views::transform([](double hit) {
                                        return std::remainder(hit, 0.5) * samplesPerBeat;
                                    }));
            EXPECT_LT(latest - earliest, 2.0) << "samples after the half beat";
        }
}

/// A tempo that steps within a block takes the host further, or less far, over it than the block's first tempo does.
/// That is no jump. The plug-in hears of the step only in the next block: a beat that fell after the step strikes where
/// the clock had it at the old tempo, or at the latest in that next block's first frame, and those after it on the
/// host's beats at the new tempo. None is lost, and none is struck twice. Either the host's sample position played on
/// with its blocks, or it moved as if the new tempo had held from the top: the tempos alone tell it.
TEST(Timing, ATempoStepWithinABlockIsNoJump) {
    constexpr int block = 8192, blocksBefore = 6, blocksAfter = 8;
    constexpr double samplesPerMinute = 60 * 48000.0;
    const struct {
        double before, after;  // BPM
        double stepBlockEnds;  // beats; the tempo steps halfway through that block
    } steps[] = {{120, 150, 6.02}, {100, 130, 7.01}, {150, 120, 6.02}, {130, 100, 7.01}};
    for (const auto& [before, after, stepBlockEnds] : steps)
        for (const bool countsSamples : {true, false}) {
            SCOPED_TRACE(testing::Message() << before << " to " << after << " BPM in the block that ends at beat "
                                            << stepBlockEnds << (countsSamples ? ", counting samples" : ""));
            const double stepBlockBegins = stepBlockEnds - block / 2 * (before + after) / samplesPerMinute;
            const double from = stepBlockBegins - blocksBefore * block * before / samplesPerMinute;
            TimedHost host(block, 48000.0, before);
            host.setChunk(savedProject({{RytmKnobRot, 50}, {RytmKick, 1}}));  // on as the host starts
            host.startAt(from);
            if (countsSamples)
                host.transport->samples = 1234567.0;
            host.play((blocksBefore + 1) * block);
            host.transport->position = stepBlockEnds;
            host.transport->tempo = after;
            host.play(blocksAfter * block);

            // Where each beat strikes, in samples from the start.
            constexpr double stepBlock = blocksBefore * block, nextBlock = stepBlock + block;
            std::vector<double> expected;
            for (double beat = std::ceil(from); beat < stepBlockEnds + blocksAfter * block * after / samplesPerMinute;
                 ++beat)
                expected.push_back(beat >= stepBlockEnds
                                       ? nextBlock + (beat - stepBlockEnds) * samplesPerMinute / after
                                       : std::min((beat - from) * samplesPerMinute / before, nextBlock));
            const std::vector<int> onsets = host.onsets();
            ASSERT_EQ(onsets.size(), expected.size()) << testing::PrintToString(onsets);
            for (std::size_t i = 0; i < onsets.size(); ++i)
                EXPECT_TRUE(onsets[i] > expected[i] - 32 && onsets[i] < expected[i] + 160 + 64)
                    << "beat " << std::ceil(from) + i << " at sample " << onsets[i] << ", not " << expected[i];
        }
}

/// A host that pre-rolls a block before it starts, and gives its position rounded to 1/1920 beat, gives it a little
/// astray for where the pre-roll begins, between two ticks, and astray by another amount for each block size. Its
/// sample position is exact, and with it every beat, which falls on the edge of a frame, strikes in the same frame at
/// either block size.
TEST(Timing, ARoundedStartStrikesInTheSameFrameAtEveryBlockSize) {
    const Chunk savedWithKick = savedProject({{RytmKnobRot, 50}, {RytmKick, 1}});
    for (const double from : {0.0, 4.5}) {
        SCOPED_TRACE(testing::Message() << "from beat " << from);
        std::vector<std::vector<double>> hits;
        for (const int block : {256, 1024}) {
            TimedHost host(block);
            host.rounding = [](double beats) { return std::round(beats * 1920) / 1920; };
            host.setChunk(savedWithKick);
            host.play(12000);
            host.preRollAt(from, static_cast<int>(4 * samplesPerBeat));
            hits.push_back(host.hits());
            expectHits(hits.back(), beatsFrom(std::ceil(from), from + 3.9), 120.0);
        }
        ASSERT_EQ(hits[0].size(), hits[1].size());
        for (std::size_t i = 0; i < hits[0].size(); ++i)
            EXPECT_NEAR(hits[0][i], hits[1][i], engineSamples(2)) << "hit " << i;
    }
}

/// While the host stands stopped the rhythm section is muted, and a pad that is on strikes unheard. However long the
/// host stood, in whole frames, and so whether one of those strikes would still ring, a kick that rings for most of a
/// beat strikes in the same frame after a start: only a kick that was heard fades out before the next.
TEST(Timing, HowLongTheHostStoodMovesNoKick) {
    HostRig performer;
    set(performer, RytmKnobRot, 50);
    set(performer, RytmKick, 1);
    const Chunk savedWithKick = performer.chunk();
    std::vector<double> first;
    for (const int stopped : {11264, 19456, 26624, 30720, 37888}) {
        SCOPED_TRACE(testing::Message() << "stopped for " << stopped << " samples");
        TimedHost host(256);
        host.setChunk(savedWithKick);
        host.transport->position = 4.5;
        host.play(stopped);
        host.startAt(4.5);
        host.play(static_cast<int>(3.2 * samplesPerBeat));
        const std::vector<double> hits = host.hits();
        expectHits(hits, {5, 6, 7}, 120.0);
        // Nothing that was heard rang before it, so no fade of 160 samples comes first.
        EXPECT_LT(hits.at(0), 5 + engineSamples(160));
        if (first.empty())
            first = hits;
        ASSERT_EQ(hits.size(), first.size());
        for (std::size_t i = 0; i < hits.size(); ++i)
            EXPECT_NEAR(hits[i], first[i], engineSamples(2)) << "hit " << i;
    }
}

/// Where every change of the host falls on the same sample, each rhythm pad sounds the same, bit for bit, whatever
/// the blocks: through a start while it is on, and a relocation. Only the frames passed through as the plug-in first
/// starts, long before, depend on the blocks.
TEST(Timing, EveryRhythmPadSoundsTheSameAtEveryBlockSize) {
    constexpr int stretch = 4096;  // samples, a multiple of every block size here
    const Signal input = whiteNoise(0.25f, 16 * stretch, 5);
    const auto play = [&](HostParam pad, int knob, int block) {
        TimedHost host(block);
        setShortDrums(host);
        set(host, RytmKnobRot, knob);
        set(host, pad, 1);
        host.play(4 * stretch, input);
        host.startAt(4.3);
        host.play(8 * stretch, input);
        host.transport->position = 9.7;
        host.play(4 * stretch, input);
        return host.output;
    };
    for (const HostParam pad : rhythmPadParams)
        for (const int knob : {130, 200}) {
            SCOPED_TRACE(testing::Message() << specOf(pad).id << " with the knob at " << knob);
            const Signal reference = play(pad, knob, stretch);
            for (const int block : {1, 32, 64, 256, 1024}) {
                Signal output = play(pad, knob, block);
                std::copy_n(reference.begin(), stretch, output.begin());
                const auto differs = std::ranges::mismatch(output, reference).in1 - output.begin();
                EXPECT_EQ(differs, std::ssize(output)) << "blocks of " << block << " differ from this sample on";
            }
        }
}

/// The two ways in which a host starts the plug-in at a position, with the controls on as it starts.
enum class Start {
    exported,   // a new instance, given the project and resumed as the transport plays
    afterStop,  // the controls set while the transport is stopped, then the transport starts
};

const char* nameOf(Start way) {
    return way == Start::exported ? "exported" : "started after a stop";
}

struct StartSetup {
    Controls controls;
    double from = 0.0;  // beats
    int blockSize = 4096;
    double tempo = 120.0;
    double rate = 48000.0;
};

/// Samples of a stop that bring the plug-in's frames, at every rate here, to where they lie against the start in an
/// export: a multiple of 147 samples at 44.1 and 22.05 kHz, of 64 at 96 kHz, of 32 at 48 kHz. Strikes are quantised to
/// frames, so that after any other length they may come up to a frame early.
constexpr int stoppedFor = 4 * 9408;

/// A host that has started the plug-in in that way, with nothing kept of what came out before the start. Before a
/// start after a stop it plays `before` to it, or silence, which must never be heard after the start.
std::unique_ptr<TimedHost> startedHost(Start way, const StartSetup& setup, const Signal& before = {}) {
    auto host = std::make_unique<TimedHost>(setup.blockSize, setup.rate, setup.tempo);
    if (way == Start::exported) {
        host->setChunk(savedProject(setup.controls));
        host->startAt(setup.from);
        host->start({.sampleRate = setup.rate, .blockSize = setup.blockSize});
        return host;
    }
    setShortDrums(*host);
    for (const auto& [param, value] : setup.controls)
        set(*host, param, value);
    host->play(stoppedFor, before);
    host->output.clear();
    host->timeline.clear();
    host->startAt(setup.from);
    return host;
}

/// What the host hears from the start on, lined up with its time line.
Signal heardFromStart(Start way, const StartSetup& setup, const Signal& input, const Signal& before) {
    const std::unique_ptr<TimedHost> host = startedHost(way, setup, before);
    host->play(std::ssize(input), input);
    return {host->output.begin() + host->latency(), host->output.end()};
}

/// Where the first difference lies, in samples from the start, or -1.
int firstDifference(const Signal& a, const Signal& b) {
    const auto differs = std::ranges::mismatch(a, b).in1 - a.begin();
    return differs == std::ssize(a) && a.size() == b.size() ? -1 : static_cast<int>(differs);
}

/// The points of a grid laid from beat 0 that lie in [from, until).
std::vector<double> gridFrom(double from, double until, double spacing) {
    std::vector<double> points;
    for (double point = std::ceil(from / spacing - 1e-9) * spacing; point < until - 1e-9; point += spacing)
        points.push_back(point);
    return points;
}

struct Grid {
    int knob;
    double spacing;  // beats
};
constexpr std::array grids{Grid{50, 1.0}, Grid{130, 0.75}, Grid{200, 0.5}, Grid{255, 0.25}};

struct StartPosition {
    double from;
    double tempo = 120.0;
};
constexpr std::array startPositions{StartPosition{0.0}, StartPosition{1.0},       StartPosition{3.75},
                                    StartPosition{4.3}, StartPosition{1.0, 87.0}, StartPosition{3.75, 87.0}};

class EachRhythmPad : public testing::TestWithParam<HostParam> {};

/// A pad that is on as the host starts plays, from the start on, what it plays when the project is exported from there
/// and when the host starts there after a stop, sample for sample, however the two came to it. The input is the same
/// from the start on; before a start after a stop it is other noise.
TEST_P(EachRhythmPad, OnAsTheHostStartsPlaysTheSameInAnExportAndAfterAStop) {
    const HostParam pad = GetParam();
    for (const Grid& grid : grids)
        for (const StartPosition& start : startPositions)
            for (const int block : {1, 64, 4096}) {
                SCOPED_TRACE(testing::Message()
                             << specOf(pad).id << " with the knob at " << grid.knob << ", from beat " << start.from
                             << " at " << start.tempo << " BPM in blocks of " << block);
                const StartSetup setup{{{RytmKnobRot, grid.knob}, {pad, 1}}, start.from, block, start.tempo};
                const int length = static_cast<int>(4 * 48000 * 60 / start.tempo);
                const Signal input = whiteNoise(0.25f, length, 3);
                const Signal exported = heardFromStart(Start::exported, setup, input, {});
                const Signal afterStop =
                    heardFromStart(Start::afterStop, setup, input, whiteNoise(0.25f, stoppedFor, 4));
                EXPECT_EQ(firstDifference(exported, afterStop), -1) << "samples after the start";
                EXPECT_GT(largestDifference(exported, SignalView(input).first(exported.size())), 0.1f)
                    << "the pad changes nothing";
            }
}

INSTANTIATE_TEST_SUITE_P(Timing, EachRhythmPad, testing::ValuesIn(rhythmPadParams),
                         [](const testing::TestParamInfo<HostParam>& info) {
                             return std::string(specOf(info.param).id);
                         });

class EachDrum : public testing::TestWithParam<HostParam> {};

/// A drum that is on as the host starts strikes where it would had the host played from beat 0: on the points of the
/// grid laid from there, and from the start on only. A kick rings on through a quarter beat, and a cymbal through one
/// at 120 BPM, so that their hits there are told apart on the coarser grids only.
TEST_P(EachDrum, OnAsTheHostStartsStrikesOnTheGridLaidFromBeatZero) {
    const HostParam pad = GetParam();
    for (const Grid& grid : grids)
        for (const StartPosition& start : startPositions)
            for (const Start way : {Start::exported, Start::afterStop})
                for (const int block : {1, 64, 4096}) {
                    if (grid.spacing < 0.5 && (pad == RytmKick || (pad == RytmCymbal && start.tempo > 100)))
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << specOf(pad).id << " with the knob at " << grid.knob << ", from beat " << start.from
                                 << " at " << start.tempo << " BPM, " << nameOf(way) << " in blocks of " << block);
                    const std::unique_ptr<TimedHost> host =
                        startedHost(way, {{{RytmKnobRot, grid.knob}, {pad, 1}}, start.from, block, start.tempo});
                    host->play(static_cast<int>(4 * host->beatLength) - 100);
                    expectHits(host->hits(), gridFrom(start.from, start.from + 3.99, grid.spacing), start.tempo);
                }
}

INSTANTIATE_TEST_SUITE_P(Timing, EachDrum, testing::ValuesIn(instrumentPadParams),
                         [](const testing::TestParamInfo<HostParam>& info) {
                             return std::string(specOf(info.param).id);
                         });

/// At the other rates the plug-in's frames lie otherwise against the host's samples; the two ways of starting still
/// sound the same, and the drums strike on the grid laid from beat 0. The filters of the rate conversion ring on with
/// what came in before the start, so here the stopped host plays silence, as hosts do; a conversion that starts with
/// the export settles within 5 ms, and from there on the two differ by no more than its rounding (-80 dB).
TEST(Timing, AtEveryRateAnExportAndAStartAfterAStopSoundTheSame) {
    const struct {
        HostParam pad;
        Grid grid;
        double from;
    } cases[] = {{RytmKick, grids[1], 1.0},
                 {RytmTrans, grids[1], 1.0},
                 {RytmRevDelay, grids[0], 1.0},
                 {RytmOffset, grids[2], 3.75},
                 {RytmTrans, grids[3], 3.75}};
    for (const double rate : {22050.0, 44100.0, 96000.0})
        for (const auto& [pad, grid, from] : cases)
            for (const int block : {1, 64, 8192}) {
                SCOPED_TRACE(testing::Message() << specOf(pad).id << " with the knob at " << grid.knob << ", from beat "
                                                << from << " at " << rate << " Hz in blocks of " << block);
                const StartSetup setup{{{RytmKnobRot, grid.knob}, {pad, 1}}, from, block, 120.0, rate};
                const int length = static_cast<int>(4 * rate / 2);
                const Signal input = whiteNoise(0.25f, length, 3);
                const Signal exported = heardFromStart(Start::exported, setup, input, {});
                const Signal afterStop = heardFromStart(Start::afterStop, setup, input, silence(stoppedFor));
                const int settled = static_cast<int>(rate * 0.005);
                EXPECT_LT(
                    largestDifference(SignalView(exported).subspan(settled), SignalView(afterStop).subspan(settled)),
                    1e-4f);
                if (pad == RytmKick) {
                    const std::unique_ptr<TimedHost> host = startedHost(Start::exported, setup);
                    host->play(static_cast<int>(4 * host->beatLength) - 100);
                    expectHits(host->hits(), gridFrom(from, from + 3.9, grid.spacing), 120.0);
                }
            }
}

/// ADD FX behind a scene effect, on as the host starts, sounds the same either way. Zip's own delay holds what came in
/// before a start after a stop, as a scene effect's tail does, so it hears silence then.
TEST(Timing, AddFxOnAsTheHostStartsSoundsTheSameInAnExportAndAfterAStop) {
    for (const HostParam scene : {ScnHpf, ScnMod, ScnEcho, ScnZip})
        for (const int addFxBeat : {2, 4, 6})  // 1/8, 1/2 and 1 beat
            for (const double from : {0.0, 1.0, 3.75})
                for (const int block : {64, 4096}) {
                    SCOPED_TRACE(testing::Message() << specOf(scene).id << " with AddFxBeat " << addFxBeat
                                                    << ", from beat " << from << " in blocks of " << block);
                    const StartSetup setup{
                        {{ScnKnobRot, 200}, {scene, 1}, {AddFxBeat, addFxBeat}, {AddFxOn, 1}}, from, block};
                    const Signal input = whiteNoise(0.25f, static_cast<int>(6 * samplesPerBeat), 3);
                    const Signal before = scene == ScnZip ? silence(stoppedFor) : whiteNoise(0.25f, stoppedFor, 4);
                    const Signal exported = heardFromStart(Start::exported, setup, input, {});
                    EXPECT_EQ(firstDifference(exported, heardFromStart(Start::afterStop, setup, input, before)), -1)
                        << "samples after the start";

                    // The echoes are there to be heard.
                    StartSetup without = setup;
                    without.controls.back().second = 0;
                    EXPECT_GT(largestDifference(exported, heardFromStart(Start::exported, without, input, {})), 0.05f);
                }
}

/// A pad pressed in the very first block of a start is a press, as one block later: it strikes at once and keeps to
/// the grid from there. In an overdub it is heard as it is recorded.
TEST(Timing, APressInTheFirstBlockOfAStartIsAPress) {
    for (const Start way : {Start::exported, Start::afterStop}) {
        SCOPED_TRACE(nameOf(way));
        expectSameAtEveryBlockSize(
            [&](int block) {
                const std::unique_ptr<TimedHost> host = startedHost(way, {{{RytmKnobRot, 40}}, 7.5, block});
                set(*host, RytmKick, 1);
                host->play(static_cast<int>(2.9 * samplesPerBeat));
                return host->hits();
            },
            {7.5, 8.5, 9.5});
        expectSameAtEveryBlockSize(
            [&](int block) {
                const std::unique_ptr<TimedHost> host =
                    startedHost(way, {{{RytmKnobRot, 50}, {Overdub, 1}}, 3.75, block});
                set(*host, RytmKick, 1);
                host->play(static_cast<int>(samplesPerBeat / 8));
                set(*host, RytmKick, 0);
                host->play(static_cast<int>(8.8 * samplesPerBeat));
                return host->hits();
            },
            {3.75, 7.75, 11.75});
    }
}

}  // namespace
