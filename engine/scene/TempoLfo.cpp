/*
 * Produces a modulation signal locked to the beat by running three generators, for a whole, a half
 * and a quarter beat, and crossfading between them. Steering comes first in a frame: it sets
 * periods, restart requests, weights and depth from the push and the beat pulses. Running then
 * consumes the requests, advances each generator through its phases and sums the weighted values.
 * Pulses start the cycles; a cycle that ends early rests at 0 until the next one.
 */
#include "engine/scene/TempoLfo.h"

#include "engine/dsp/Laws.h"

#include <utility>

namespace {

using Generator = TempoLfo::Generator;
using Mode = TempoLfo::Mode;
using Phase = TempoLfo::Phase;

constexpr std::array<Mode, 3> modeOfGenerator{Mode::beat, Mode::halfBeat, Mode::quarterBeat};
constexpr std::array<float, 3> periodInBeats{1.0f, 0.5f, 0.25f};
// Keeps the slopes finite and positive: half of 10 ms less the edge still leaves about 3.7 ms to
// divide by.
constexpr float shortestPeriodMs = 10.0f;

constexpr int pushForFullDepth = 100;
constexpr int pushForHalfBeat = 155;
constexpr int crossfadeFrames = 75;  // 50 ms

// 64 samples, the same time as `edgeMs`; the two must change together.
constexpr float edgeStep = 1.0f / 64.0f;
constexpr float edgeMs = 1.33333325f;

/// A shape as steps per sample. A shape without a step for `hold` or `recover` skips that phase.
struct Slopes {
    float rise = 0.0f;
    float hold = 0.0f;
    float fall = 0.0f;
    float recover = 0.0f;
};

Slopes slopesOf(LfoShape shape, float periodMs) {
    const auto over = [](float ms) { return 1.0f / (ms * samplesPerMs); };
    const float halfMs = 0.5f * periodMs;

    switch (shape) {
    case LfoShape::bipolarTriangle:
        // A quarter period up, a half down to -1 and an eighth back to 0 make 7/8, so the cycle is
        // normally finished when the next pulse comes.
        return {.rise = 4.0f * over(periodMs), .fall = 4.0f * over(periodMs), .recover = 8.0f * over(periodMs)};
    case LfoShape::decay:
        return {.rise = edgeStep, .fall = over(periodMs - edgeMs)};
    case LfoShape::triangle:
        return {.rise = over(halfMs), .fall = over(halfMs)};
    case LfoShape::swell:
        return {.rise = over(periodMs - edgeMs), .fall = edgeStep};
    case LfoShape::holdAndDecay:
        break;
    }
    return {.rise = edgeStep, .hold = over(halfMs - edgeMs), .fall = over(halfMs)};
}

// The first range also covers the growth of the depth, which is full at 100, well before the half
// beat takes over at 155.
Mode modeOf(int push) {
    if (push < knobDeadZone)
        return Mode::off;
    if (push < pushForHalfBeat)
        return Mode::beat;
    return push < knobMax ? Mode::halfBeat : Mode::quarterBeat;
}

void rewind(Generator& generator) {
    generator.value = 0.0f;
    generator.phase = Phase::rising;
}

void requestRestarts(TempoLfo& lfo, Mode mode, BeatPulses pulse) {
    auto& [beat, halfBeat, quarterBeat] = lfo.generators;

    if (mode != Mode::off) {
        if (pulse.half) {
            lfo.halfBeatCount = (lfo.halfBeatCount + 1) % 2;
            // Every second half-beat pulse restarts the whole-beat generator.
            beat.restart = lfo.halfBeatCount == 0;
        }
    } else if (std::ranges::all_of(lfo.generators, [](const Generator& g) { return g.weight.value < rampStep; })) {
        // Unheard, the generators wait at the last pulse, so that a push begins in time.
        if (pulse.half) {
            // Counting from this pulse, the next one makes 1 and the one after it 0, so the first
            // restart after a push falls a full beat later.
            lfo.halfBeatCount = 0;
            rewind(beat);
            rewind(halfBeat);
        }
        if (pulse.quarter)
            rewind(quarterBeat);
        beat.restart = pulse.half;
    } else {
        // While the weights still fade out, no restarts are requested and the cycles play on.
        return;
    }
    halfBeat.restart = pulse.half;
    quarterBeat.restart = pulse.quarter;
}

void aimWeights(TempoLfo& lfo, Mode mode) {
    const int framesLeft = lfo.generators[0].weight.framesLeft;
    // The first weight speaks for all three, since they are aimed together. Near the end of a
    // crossfade a new one has to wait; `lfo.mode` then keeps its old value, so the change is
    // noticed again in a later frame.
    const bool startsCrossfade = mode != lfo.mode && (framesLeft == 0 || framesLeft > rampFrames);
    if (startsCrossfade)
        lfo.mode = mode;

    for (std::size_t i = 0; i < lfo.generators.size(); ++i) {
        Ramp& weight = lfo.generators[i].weight;
        weight.target = mode == modeOfGenerator[i] ? 1.0f : 0.0f;
        if (startsCrossfade)
            weight.aim(weight.target, crossfadeFrames);
    }
}

Block runCycle(Generator& generator, const Slopes& slopes) {
    const bool bipolar = slopes.recover > 0.0f;
    float value = generator.value;
    Phase phase = generator.phase;
    const auto turn = [&](Phase next, float from) {
        phase = next;
        value = from;
    };

    Block values;
    for (float& each : values) {
        if (phase == Phase::falling) {
            value -= slopes.fall;
            if (!bipolar && value < 0.0f)
                turn(Phase::finished, 0.0f);
            else if (value < -1.0f)
                turn(Phase::recovering, -2.0f - value);
        } else if (phase == Phase::rising) {
            if ((value += slopes.rise) > 1.0f) {
                generator.hold = value;
                turn(slopes.hold > 0.0f ? Phase::holding : Phase::falling, 2.0f - value);
            }
        } else if (phase == Phase::holding) {
            // `hold` is a timer that runs from the overshoot just above 1 to 2, while the output
            // stays at 1.
            turn((generator.hold += slopes.hold) > 2.0f ? Phase::falling : Phase::holding, 1.0f);
        } else if (phase == Phase::recovering) {
            if ((value += slopes.recover) > 0.0f)
                turn(Phase::finished, 0.0f);
        }
        each = value;
    }
    generator.value = value;
    generator.phase = phase;
    return values;
}

Block runGenerator(Generator& generator, LfoShape shape) {
    // A cycle that is cut short takes a frame to return to 0.
    if (std::exchange(generator.restart, false) && std::exchange(generator.phase, Phase::rising) != Phase::finished)
        return stepThroughFrame(generator.value, -generator.value / frameSize);
    // Reached directly when a finished cycle restarts: its value is already 0, so the rise begins
    // without the extra frame.
    return runCycle(generator, slopesOf(shape, generator.periodMs));
}

}  // namespace

