#include "engine/pattern/EffectControl.h"

#include <utility>

namespace {

constexpr int fullyWet = 255;

/// Roughly the 64th power, which spreads the top few decibels of a level over the whole range of the mix.
int rollWetLevel(int level) {
    constexpr int squarings = 6;
    for (int i = 0; i < squarings; ++i)
        level = level * level / fullyWet;
    return level;
}

/// The first trigger captures a loop; each later one returns to its start.
void driveRoll(EffectControl& control, RepeatingTrigger& roll, const RhythmGrid& grid) {
    if (!grid.isRunning()) {
        control.wetLevel = 0;
        if (std::exchange(control.rollRunning, false))
            control.rollCommand = RollCommand::stop;
    } else if (std::exchange(roll.trigger, Trigger::none) == Trigger::start) {
        control.wetLevel = rollWetLevel(roll.level);
        control.rollCommand = control.rollRunning ? RollCommand::jumpToLoopStart : RollCommand::recapture;
        control.rollRunning = true;
    }
}

void driveTrans(EffectControl& control, const TransFigure& trans, const RhythmGrid& grid) {
    control.wetLevel = grid.isOff() ? 0 : fullyWet;
    if (!grid.isOff()) {
        const int cut = TransFigure::open - trans.level;
        control.transDepth = TransFigure::open - control.wetScale * cut / RhythmKnob::fullWetScale;
    }
}

}  // namespace

void updateLevel(EffectControl& control, PadTriggers& triggers, const RhythmGrid& grid, const RhythmKnob& knob,
                 bool restartsRoll) {
    const bool roll = triggers.activeFx == RhythmType::roll;
    const bool trans = triggers.activeFx == RhythmType::trans;
    control.rollCommand = roll ? RollCommand::none : RollCommand::stop;
    control.rollRunning = roll && control.rollRunning;
    control.wetScale = roll || trans ? knob.wetScale : RhythmKnob::fullWetScale;
    control.transDepth = 0;

    if (roll)
        driveRoll(control, triggers.roll, grid);
    else if (trans)
        driveTrans(control, triggers.trans, grid);

    // What Roll recorded before the start is not to be heard after it: it starts again, from what comes in now, and
    // plays it dry until the next repeat. The loop is cut off without a fade: a stopped host mutes the rhythm section
    // unless the performer touches it, and its input is then mostly silence.
    if (roll && restartsRoll && grid.isRunning()) {
        control.rollCommand = RollCommand::start;
        control.rollRunning = true;
    }
}
