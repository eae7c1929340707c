// The effects as a host meets them: through the parameters of the built file, on a playing transport. The engine's own
// tests measure each in depth; these show that the controls reach them.

#include "tests/host/Player.h"

#include <gtest/gtest.h>

namespace {

using enum HostParam;
using enum InternalParam;
using Controls = std::vector<std::pair<HostParam, int>>;

constexpr int engineDelay = 32;          // samples
constexpr int beat = milliseconds(500);  // at 120 BPM

// Each call to play() carries on from where the last one left the transport, so the beats of a
// test add up from here: the constructor ends at beat 4, and a rest of one beat leads to beat 5.
class Performer : public HostRig {
public:
    explicit Performer(std::initializer_list<std::pair<InternalParam, int>> settings = {}) {
        for (const auto& [param, value] : settings)
            setChunk(withValue(chunk(), param, value));
        rest(4 * beat);
    }

    void move(const Controls& controls) {
        for (const auto& [param, value] : controls)
            set(*this, param, value);
    }

    Signal play(const Signal& input) { return process(bothChannels(input)).left; }
    Signal rest(int length) { return play(silence(length)); }

    /// Lined up with the input, and of an impulse of 1.
    Signal impulseResponse(int length) {
        // A quarter of full scale goes in and the result is multiplied by 4, which is right as
        // long as the path is linear. The 32 extra samples make up for those cut off, so `length`
        // remain.
        Signal response = play(impulse(0.25f, length + engineDelay));
        response.erase(response.begin(), response.begin() + engineDelay);
        for (float& sample : response)
            sample *= 4.0f;
        return response;
    }
};

/// The gain at 3 kHz of the echo that begins at `position`.
double echoGain(const Signal& response, int position) {
    // An impulse of gain g has a spectrum of magnitude g at any frequency, so the reading is the
    // echo's gain. Starting 8 samples early catches an echo spread around its position, which must
    // therefore be at least 8.
    return std::abs(spectrumAt(slice(response, position - 8, milliseconds(20)), 3000.0));
}

/// The positions, in beats, at which a hit begins after 20 ms of quiet.
std::vector<double> onsets(const Signal& signal) {
    std::vector<double> beats;
    // lastLoud starts a beat before the signal, so a hit at sample 0 counts. The exchange runs for
    // loud samples only and moves lastLoud on each time: a hit's own swings, less than 20 ms
    // apart, count once.
    for (int i = 0, lastLoud = -beat; i < std::ssize(signal); ++i)
        if (std::abs(signal[i]) > 0.1f && i - std::exchange(lastLoud, i) > milliseconds(20))
            beats.push_back(1.0 * i / beat);
    return beats;
}

constexpr std::pair shortKick{RytmKickCustom, 4};
constexpr double shortKickPeak = 0.316227764 * 1.1220185 * 2.0 * 127 / 255;

TEST(RhythmSection, APadSoundsOnTheGridOfEachZone) {
    for (const auto& [knob, spacing] : {std::pair{50, 1.0}, {130, 0.75}, {200, 0.5}, {255, 0.25}}) {
        Performer performer{shortKick};
        performer.move({{RytmKnobRot, knob}, {RytmKick, 1}});
        // From beat 4, this ends a sixteenth before beat 7, so a hit on that beat falls inside the
        // output and not on its edge.
        performer.rest(3 * beat - beat / 16);
        const Signal output = performer.rest(6 * beat);
        const std::vector<double> hits = onsets(output);
        ASSERT_EQ(hits.size(), 6 / spacing) << knob;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_NEAR(hits[i] - hits[0], i * spacing, 0.01);
            // A hit may come up to 0.02 beats, 10 ms, after a quarter-beat line, which leaves room
            // for the engine's delay and the rise to 0.1, but not before it.
            EXPECT_NEAR(std::remainder(hits[i] - 1.0 / 16, 0.25), 0.01, 0.01);
        }
        EXPECT_NEAR(peak(output), shortKickPeak, 0.002);
    }
}

