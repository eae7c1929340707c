#pragma once

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

struct Bench {
    std::filesystem::path pluginFile, yardstickFile;
    bool quick = false;

    /// How often to repeat a measurement.
    int repeats(int inFull) const { return quick ? std::max(inFull / 15, 1) : inFull; }
};

// Each prints one section of the report.
void reportLimits(const Bench&);
void reportSolos(const Bench&);
void reportTails(const Bench&);
void reportSlowestBlocks(const Bench&);
void reportInstances(const Bench&);
void reportEditor(const Bench&);

/// The processor time that the calling thread spends on some work, in seconds; waiting for a core does not count.
template <typename Work>
double cpuSeconds(Work&& work) {
    timespec before, after;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    return static_cast<double>(after.tv_sec - before.tv_sec) +
           1e-9 * static_cast<double>(after.tv_nsec - before.tv_nsec);
}

inline double quantile(std::vector<double> values, double share) {
    const auto chosen = values.begin() + static_cast<int>(share * static_cast<double>(values.size()));
    std::ranges::nth_element(values, chosen);
    return *chosen;
}

inline double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}
