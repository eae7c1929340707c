/*
 * Turns queued key states into masks of the pads that are held, newly pressed or marked by DELETE.
 * `decodeInputs` comes first in a frame: it records the edges and the previous mode, and
 * `updateMasks` reads both to choose how the masks are built. Each queue gives up at most one
 * state a frame, so a press and release queued together show as a press, then a release.
 */
#include "engine/pattern/PadKeys.h"

#include <bit>

namespace {

PadMask highestPad(PadMask pads) {
    return std::bit_floor(pads);
}

void takeOverdubState(PadKeys& keys, int state) {
    keys.deleteHeld = (state & overdubDeleteBit) != 0;
    // A mode of 3 leaves the old one standing, though the DELETE bit still counts.
    if (const int mode = state & ~overdubDeleteBit; mode <= overdubLive)
        keys.overdubMode = static_cast<OverdubMode>(mode);
}

void takePadStates(PadKeys& keys, PatternInputs& inputs) {
    PadMask down = keys.down;
    for (int pad = 0; pad < rhythmPadCount; ++pad)
        if (const std::optional<int> state = inputs.padQueues[pad].pop())
            down = *state == 1 ? down | padBit(pad) : down & ~padBit(pad);

    keys.wentDown = down & ~keys.down;
    keys.wentUp = keys.down & ~down;
    keys.down = down;
}

void playOnePad(PadKeys& keys) {
    keys.deleteMarkMask = 0;
    // Letting go of the higher of two held pads hands the hold to the lower, without a new press.
    keys.holdMask = highestPad(keys.down);
    keys.pressMask = highestPad(keys.wentDown);
}

/// Instruments play together. An effect takes over from the one before it, which does not come back.
void playManyPads(PadKeys& keys) {
    keys.deleteMarkMask &= keys.down | keys.wentUp;
    const PadMask down = keys.down & ~keys.deleteMarkMask;
    const PadMask wentDown = keys.wentDown & ~keys.deleteMarkMask;

    const PadMask newEffect = highestPad(wentDown & allEffectPads);
    // Only the effect in `holdMask` can carry on. With effect pad 1 held and 3 pressed, 3 takes
    // over; once 3 is let go no effect is held, though 1 is still down.
    const PadMask heldEffect = newEffect != 0 ? newEffect : keys.holdMask & down & allEffectPads;
    keys.holdMask = heldEffect | (down & allInstrumentPads);
    keys.pressMask = newEffect | (wentDown & allInstrumentPads);
}

/// Where the mode changes, the pads start afresh: those held from before wait a frame, but a press that came with the
/// change counts, under the new mode.
void takePressesAfresh(PadKeys& keys) {
    keys.deleteMarkMask = 0;
    if (keys.isOverdubbing())
        keys.pressMask = highestPad(keys.wentDown & allEffectPads) | (keys.wentDown & allInstrumentPads);
    else
        keys.pressMask = highestPad(keys.wentDown);
    keys.holdMask = keys.pressMask;
}

}  // namespace

void decodeInputs(PadKeys& keys, PatternInputs& inputs, bool resetRequest) {
    keys.previousOverdubMode = keys.overdubMode;
    if (resetRequest)
        takeOverdubState(keys, overdubOff);
    else if (const std::optional<int> state = inputs.overdubQueue.pop())
        takeOverdubState(keys, *state);
    takePadStates(keys, inputs);
}

PadMask updateMasks(PadKeys& keys, bool resetRequest) {
    const bool startsAfresh = resetRequest || keys.overdubMode != keys.previousOverdubMode;
    if (startsAfresh || keys.deleteHeld)
        keys.holdMask = keys.pressMask = 0;

    if (keys.deleteHeld) {
        // A press that arrives with a mode change is neither marked nor returned.
        const PadMask chosen = startsAfresh ? 0 : keys.wentDown;
        keys.deleteMarkMask |= chosen;
        return chosen;
    }

    if (startsAfresh)
        takePressesAfresh(keys);
    else if (keys.isOverdubbing())
        playManyPads(keys);
    else
        playOnePad(keys);
    return 0;
}
