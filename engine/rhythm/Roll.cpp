/*
 * Plays a stutter over the input: each frame is recorded from the history into a buffer, and later
 * in the same call a frame is read back, faded and mixed in. Commands that move a position or stop
 * the loop first close the fade; play notices the silence and has splice carry the command out, so
 * the jump falls in silence. Recording goes on even while the roll is not heard.
 */
#include "engine/rhythm/Roll.h"

#include "engine/dsp/Laws.h"

#include <utility>

namespace {

void beginCapture(Roll& roll, const StereoRing& history) {
    roll.fresh = true;
    roll.writePos = roll.readPos = 0;
    // The write position is already past this frame, so one frame less is its first sample; an
    // offset of 0 ms captures from the current frame on.
    roll.capturePos = history.writePosition() - frameSize - roll.captureOffsetMs * samplesPerMs;
}

void jumpToLoopStart(Roll& roll) {
    roll.readPos = roll.loopOffsetMs * samplesPerMs;
}

void start(Roll& roll, const Commands& commands, const StereoRing& history) {
    roll.startPending = false;
    roll.state = RollCommand::none;
    roll.fade = {};
    roll.captureOffsetMs = commands.rollCaptureOffsetMs;
    roll.loopOffsetMs = commands.rollLoopOffsetMs;
    beginCapture(roll, history);
    jumpToLoopStart(roll);
}

/// Does what had to wait for silence.
void splice(Roll& roll, const StereoRing& history) {
    if (roll.state == RollCommand::recapture)
        beginCapture(roll, history);
    else if (roll.state == RollCommand::jumpToLoopStart)
        jumpToLoopStart(roll);
    // After a stop the fade must stay shut; it would otherwise reopen by itself on reaching
    // silence.
    roll.fade.opening = roll.state != RollCommand::stop;
}

void takeCommand(Roll& roll, const Commands& commands, const StereoRing& history) {
    switch (commands.rollCommand) {
    case RollCommand::recapture:
        roll.captureOffsetMs = commands.rollCaptureOffsetMs;
        break;
    case RollCommand::jumpToLoopStart:
        roll.loopOffsetMs = commands.rollLoopOffsetMs;
        break;
    case RollCommand::fadeIn:
    case RollCommand::stop:
        break;
    default:
        return;
    }

    roll.state = commands.rollCommand;
    roll.fade.opening = roll.state == RollCommand::fadeIn;
    // A fade that is already silent may be parked, and play would then not come to splice.
    if (roll.fade.isSilent())
        splice(roll, history);
}

/// The loop rises early and the input falls late: halfway, both are at 0.75.
void followWetLevel(Roll& roll, int level) {
    if (roll.fresh) {
        roll.mix = {};
        roll.lastLevel = 0;
    } else if (std::exchange(roll.lastLevel, level) != level) {
        const float share = static_cast<float>(level) * (1.0f / knobMax);
        roll.mix.aim(1.0f - power<2>(1.0f - share), 1.0f - power<2>(share));
    }
}

void record(Roll& roll, const StereoRing& history) {
    if (roll.writePos == roll.buffer.length())
        return;
    roll.buffer.write(roll.writePos, history.read(roll.capturePos));
    roll.writePos += frameSize;
    roll.capturePos = history.wrap(roll.capturePos + frameSize);
}

Frame play(Roll& roll, const StereoRing& history) {
    Frame loop = roll.buffer.read(roll.readPos);
    roll.readPos = roll.buffer.wrap(roll.readPos + frameSize);
    if (roll.fade.apply(loop)) {
        // Cleared ahead of splice, because a recapture sets it again for its own first pass.
        roll.fresh = false;
        splice(roll, history);
    }
    return loop;
}

}  // namespace

void runRhythmRoll(Roll& roll, const Commands& commands, const StereoRing& history, bool heard, Frame& frame) {
    if (roll.startPending || commands.rollCommand == RollCommand::start)
        start(roll, commands, history);
    else
        takeCommand(roll, commands, history);
    followWetLevel(roll, commands.rhythmWetLevel);
    // Ahead of play, which reads the frame recorded here when both positions are equal.
    record(roll, history);

    const bool parked = roll.state == RollCommand::stop && roll.fade.isSilent();
    if (heard) {
        roll.mix.apply(parked ? Frame{} : play(roll, history), frame);
        return;
    }
    if (!parked)
        play(roll, history);
    roll.mix.skip();
}
