#pragma once

/// While this lives, every `juce::MultiTimer` runs on its time and not on the machine's, however slowly a test runs.
/// The linker sends the timers' calls here; see `ordalix_manual_clock`.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();

    /// Ticks the timers as they fall due, and delivers the waiting messages first and after every tick.
    void advance(int milliseconds);
};
