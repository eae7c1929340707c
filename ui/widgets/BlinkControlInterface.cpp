/*
 * Changes a control's blink state and repaints it only when the state is really a new one.
 */
#include "ui/widgets/BlinkControlInterface.h"

#include "ui/widgets/SetAndRepaint.h"

void BlinkControlInterface::setBlinkPhase(bool lit) {
    if (isBlinking())
        setBlinkState(lit ? BlinkState::lit : BlinkState::dark);
}

void BlinkControlInterface::setBlinkState(BlinkState state) {
    setAndRepaint(owner, blinkState, state);
}
