/*
 * Synthesises a stereo piece by adding decaying plucked notes to a silent buffer. groove() walks
 * over steps of a quarter beat, takes the harmony of the current bar and adds a bass note or a
 * chord wherever the step pattern has an x. The result depends on the arguments alone, so
 * renderings of the same length can be compared sample by sample.
 */
#include "tools/Groove.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

// 60 / 120 / 4 = 0.125 seconds.
constexpr double secondsPerStep = 60.0 / grooveTempo / 4.0;
constexpr int stepsPerBar = 16;
constexpr std::string_view bassSteps = "x.x...x...x...x.";
constexpr std::string_view chordSteps = "x..x..x...x..x..";

/// MIDI note numbers.
struct Harmony {
    int bass;
    std::array<int, 4> chord;
};

constexpr std::array<Harmony, 4> bars = {{
    {33, {57, 60, 64, 67}},
    {29, {57, 60, 64, 65}},
    {38, {57, 60, 62, 65}},
    {28, {55, 59, 62, 64}},
}};

struct Pluck {
    int note;
    double level;
    double decaySeconds;
    double pan;  // 0 left .. 1 right
};

/// A sawtooth whose higher partials die away sooner.
double pluckAt(const Pluck& pluck, double frequency, double seconds) {
    // The highest note, 67, is 392 Hz, so its 16th partial lies at 6272 Hz, well below half of
    // 44100 Hz, and does not alias.
    constexpr int partials = 16;
    constexpr double attackSeconds = 0.003;
    // Falls from 1 to 0.78 after one decay time. Partial n is weighted with its power n - 1, so
    // high partials fade faster.
    const double brightness = std::exp(-0.25 * seconds / pluck.decaySeconds);
    double sum = 0.0, weight = 1.0;
    for (int partial = 1; partial <= partials; ++partial, weight *= brightness)
        sum += weight / partial * std::sin(2.0 * std::numbers::pi * frequency * partial * seconds);
    return pluck.level * std::min(seconds / attackSeconds, 1.0) * std::exp(-seconds / pluck.decaySeconds) * sum;
}

void addPluck(Audio& audio, double sampleRate, int step, const Pluck& pluck) {
    // Note 33 gives 440 * 2^(-36 / 12) = 55 Hz.
    const double frequency = 440.0 * std::exp2((pluck.note - 69) / 12.0);
    const int start = static_cast<int>(step * secondsPerStep * sampleRate);
    // After seven decay times the level is down to about a thousandth, so the cut is hardly heard.
    // Notes near the end stop with the buffer.
    const int end = std::min(start + static_cast<int>(7.0 * pluck.decaySeconds * sampleRate), audio.length());
    for (int i = start; i < end; ++i) {
        const double sample = pluckAt(pluck, frequency, (i - start) / sampleRate);
        audio.left[i] += static_cast<float>(sample * (1.0 - pluck.pan));
        audio.right[i] += static_cast<float>(sample * pluck.pan);
    }
}

}  // namespace

Audio groove(double sampleRate, double beats) {
    const std::vector<float> silence(std::lround(beats * 60.0 / grooveTempo * sampleRate));
    Audio audio{silence, silence};
    for (int step = 0; step < 4 * beats; ++step) {
        // Step 70 is in bar 4, which wraps round to the first harmony.
        const Harmony& harmony = bars[step / stepsPerBar % bars.size()];
        if (bassSteps[step % stepsPerBar] == 'x')
            addPluck(audio, sampleRate, step, {harmony.bass, 0.3, 0.2, 0.5});
        // The four voices are spread from left to right at 0.2, 0.4, 0.6 and 0.8.
        if (chordSteps[step % stepsPerBar] == 'x')
            for (int voice = 0; const int note : harmony.chord)
                addPluck(audio, sampleRate, step, {note, 0.11, 0.3, 0.2 + 0.2 * voice++});
    }
    return audio;
}
