/*
 * Turns the times of taps into a tempo: `tap` measures the gap since the tap before, `addInterval`
 * blends it into a running average or breaks off the series, and `tempoOf` converts the average.
 */
#include "core/TapSeries.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace std::chrono_literals;
using std::chrono::microseconds;

namespace {

constexpr microseconds longestInterval = 1500ms;  // a beat at 40 BPM
constexpr microseconds largestDeviation = 255ms;
constexpr int largestDeviationPerMille = 167;
constexpr int longestAverage = 11;  // intervals; later ones enter a running average with this weight

int tempoOf(microseconds beat) {
    constexpr microseconds resolution = 100us;
    constexpr std::int64_t hundredMinutes = 100min / resolution;
    // 500 ms is 5000 units and gives 12000, or 120 BPM. At least one unit keeps the divisor above
    // zero.
    const std::int64_t units = std::max<std::int64_t>((beat + resolution / 2) / resolution, 1);
    return static_cast<int>((hundredMinutes + units / 2) / units);
}

}  // namespace

std::optional<int> TapSeries::tap(microseconds now) {
    const microseconds interval = now - std::exchange(lastTapTime, now);
    if (!running.exchange(true) || interval >= longestInterval)
        tapCount = 0;
    else
        addInterval(interval);

    return tapCount > 0 ? std::optional(tempoOf(tapAverageInterval)) : std::nullopt;
}

void TapSeries::addInterval(microseconds interval) {
    if (tapCount == 0) {
        tapAverageInterval = interval;
        // A zero interval is not counted, because the average is a divisor below.
        tapCount = interval > 0us ? 1 : 0;
        return;
    }

    const microseconds deviation = std::chrono::abs(interval - tapAverageInterval);
    // Against an average of 500 ms, 590 ms is 180 per mille off, so its tap becomes the first of a
    // new series; 580 ms is 160 off and moves the average to 540 ms.
    if (deviation > largestDeviation || deviation * 1000 / tapAverageInterval > largestDeviationPerMille) {
        tapCount = 0;
    } else if (deviation > 0us) {
        tapCount = std::min(tapCount + 1, longestAverage);
        tapAverageInterval += (interval - tapAverageInterval) / tapCount;
    }
}

microseconds getMicroseconds() {
    return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}
