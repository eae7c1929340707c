/*
 * Replaces JUCE's timer functions with ones that keep a list of timers on a simulated clock. While
 * a clock object lives, starting a timer adds it to the list, and `advance` calls the timers back
 * in the order they fall due. The state is global and has no lock, so clocks must not overlap and
 * the timers belong on one thread.
 */
#include "tests/support/ManualClock.h"

#include "tests/support/JuceEnvironment.h"

#include <algorithm>
#include <vector>

namespace {

struct RunningTimer {
    juce::MultiTimer* owner;
    int id;
    int periodMs;
    int dueMs;
};

bool isManual = false;
int nowMs = 0;
std::vector<RunningTimer> timers;

auto findTimer(const juce::MultiTimer* owner, int id) {
    return std::ranges::find_if(timers, [=](const RunningTimer& each) { return each.owner == owner && each.id == id; });
}

}  // namespace

ManualClock::ManualClock() {
    isManual = true;
}

ManualClock::~ManualClock() {
    isManual = false;
    timers.clear();
}

void ManualClock::advance(int milliseconds) {
    const int endMs = nowMs + milliseconds;
    for (;;) {
        deliverMessages();
        const auto next = std::ranges::min_element(timers, {}, &RunningTimer::dueMs);
        // A timer due exactly at the end still ticks. With a period of 20 started at 0, advancing
        // by 50 ticks at 20 and 40 and leaves 60 for later.
        if (next == timers.end() || next->dueMs > endMs)
            break;
        // The next due time is set before the callback, which may start or stop timers and so
        // invalidate `next`.
        nowMs = std::exchange(next->dueMs, next->dueMs + next->periodMs);
        next->owner->timerCallback(next->id);
    }
    nowMs = endMs;
}

// Declares JUCE's own function as `real<Name>` and begins the definition of the one that is called in its place.
#define REPLACE(Result, Name, symbol, ...)                                                                             \
    Result real##Name(__VA_ARGS__) asm("__real_" symbol);                                                              \
    Result manual##Name(__VA_ARGS__) asm("__wrap_" symbol);                                                            \
    Result manual##Name(__VA_ARGS__)

REPLACE(void, Stop, "_ZN4juce10MultiTimer9stopTimerEi", juce::MultiTimer* owner, int id) {
    if (const auto timer = findTimer(owner, id); timer != timers.end())
        timers.erase(timer);
    // Also reaches a timer that JUCE itself started before the clock was made.
    realStop(owner, id);
}

REPLACE(void, Start, "_ZN4juce10MultiTimer10startTimerEii", juce::MultiTimer* owner, int id, int periodMs) {
    if (!isManual)
        return realStart(owner, id, periodMs);
    // A restart replaces the old entry, so the period counts afresh from now.
    manualStop(owner, id);
    timers.push_back({owner, id, periodMs, nowMs + periodMs});
}

REPLACE(int, Interval, "_ZNK4juce10MultiTimer16getTimerIntervalEi", const juce::MultiTimer* owner, int id) {
    const auto timer = findTimer(owner, id);
    return timer != timers.end() ? timer->periodMs : realInterval(owner, id);
}

REPLACE(bool, IsRunning, "_ZNK4juce10MultiTimer14isTimerRunningEi", const juce::MultiTimer* owner, int id) {
    return findTimer(owner, id) != timers.end() || realIsRunning(owner, id);
}

REPLACE(void, Destroy, "_ZN4juce10MultiTimerD2Ev", juce::MultiTimer* owner) {
    // Otherwise `advance` would call an owner that is gone.
    std::erase_if(timers, [=](const RunningTimer& each) { return each.owner == owner; });
    realDestroy(owner);
}