TEST(RhythmSection, EveryDrumTypeSoundsAndEndsByItself) {
    for (int voice = 0; voice < 5; ++voice)
        for (int type = 1; type <= 6; ++type) {
            SCOPED_TRACE(testing::Message() << specOf(drumTypeParams[voice]).id << " " << type);
            Performer performer{{drumTypeParams[voice], type}};
            performer.move({{RytmKnobRot, 50}, {instrumentPadParams[voice], 1}});
            EXPECT_GT(peak(performer.rest(beat + beat / 2)), 0.05f);
            performer.move({{instrumentPadParams[voice], 0}});
            performer.rest(9 * beat);
            // Exactly zero: after nine beats the voice has to have stopped, not just become faint.
            EXPECT_EQ(peak(performer.rest(beat)), 0.0f);
        }
}

TEST(RhythmSection, AnOverdubPlaysOnEveryPassUntilItIsDeleted) {
    for (const int loopBeats : {4, 8}) {
        Performer performer{shortKick, {OverdubBeat, loopBeats == 8}};
        const auto tapKick = [&performer] {
            performer.move({{RytmKick, 1}});
            performer.rest(beat / 8);
            performer.move({{RytmKick, 0}});
            performer.rest(beat - beat / 8);
        };
        performer.move({{RytmKnobRot, 50}, {Overdub, 1}});
        performer.rest(beat);
        tapKick();

        // The tap fell on beat 5 and this begins at beat 6, so a loop of 4 brings it back at 3, 7
        // and 11 beats, and one of 8 at 7, 15 and 23.
        const std::vector<double> hits = onsets(performer.rest(3 * loopBeats * beat));
        ASSERT_EQ(hits.size(), 3u);
        for (int pass = 0; pass < 3; ++pass)
            EXPECT_NEAR(hits[pass], (pass + 1) * loopBeats - 1, 0.02);

        // With Overdub at 5, a tap on the pad deletes what it recorded. Back at 1, one silent loop
        // is proof enough, since a hit left over would come once in each pass.
        performer.move({{Overdub, 5}});
        performer.rest(beat / 4);
        tapKick();
        performer.move({{Overdub, 1}});
        EXPECT_EQ(peak(performer.rest(loopBeats * beat)), 0.0f);
    }
}

TEST(RhythmSection, RollLoopsItsFirstHalfBeat) {
    Performer performer;
    performer.move({{RytmKnobRot, 200}});
    performer.rest(beat);
    performer.move({{RytmRoll, 1}});
    const Signal input = whiteNoise(0.5f, 4 * beat);
    const Signal output = performer.play(input);

    // The second and the eighth half beat. The stretch looked for, samples 4000 to 7999 of the
    // first 12000, keeps clear of both ends of the loop, and the search allows for the engine's
    // delay.
    const SignalView second = slice(output, beat / 2, beat / 2), last = slice(output, 7 * beat / 2, beat / 2);
    const SignalView recorded = slice(input, 4000, 4000);
    EXPECT_FALSE(std::ranges::search(second, recorded).empty());
    EXPECT_FALSE(std::ranges::search(last, recorded).empty());
}

TEST(RhythmSection, TransGatesInEighthsOfABeat) {
    Performer performer;
    performer.move({{RytmKnobRot, 50}});
    performer.rest(beat);
    performer.move({{RytmTrans, 1}});
    performer.rest(beat);
    const Signal output = performer.play(steady(0.5f, beat));
    // Read in the middle of each eighth, 1500 samples from its edges, so that neither the delay
    // nor the gate's slopes matter.
    for (int eighth = 0; eighth < 8; ++eighth)
        EXPECT_NEAR(output[eighth * beat / 8 + beat / 16], eighth < 4 ? 0.5 : 0.0, 1e-4) << eighth;
}

