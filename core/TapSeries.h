#pragma once

#include <atomic>
#include <chrono>
#include <optional>

/// Averages the intervals between taps into a tempo.
class TapSeries {
public:
    /// Counts a tap. Gives the tempo in BPM × 100, not yet limited, from the second tap of a series on.
    std::optional<int> tap(std::chrono::microseconds now);

    /// The next tap starts a new series. Any thread may call this.
    void end() { running = false; }

private:
    void addInterval(std::chrono::microseconds);

    std::atomic<bool> running = false;
    std::chrono::microseconds lastTapTime{};
    std::chrono::microseconds tapAverageInterval{};
    int tapCount = 0;  // intervals in the average; 0 after the first tap of a series
};

/// The time on a clock that never steps back.
std::chrono::microseconds getMicroseconds();