void resetTempoLfo(TempoLfo& lfo) {
    // The period survives the reset; value, phase, restart request and weight go back to their
    // defaults.
    for (Generator& generator : lfo.generators)
        generator = {generator.periodMs};
    lfo.mode = Mode::off;
}

void steerTempoLfo(TempoLfo& lfo, const Commands& commands) {
    const auto beatMs = static_cast<float>(commands.beatPeriodMs);
    for (std::size_t i = 0; i < lfo.generators.size(); ++i)
        lfo.generators[i].periodMs = std::max(beatMs * periodInBeats[i], shortestPeriodMs);

    const int push = commands.sceneKnobPush;
    requestRestarts(lfo, modeOf(push), commands.pulse);
    aimWeights(lfo, modeOf(push));
    lfo.depth = push < pushForFullDepth ? static_cast<float>(push) * 0.01f : 1.0f;
}

Block runTempoLfo(TempoLfo& lfo, LfoShape shape) {
    Block sum{};
    for (Generator& generator : lfo.generators) {
        // Runs even for a generator that is not heard, so that it is in step with the beat when
        // its weight rises.
        const Block values = runGenerator(generator, shape);
        if (generator.weight.restsAt(0.0f)) {
            // aimWeights reads the first weight's `framesLeft` whichever generator is heard, so a
            // skipped weight must end its frame too.
            generator.weight.endFrame();
            continue;
        }
        const Block weights = generator.weight.run();
        for (int i = 0; i < frameSize; ++i)
            sum[i] += values[i] * lfo.depth * weights[i];
    }
    return sum;
}