TEST(Effects, EchoesComeAtTheirTimesAndGains) {
    constexpr double addTap = 0.55 * 0.7079458;
    // A half beat lasts 200 ms at 150 BPM, and 300 ms at InternalBpm 10000, which is 100 BPM. A
    // gain of 0 marks a time at which nothing may sound, such as 250 ms, the half beat at 120 BPM.
    const struct {
        const char* name;
        double tempo;
        Controls controls;
        // Times are cut to whole milliseconds: a tap at 62.5 ms, sample 3000, is listed as 62, and
        // echoGain() looks from sample 2968 to 3927.
        std::vector<std::pair<int, double>> echoes;  // ms and gain
    } cases[] = {
        {"Add",
         120,
         {{RytmKnobRot, 130}, {RytmKnobPush, 255}, {RytmAdd, 1}},
         {{0, 1}, {62, addTap}, {125, addTap}, {187, addTap}, {250, addTap}, {312, addTap}, {375, addTap}, {437, 0}}},
        {"Echo", 120, {{ScnKnobRot, 255}, {ScnEcho, 1}}, {{0, 1}, {250, 0}, {500, 0.7}, {1000, 0.49}}},
        {"Echo at the host's tempo", 150, {{ScnKnobRot, 155}, {ScnEcho, 1}}, {{200, 0.7}, {250, 0}, {400, 0.49}}},
        {"Echo at its own tempo",
         150,
         {{Auto, 0}, {InternalBpm, 10000}, {ScnKnobRot, 155}, {ScnEcho, 1}},
         {{200, 0}, {300, 0.7}}},
        {"AddFx",
         120,
         {{ScnKnobRot, 255}, {ScnEcho, 1}, {AddFxBeat, 5}, {AddFxOn, 1}},
         {{0, 1}, {375, 0.7}, {500, 0}, {750, 0.49}}},
    };
    for (const auto& each : cases) {
        Performer performer;
        performer.transport->tempo = each.tempo;
        performer.rest(64);
        performer.move(each.controls);
        performer.rest(4 * beat);
        const Signal response = performer.impulseResponse(3 * beat);
        // The dry impulse is read directly, since echoGain() would start before the response does.
        for (const auto& [ms, gain] : each.echoes)
            EXPECT_NEAR(ms == 0 ? response[0] : echoGain(response, milliseconds(ms)), gain, 0.005) << each.name << ms;
    }
}

/// One knob position of an effect, settled.
std::complex<double> transferOf(HostParam pad, int knob, double frequency) {
    Performer performer;
    performer.move({{ScnKnobRot, knob}, {pad, 1}});
    performer.rest(beat);
    return spectrumAt(performer.impulseResponse(beat), frequency);
}

TEST(SceneSection, TheFiltersAndTheFlangerMatchTheirTransferFunctions) {
    using namespace std::complex_literals;
    for (const double frequency : {100.0, 1000.0, 9000.0}) {
        const std::complex z = std::polar(1.0, 2.0 * std::numbers::pi * frequency / testRate);
        // The frequency relative to a cutoff, as a digital filter made by the bilinear transform
        // sees it: i at the cutoff itself.
        const auto warped = [&](double cutoff) {
            return 1i * std::tan(std::numbers::pi * frequency / testRate) /
                   std::tan(std::numbers::pi * cutoff / testRate);
        };
        const auto butterworth = [](std::complex<double> s) { return 1.0 / (s * s + std::numbers::sqrt2 * s + 1.0); };

        // Half way round, each filter feeds back through a first-order filter of the other kind.
        const std::complex low = warped(23500.0 * std::pow(0.978324413, 125));
        // The cutoff comes to about 1519 Hz. The output returns one sample late (the division by
        // z), 1.4 times as strong and through a first-order high-pass, which gives the
        // denominator.
        const std::complex lowPass = butterworth(low) / (1.0 - 1.4 * butterworth(low) * low / (low + 1.0) / z);
        EXPECT_LT(std::abs(transferOf(ScnLpf, 129, frequency) / lowPass - 1.0), 0.01) << frequency;

        // The inverse swaps low for high, so the same formulas give a high-pass here, at about 767
        // Hz, with a low-pass in its feedback.
        const std::complex high = 1.0 / warped(60.0 * std::pow(1.02059162, 125));
        const std::complex highPass =
            butterworth(high) / (1.0 - 1.29982901 * butterworth(high) * high / (high + 1.0) / z);
        EXPECT_LT(std::abs(transferOf(ScnHpf, 129, frequency) / highPass - 1.0), 0.01) << frequency;

        // A delay of 125 samples, mixed with the dry sound at 0.7 each. Its feedback of 0.678
        // takes one sample more, so the echoes come at 125, 251 and 377 samples.
        const std::complex delay = std::pow(z, -125);
        EXPECT_LT(std::abs(transferOf(ScnMod, 129, frequency) - 0.7 - 0.7 * delay / (1.0 - 0.678 * delay / z)), 0.01);
    }
}

