/*
 * Runs the tempo LFO one audio frame at a time on a simulated beat of 640 ms and compares the
 * samples with levels worked out by hand. The rig raises the beat pulses from its own running
 * position, steers the LFO with them and then renders the frame, so successive runs continue one
 * timeline. The tests check the shapes, the depth and rate that the push sets, and the fade-in
 * after a push.
 */
#include "engine/scene/TempoLfo.h"
#include "tests/support/Signals.h"

#include <gtest/gtest.h>

namespace {

constexpr int beat = 640 * samplesPerMs;  // a quarter of it is a whole number of frames

class LfoRig {
public:
    explicit LfoRig(LfoShape shapeToRun) : shape(shapeToRun) { commands.beatPeriodMs = beat / samplesPerMs; }

    Signal run(int push, int length) {
        commands.sceneKnobPush = push;
        Signal output;
        // The end is fixed from the position before the loop, and the position outlives the call,
        // so the next run carries on at the same point of the beat. A length that is not a whole
        // number of frames is rounded up to one.
        for (const int end = position + length; position < end; position += frameSize) {
            commands.pulse = {.half = position % (beat / 2) == 0, .quarter = position % (beat / 4) == 0};
            steerTempoLfo(lfo, commands);
            const Block block = runTempoLfo(lfo, shape);
            output.insert(output.end(), block.begin(), block.end());
        }
        return output;
    }

    /// One beat, from a restart of all three generators on.
    Signal settledBeat(int push) {
        run(0, frameSize);
        // Fills up the first two beats, so that the beat returned starts at a multiple of every
        // period under test, with the fade-in long over.
        run(push, 2 * beat - frameSize);
        return run(push, beat);
    }

private:
    LfoShape shape;
    TempoLfo lfo;
    Commands commands;
    int position = 0;
};

TEST(TempoLfo, EachShapeRunsThroughItsCornersOncePerBeat) {
    const std::pair<LfoShape, std::array<double, 9>> shapes[]{
        // At 2 ms, then at each eighth of the beat; the last 4 ms before its end.
        {LfoShape::bipolarTriangle, {0.0, 0.5, 1.0, 0.5, 0.0, -0.5, -1.0, 0.0, 0.0}},
        {LfoShape::decay, {1.0, 0.875, 0.75, 0.625, 0.5, 0.375, 0.25, 0.125, 0.0}},
        {LfoShape::triangle, {0.0, 0.25, 0.5, 0.75, 1.0, 0.75, 0.5, 0.25, 0.0}},
        {LfoShape::swell, {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}},
        {LfoShape::holdAndDecay, {1.0, 1.0, 1.0, 1.0, 1.0, 0.75, 0.5, 0.25, 0.0}},
    };
    for (const auto& [shape, levels] : shapes) {
        const Signal output = LfoRig(shape).settledBeat(100);
        // An eighth is 80 ms; the clamp moves the first reading to 2 ms and the last to 636 ms,
        // clear of the restart.
        for (int eighth = 0; eighth <= 8; ++eighth)
            EXPECT_NEAR(output[std::clamp(eighth * beat / 8, milliseconds(2), beat - milliseconds(4))], levels[eighth],
                        0.02)
                << "shape " << static_cast<int>(shape) << ", eighth " << eighth;
        // Compares each sample with its neighbour: a swing from 0 to 1 has to be spread over at
        // least 32 samples.
        EXPECT_LT(largestDifference(slice(output, 0, beat - 1), slice(output, 1, beat - 1)), 0.032f);
    }
}

TEST(TempoLfo, ThePushSetsTheDepthAndThenTheRate) {
    struct Case {
        int push;
        double depth;
        int period;
    };
    for (const auto [push, depth, period] :
         {Case{3, 0.0, beat}, Case{4, 0.04, beat}, Case{154, 1.0, beat}, Case{155, 1.0, beat / 2},
          Case{254, 1.0, beat / 2}, Case{255, 1.0, beat / 4}}) {
        const Signal output = LfoRig(LfoShape::triangle).settledBeat(push);
        for (int start = 0; start < beat; start += period) {
            // The tolerance scales with the depth, so a push of 3 must give exactly zero.
            EXPECT_NEAR(output[start + period / 2], depth, 0.02 * depth) << "push " << push;
            EXPECT_NEAR(output[start + period / 4], depth / 2, 0.02 * depth) << "push " << push;
        }
    }
}

TEST(TempoLfo, APushFadesInOver50MillisecondsOnTheCycleThatBeganAtTheLastHalfBeat) {
    LfoRig rig(LfoShape::holdAndDecay);
    // Stops shortly after the pulse at one and a half beats. The shape holds 1 for the first half
    // of its cycle, so the output shows the fade alone: 0.2 at 10 ms, 0.5 at 25 ms. A cycle
    // counted from the full beat would be decaying by now.
    rig.run(0, 3 * beat / 2 + 10 * frameSize);
    const Signal output = rig.run(100, milliseconds(100));
    for (const int ms : {10, 25, 50, 99})
        EXPECT_NEAR(output[milliseconds(ms) - 1], std::min(ms / 50.0, 1.0), 1e-3);
}

}  // namespace
