/*
 * Models the four scene reverbs as transfer functions from the left input to both outputs and
 * compares them with measured impulse responses. The first types share network, which differs
 * between them in room scale, loop filter and gain; the type 2 pair is built from combs and two
 * feedback tails. expectPaths splits the dry impulse from the wet response before comparing.
 * Further tests cover loading, decay, the glide between room sizes and the ducking by the push.
 */
#include "tests/engine/scene/SceneResponse.h"

namespace {

// The time in which the tail falls by 60 dB, to 0.001 of its level.
constexpr double decaySeconds = 6.838;

/// From the left input to the two outputs.
struct Paths {
    Complex left, right;
};

void expectPaths(const StereoSignal& response, double dry, const std::function<Paths(Complex)>& paths) {
    Signal wetLeft = response.left;
    // The dry signal sits in sample 0 alone. It is taken out there and replaced by 0, which works
    // because the wet paths are delayed and have nothing to say at that point.
    EXPECT_NEAR(std::exchange(wetLeft[0], 0.0f), dry, 1e-6);
    expectResponse(wetLeft, [&](Complex z) { return paths(z).left; });
    expectResponse(response.right, [&](Complex z) { return paths(z).right; });
}

Complex allpass(Complex z, int delay) {
    // Passes all frequencies at the same level on the unit circle, so it spreads the reflections
    // in time without colouring them.
    return (std::pow(z, -delay) - 0.7) / (1.0 - 0.7 * std::pow(z, -delay));
}

/// The five figures of eight and the all-passes, with `loopFilter` wherever one line feeds the other.
Paths network(Complex z, double scale, Complex loopFilter, Complex gain) {
    const auto line = [&](double length) {
        // The delay is cut to whole samples, but the loss follows the exact length: 1145 * 0.3 =
        // 343.5 delays by 343. As the loss goes by time, lines of different lengths decay equally
        // fast.
        return std::pow(z, -std::floor(length * scale)) * std::pow(0.001, length * scale / testRate / decaySeconds);
    };
    Paths sum;
    for (const auto& [a, b] : {std::pair{1060, 1856}, {1916, 1115}, {1145, 1961}, {1992, 1190}, {1032, 1146}}) {
        // The loop in closed form: line a, filter, line b, filter and back to a. The right output
        // is taken after b, so it carries the filter once more.
        const Complex left = line(a) / (1.0 - line(a) * line(b) * loopFilter * loopFilter);
        sum.left += left;
        sum.right += left * loopFilter * line(b);
    }
    return {gain * sum.left * allpass(z, 335) * allpass(z, 1091),
            gain * sum.right * allpass(z, 395) * allpass(z, 1031)};
}

/// The s of the equaliser's sections that are not fully pre-warped.
Complex equaliserS(Complex z, double frequency) {
    // Close to prototypeS at low frequencies, where tan(x) is nearly x. High up the corner lands
    // lower: 17330 Hz ends near 13 kHz.
    return (z - 1.0) / (z + 1.0) / (2.0 * std::numbers::pi * std::tan(frequency / 96000.0));
}

Paths reverbUpAt(Complex z, int knob) {
    const double x = travelOf(knob);
    // The centre of the input's band-pass climbs from 213 Hz at knob 4 to about 4.8 kHz at 255.
    const Complex s = prototypeS(z, 200.0 + 13.1834 * std::pow(1.0235743, knob - 4));
    // Almost 0 near knob 26, where the band is wide open, and 3.0 at 255, where it is narrow.
    const double quality = 0.01 + std::pow(0.0075548 * (knob - 25.736), 2);
    const Complex input =
        0.189 * std::min(4.0 * x, 1.0) * (0.8 * std::pow(x, 4) + 1.0) / (1.0 + quality * (s + 1.0 / s));
    const Complex output = secondOrderLowPass(prototypeS(z, 17330.0)) * secondOrderHighPass(equaliserS(z, 556.695)) *
                           (knob == 255 ? 0.7356621 : 0.84);
    // The room shrinks as the knob rises, from a scale of 3.3 to 0.3.
    return network(z, 3.0 * std::pow(1.0 - x, 4) + 0.3, firstOrderHighPass(prototypeS(z, 25.0)), input * output);
}

Paths reverbDownAt(Complex z, int knob) {
    const double size = 99.0 * travelOf(knob) + 1.0;
    // Climbs to 0.2 at size 55 and stays there. The second term lifts sizes below 17 and reaches 0
    // at 17, so the curve has no step.
    const double gain = 0.2 - 0.2 * std::pow(std::min(size / 55.0, 1.0) - 1.0, 2) +
                        (size < 17.0 ? 0.018 * std::pow((size - 17.0) / 10.0, 2) : 0.0);
    const Complex input = gain * std::min(4.0 * travelOf(knob), 1.0) * 1.3032 / (prototypeS(z, 10000.0) + 1.0) *
                          firstOrderHighPass(prototypeS(z, 80.0));
    const Complex output =
        secondOrderLowPass(equaliserS(z, 17330.0)) * secondOrderHighPass(prototypeS(z, 54.0)) * 0.43144;
    // Opposite to reverbUpAt, the room grows with the knob, from a scale of 0.38 to 2.08. The loop
    // has no filter.
    return network(z, 0.171 * std::pow(0.02306 * size + 1.01, 2) + 0.2, 1.0, input * output);
}

Paths reverbType2At(Complex z, bool isUp, int knob) {
    const auto comb = [z](int delay) { return (1.0 + std::pow(z, -delay)) / (1.0 + 0.8 * std::pow(z, -delay)); };
    const auto tail = [z, isUp](int delay, double feedback) {
        const double damping = isUp ? 0.185616449 : 0.321232885;
        const Complex lowPass = (1.0 - damping) / (1.0 - damping / z);
        return lowPass / (1.0 - feedback * lowPass * std::pow(z, -delay));
    };
    // The right channel passes three combs, the left a fourth one after them.
    const Complex three = isUp ? comb(1196) * comb(1835) * comb(3173) : comb(1331) * comb(2041) * comb(3533);
    const Complex four = three * comb(isUp ? 1641 : 1827);
    // Runs from 0 at knob 4 to 1 at 255, which brings the left feedback of the upward type from
    // 0.255 to 0.934.
    const double rise = 1.0 - std::pow((255 - knob) / 251.0, 2);

    const double sweep = (knob - 4) / 251.0, x = travelOf(knob);
    const double edge = 80.0 * std::pow(3000.0 / 80.0, isUp ? sweep : 1.0 - sweep);
    const double width = isUp && knob < 234 ? 6.0 : 23.0 / 3.0;
    const Complex gain = 0.5 * std::min(4.0 * (knob - 3) / (isUp ? 252 : 251), 1.0) * (isUp ? 1.23070455 : 1.0) *
                         resonantBand(z, edge, edge * width, 0.25 + 0.1 * std::pow(isUp ? x : 1.0 - x, 16));
    // The combs let an impulse through at once. Subtracting 1 removes it, so that nothing wet
    // falls on sample 0, where expectPaths reads the dry level.
    return {gain * (four - 1.0) * tail(9494, 0.255049825 + rise * (isUp ? 0.678916574 : 0.663101077)),
            gain * (three - 1.0) * tail(15110, 0.113656357 + rise * (isUp ? 0.783317268 : 0.759263992))};
}

double dryGoingDown(int knob) {
    // Stays at 1 up to the middle, knob 129, then falls to 0 at 255; knob 150 gives 0.833.
    return std::min(2.0 - 2.0 * travelOf(knob), 1.0);
}

TEST(SceneReverb, AllFourMatchTheirTransferFunctions) {
    for (const int knob : {35, 150, 255}) {
        SCOPED_TRACE(knob);
        const auto responseOf = [knob](SceneType type) {
            SceneEffectRig rig(type, knob);
            std::ranges::fill(rig.engine.memory.sceneEchoRing, 0.5f);  // what another effect left behind
            return rig.impulseResponse(milliseconds(1600));
        };
        expectPaths(responseOf(SceneType::reverbUp), 1.0, [&](Complex z) { return reverbUpAt(z, knob); });
        expectPaths(responseOf(SceneType::reverbDown), dryGoingDown(knob),
                    [&](Complex z) { return reverbDownAt(z, knob); });
        expectPaths(responseOf(SceneType::reverbUpType2), 1.0, [&](Complex z) { return reverbType2At(z, true, knob); });
        expectPaths(responseOf(SceneType::reverbDownType2), dryGoingDown(knob),
                    [&](Complex z) { return reverbType2At(z, false, knob); });
    }
}

TEST(SceneReverb, IsSilentWhileItLoadsThenDecaysBy60DecibelsIn6Point84Seconds) {
    for (const SceneType type : {SceneType::reverbUp, SceneType::reverbDown}) {
        SceneEffectRig rig(type, 120);
        // Loading takes 388 frames, in which the output has to equal the input exactly. The one
        // frame beyond them must already differ.
        const Signal input = whiteNoise(0.2f, 389 * frameSize);
        const Signal output = rig.run(input);
        EXPECT_EQ(largestDifference(slice(output, 0, 388 * frameSize), slice(input, 0, 388 * frameSize)), 0.0f);
        EXPECT_GT(largestDifference(output, input), 0.001f);

        const Signal tail = rig.run(silence(milliseconds(4500)));
        const auto levelAt = [&](double ms) { return decibels(rms(slice(tail, milliseconds(ms), milliseconds(500)))); };
        // Half the decay time has to cost half of the 60 dB, which keeps the tail to 4.5 seconds.
        EXPECT_NEAR(levelAt(500) - levelAt(500 + 6840 / 2), 30.0, 1.0);
    }
}

TEST(SceneReverb, TheRoomGlidesAfterTheKnobOnePositionAtATime) {
    SceneEffectRig rig(SceneType::reverbUp, 147);
    rig.runSilence(400);
    rig.commands.sceneKnobRot = 150;

    int frames = 0;
    // The first frame lets the engine notice the new knob and is not counted. The limit of 1000
    // ends the loop if the glide never arrives.
    for (rig.runSilence(1); rig.engine.scene.common.knobMoving && frames < 1000; rig.runSilence(1))
        ++frames;
    // One term for each of the three positions from 147 to 150.
    EXPECT_EQ(frames, 59 + 58 + 57);
    expectPaths(rig.impulseResponse(milliseconds(800)), 1.0, [](Complex z) { return reverbUpAt(z, 150); });
}

TEST(SceneReverb, AReflectionDuringAGlideComesFromTheDelayOnItsWay) {
    SceneEffectRig rig(SceneType::reverbUp, 4);
    rig.runSilence(400);
    // Has to stay below the shortest delay, 3357 samples at knob 4, so that no reflection has come
    // out before the glide begins.
    constexpr int head = 80 * frameSize;  // that the impulse has on the glide
    rig.run(impulse(0.5f, head));
    rig.commands.sceneKnobRot = 5;
    const Signal response = rig.runSilence(59);

    const auto shortestDelay = [](int knob) { return 1032 * (3.0 * std::pow(1.0 - travelOf(knob), 4) + 0.3); };
    const double shrinkPerSample = (shortestDelay(4) - shortestDelay(5)) / (59 * frameSize);
    const auto first = std::ranges::find_if(response, [](float sample) { return sample != 0.0f; });
    // The reflection is heard at the time t at which head + t equals the shrinking delay,
    // shortestDelay(4) - shrinkPerSample * t. Solved for t, this is the quotient below.
    EXPECT_NEAR(static_cast<double>(first - response.begin()), (shortestDelay(4) - head) / (1.0 + shrinkPerSample),
                1.5);
}

TEST(SceneReverb, ThePushDucksTheTailOnTheBeat) {
    const auto tailWith = [](int push) {
        SceneEffectRig rig(SceneType::reverbUp, 100, 60.0);
        rig.commands.sceneKnobPush = push;
        rig.run(whiteNoise(0.2f, milliseconds(400)));
        return rig.run(silence(milliseconds(600)));
    };
    // Dividing the ducked run by the plain one cancels the decay of the tail and leaves the gain
    // of the push: 0.113 at 150 ms and 0.915 at 550 ms.
    const Signal plain = tailWith(0), ducked = tailWith(halfBeatPush);
    for (const int ms : {150, 350, 550}) {  // a cycle of 500 ms begins after 100
        const int start = milliseconds(ms - 1);
        EXPECT_NEAR(rms(slice(ducked, start, 96)) / rms(slice(plain, start, 96)), 1.0 - decayingLfoAt(ms - 100), 0.003);
    }
}

}  // namespace