TEST(SceneSection, TheReverbRingsOnAtItsDecayRateUntilAReleaseEnds) {
    Performer performer;
    performer.move({{ScnKnobRot, 128}, {ScnReverbDown, 1}});
    performer.play(whiteNoise(0.3f, 2 * beat));
    performer.move({{ScnReverbDown, 0}});
    const Signal tail = performer.rest(9 * beat);
    // The two stretches begin six beats apart, which is 3 s. A fall of 26.3 dB in that time makes
    // 180 / 26.3 = 6.84 s for 60 dB.
    const double fallInThreeSeconds = decibels(rms(slice(tail, beat, 2 * beat)) / rms(slice(tail, 7 * beat, 2 * beat)));
    EXPECT_NEAR(3.0 * 60.0 / fallInThreeSeconds, 6.84, 0.15);

    performer.move({{RlsOn, 1}});
    performer.rest(beat / 4);
    performer.move({{RlsOn, 0}});
    performer.rest(milliseconds(20));
    EXPECT_EQ(peak(performer.rest(beat)), 0.0f);
}

TEST(SceneSection, ZipAndTheSpiralsShiftThePitch) {
    // Zip splices every few tens of milliseconds, which blurs its line. A push of 3 bends a Spiral without the LFO.
    const struct {
        HostParam pad;
        int type, knob, push;
        double pitch, ratio, blur;
    } cases[] = {{ScnZip, 1, 133, 0, 500.0, 1.0 - (133 * 130 - 910) / 32736.0, 25.0},
                 {ScnZip, 2, 255, 0, 500.0, 2.0, 25.0},
                 {ScnSpiralDown, 1, 255, 3, 4000.0, 1.0 - 0.75 * 3 / 255, 2.0},
                 {ScnSpiralUp, 1, 255, 3, 4000.0, 1.0 + 0.433489472 * 3 / 255, 2.0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(specOf(each.pad).id);
        Performer performer{{sceneTypeParams[scenePadParams.indexOf(each.pad)], each.type}};
        performer.move({{ScnKnobRot, each.knob}, {ScnKnobPush, each.push}, {each.pad, 1}});
        // Played and dropped so that the effect settles. Both pitches fit a beat in whole periods,
        // so the sine runs on unbroken into the next call.
        performer.play(sine(each.pitch, 0.3f, beat));
        const Signal output = performer.play(sine(each.pitch, 0.3f, beat));

        const double expected = each.pitch * each.ratio;
        // Six times the blur leaves the input's own pitch out of the search: 12 Hz against a shift
        // of 20 Hz for ScnSpiralUp.
        const double found = strongestFrequency(output, expected - 6 * each.blur, expected + 6 * each.blur, 0.5);
        EXPECT_NEAR(found, expected, each.blur);
        EXPECT_GT(amplitudeAt(output, found), 0.03);
    }
}

TEST(ReleaseSection, EachEndingDiesAwayAndLettingGoBringsTheDrySignalBack) {
    const Signal input = sine(1000.0, 0.5f, 2 * beat);
    for (const int effect : {1, 2, 3}) {
        SCOPED_TRACE(effect);
        Performer performer;
        performer.move({{RlsFxSelect, effect}});
        performer.play(input);
        performer.move({{RlsOn, 1}});
        const Signal held = performer.play(sine(1000.0, 0.5f, 3 * beat));
        EXPECT_GT(rms(slice(held, beat / 8, beat / 4)), 0.1);
        // The window lies in the fifth half beat, after four repeats at 0.7 each: 0.5 × 0.2401 =
        // 0.12.
        if (effect == 2)  // half a beat, again and again
            EXPECT_NEAR(peak(slice(held, 2 * beat + beat / 8, beat / 4)), 0.5 * std::pow(0.7, 4), 1e-3);
        else
            EXPECT_EQ(peak(slice(held, 2 * beat + beat / 4, beat / 2)), 0.0f);

        performer.move({{RlsOn, 0}});
        // The first 480 samples, 10 ms, are left for the way back to the dry signal; after them
        // the output must equal the input exactly.
        EXPECT_EQ(largestDifference(slice(performer.play(input), 480 + engineDelay, beat), slice(input, 480, beat)),
                  0.0f);
    }
}

}  // namespace
