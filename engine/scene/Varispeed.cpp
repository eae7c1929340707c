#include "engine/scene/Varispeed.h"

namespace {

using Pace = VarispeedRate::Pace;

// In samples.
constexpr int longestLag = 1088;
constexpr int shortestLag = 512;
constexpr int jumpAhead = 512;
constexpr int jumpBack = 1024;

constexpr int fadeFrames = 14;
constexpr float fadeStep = 1.0f / (fadeFrames * frameSize);

/// The rate applies from this many frames before the end of the warm-up, so that the voice fades in at its pitch.
constexpr int warmupFramesAtRate = 8;

constexpr BiquadCoefs outFilterCoefs{0.787803113f, 0.0f, -0.787803113f, -0.420267373f, -0.575606287f};

/// The way of a head through one frame, counted from where it stands. Both heads go the same way.
struct Path {
    std::array<int, frameSize> offset;
    Block phase;    // the share of the neighbouring sample
    int neighbour;  // the next sample or the one before
    int length;
};

Path tracePath(float& phase, VarispeedRate rate) {
    Path path;
    path.neighbour = rate.pace == Pace::faster ? 1 : -1;
    float running = phase;
    int slip = 0;
    for (int i = 0; i < frameSize; ++i) {
        path.offset[i] = i + slip;
        path.phase[i] = running;
        running += rate.deviation;
        if (running >= 1.0f) {
            running -= 1.0f;
            slip += path.neighbour;
        }
    }
    phase = running;
    path.length = frameSize + slip;
    return path;
}

Frame moveHead(int& head, const StereoRing& line, const Path& path) {
    Frame frame;
    for (int i = 0; i < frameSize; ++i) {
        const int position = head + path.offset[i];
        frame[i] = (1.0f - path.phase[i]) * line.at(position) + path.phase[i] * line.at(position + path.neighbour);
    }
    head = line.wrap(head + path.length);
    return frame;
}

Frame moveHeadInRealTime(int& head, const StereoRing& line) {
    const Frame frame = line.read(head);
    head = line.wrap(head + frameSize);
    return frame;
}

/// How far head B is to start from head A, or 0 while A is at a good distance from the writer.
int jumpDue(const VarispeedVoice& voice, const StereoRing& line, Pace pace) {
    const int lag = line.wrap(line.writePosition() - voice.headA - 1) + 1;
    if (pace == Pace::faster)
        return lag < shortestLag ? -jumpBack : 0;
    return lag > longestLag ? jumpAhead : 0;
}

/// Both gains bulge above the straight line, which keeps the power of two unrelated signals nearly steady.
void crossfadeHeads(VarispeedVoice& voice, Frame& fromA, const Frame& fromB) {
    for (int i = 0; i < frameSize; ++i) {
        const float fade = static_cast<float>(voice.fadeCount * frameSize + i) * fadeStep;
        const float bulge = 2.0f * (fade * (1.0f - fade) + 0.5f);
        fromA[i] = fromB[i] * (fade * bulge) + fromA[i] * ((1.0f - fade) * bulge);
    }
    if (++voice.fadeCount == fadeFrames) {
        voice.fadeCount = 0;
        voice.headA = voice.headB;
    }
}

Frame readHeads(VarispeedVoice& voice, const StereoRing& line, Pace pace, auto move) {
    Frame frame = move(voice.headA);
    if (voice.fadeCount == 0) {
        const int jump = jumpDue(voice, line, pace);
        if (jump == 0)
            return frame;
        voice.headB = voice.headA + jump;
    }
    crossfadeHeads(voice, frame, move(voice.headB));
    return frame;
}

Frame readAtRate(VarispeedVoice& voice, const StereoRing& line, VarispeedRate rate) {
    if (rate.pace == Pace::realTime)
        voice.phase = 0.0f;
    if (rate.deviation == 0.0f && voice.phase == 0.0f)
        return readHeads(voice, line, rate.pace, [&](int& head) { return moveHeadInRealTime(head, line); });

    const Path path = tracePath(voice.phase, rate);
    return readHeads(voice, line, rate.pace, [&](int& head) { return moveHead(head, line, path); });
}

}  // namespace

Frame readVarispeedDelay(VarispeedVoice& voice, const StereoRing& line, VarispeedRate rate) {
    Frame frame = readAtRate(voice, line, rate);
    biquadBlock(outFilterCoefs, voice.outFilter, frame);
    return frame;
}

void startPitchShifter(PitchShifter& shifter, std::span<float> memory, int lag, int warmupFrames) {
    shifter = {};
    const std::span<float> line = memory.first(PitchShifter::lineFloats);
    std::ranges::fill(line, 0.0f);  // what another effect left there would ring in the output filter past the warm-up
    shifter.line = StereoRing(line);
    shifter.voice.headA = shifter.line.wrap(-lag);
    shifter.warmup = warmupFrames;
}

Frame shiftPitch(PitchShifter& shifter, const Frame& input, VarispeedRate rate) {
    if (shifter.warmup > warmupFramesAtRate)
        rate.deviation = 0.0f;
    shifter.line.push(input);
    const Frame shifted = readVarispeedDelay(shifter.voice, shifter.line, rate);

    if (shifter.warmup == 0)
        return shifted;
    if (shifter.warmup-- > rampFrames)
        return input;
    return crossfade(input, shifted, shifter.voiceShare.run(rampStep));
}
