/*
 * Measures how much processor time hosted plug-ins spend on audio, and prints it beside a limit
 * where one applies. Each report builds and starts its own players, gives the plug-in under test a
 * patch, then times takes of noise and reduces them to medians or a high quantile. The number of
 * repeats comes from `Bench`, so a quick run takes the same path with fewer of them. A figure over
 * its limit prints OVER, but nothing is returned or thrown for it.
 */
#include "bench/Bench.h"
#include "tests/support/Signals.h"
#include "tools/Patches.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>

namespace {

constexpr int blockSize = 64;
constexpr double nativeRate = 48000.0, convertedRate = 44100.0;  // Hz
const Patch idlePatch{"idle"};

Audio noise(double rate, double seconds, float level = 0.25f) {
    // Rounds down to whole blocks, because the block loops cut spans of `blockSize` up to the end.
    // A quarter second at 44.1 kHz is 11025 samples, which gives 172 blocks or 11008 samples.
    const int length = static_cast<int>(rate * seconds) / blockSize * blockSize;
    return {whiteNoise(level, length, 1), whiteNoise(level, length, 2)};
}

/// A started instance.
struct Player : HostedPlugin {
    Player(const std::filesystem::path& file, double rate) : HostedPlugin(file) { start({rate, blockSize}); }

    void play(const Patch& patch) { patch.start(*this, noise(setup().sampleRate, 0.6)); }

    void processBlockAt(Audio& audio, int start) {
        processBlock(std::span(audio.left).subspan(start, blockSize), std::span(audio.right).subspan(start, blockSize));
    }

    /// The share of one core that this audio takes.
    double load(Audio audio) {
        // Read before `audio` is moved from below. The parameter is a copy, so callers can pass
        // the same take again.
        const double duration = audio.length() / setup().sampleRate;
        return cpuSeconds([&] { audio = process(std::move(audio)); }) / duration;
    }
};

struct Cost {
    double load, yardstickLoad, ratio;
};

/// The two plug-ins take turns, so that whatever else keeps the machine busy slows both alike.
Cost compareWithYardstick(const Bench& bench, const Patch& patch, double rate, double takeSeconds, int takes) {
    // The yardstick is never given a patch; it runs as `start` leaves it.
    Player plugin(bench.pluginFile, rate), yardstick(bench.yardstickFile, rate);
    const Audio take = noise(rate, takeSeconds);
    std::vector<double> loads, yardstickLoads, ratios;
    for (int i = 0; i < bench.repeats(takes); ++i) {
        // Started again for each take, outside the timed part, so that takes do not continue one
        // another.
        plugin.play(patch);
        loads.push_back(plugin.load(take));
        yardstickLoads.push_back(yardstick.load(take));
        // A ratio for each pair of neighbouring takes. The median of these need not equal the
        // quotient of the two median loads printed beside it.
        ratios.push_back(loads.back() / yardstickLoads.back());
    }
    return {median(loads), median(yardstickLoads), median(ratios)};
}

void printCostHeading(const char* title) {
    std::printf("\n%-32s %10s %10s %7s\n", title, "of a core", "yardstick", "ratio");
}

void printCost(std::string_view name, const Cost& cost) {
    // Leaves the line open: the caller ends it with a verdict or an empty `puts`. The name is
    // copied because a `string_view` need not end in a null.
    std::printf("  %-30s %8.3f %% %8.3f %% %7.3f", std::string(name).c_str(), 100.0 * cost.load,
                100.0 * cost.yardstickLoad, cost.ratio);
}

void printVerdict(double figure, double limit) {
    std::printf("   at most %-4g  %s\n", limit, figure <= limit ? "ok" : "OVER");
}

/// Silence against noise, in the stretch of the tail where that ratio is worst: denormals would come late.
double worstTailRatio(const Bench& bench, const Patch& patch) {
    // In full, 15 × 101 takes of 0.125 s follow the tail for about 189 s. A quick run keeps the
    // 101 takes but only one stretch, about 13 s.
    constexpr int stretches = 15, takesPerStretch = 101;
    constexpr double takeSeconds = 0.125;
    Player sounding(bench.pluginFile, nativeRate), dying(bench.pluginFile, nativeRate);
    const Audio sound = noise(nativeRate, takeSeconds), quiet = noise(nativeRate, takeSeconds, 0.0f);
    // Both instances get the same patch and the same second of noise. After that neither is
    // restarted, so `dying` carries one tail through all the stretches.
    for (Player* player : {&sounding, &dying}) {
        player->play(patch);
        player->process(noise(nativeRate, 1.0));
    }

    double worst = 0.0;
    for (int stretch = 0; stretch < bench.repeats(stretches); ++stretch) {
        std::vector<double> ratios;
        for (int take = 0; take < takesPerStretch; ++take)
            ratios.push_back(dying.load(quiet) / sounding.load(sound));
        // The median discards single disturbed takes within a stretch; the maximum keeps a rise
        // that shows in one stretch only.
        worst = std::max(worst, median(ratios));
    }
    return worst;
}

double residentMegabytes() {
    // Gives freed heap memory back to the system first, so that buffers from earlier work are not
    // counted as resident.
    malloc_trim(0);
    long allPages = 0, residentPages = 0;
    // The first two fields are total and resident size in pages: 25000 resident pages of 4096
    // bytes make 102.4 MB.
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / 1e6;
}

/// Block by block through all instances, as a host goes through its tracks.
double loadPerInstance(const Bench& bench, std::deque<Player>& players, const Patch& patch) {
    const Audio take = noise(nativeRate, 1.0);
    std::vector<double> loads;
    for (int i = 0; i < bench.repeats(7); ++i) {
        for (Player& player : players)
            player.play(patch);
        // Only the first 64 samples serve, as a buffer that each instance overwrites with its
        // output. Hence the fresh copy of the input before every call, which is timed along with
        // it.
        Audio block = take;
        const double seconds = cpuSeconds([&] {
            for (int start = 0; start < take.length(); start += blockSize)
                for (Player& player : players) {
                    std::copy_n(&take.left[start], blockSize, block.left.begin());
                    std::copy_n(&take.right[start], blockSize, block.right.begin());
                    player.processBlockAt(block, 0);
                }
        });
        // Processor time over the take's duration, shared among the players: 3.2 s for one second
        // of audio through 32 players is 0.1 each.
        loads.push_back(seconds * nativeRate / take.length() / static_cast<double>(players.size()));
    }
    return median(loads);
}

}  // namespace

void reportLimits(const Bench& bench) {
    // The limits apply to the ratio with the yardstick, not to the share of a core, so they depend
    // less on the machine.
    const struct {
        const char* name;
        Patch patch;
        double rate, limit;
    } cases[] = {{"idle, 48 kHz", idlePatch, nativeRate, 0.15},
                 {"busy, 48 kHz", busyPatch(), nativeRate, 0.5},
                 {"busy, 44.1 kHz", busyPatch(), convertedRate, 0.7}};

    printCostHeading("Against the yardstick");
    for (const auto& [name, patch, rate, limit] : cases) {
        const Cost cost = compareWithYardstick(bench, patch, rate, 2.0, 31);
        printCost(name, cost);
        printVerdict(cost.ratio, limit);
    }
}

void reportSolos(const Bench& bench) {
    constexpr double takeSeconds = 0.25;  // over before a brake has come to rest
    printCostHeading("Each alone, 48 kHz");
    for (const Patch& patch : soloPatches()) {
        printCost(patch.name, compareWithYardstick(bench, patch, nativeRate, takeSeconds, 31));
        std::puts("");
    }
}

void reportTails(const Bench& bench) {
    std::printf("\n%-54s %7s\n", "A tail dying away, against the same effect on noise", "ratio");
    for (const Patch& patch : soloPatches())
        if (patch.ringsOut) {
            const double ratio = worstTailRatio(bench, patch);
            std::printf("  %-52s %7.3f", std::string(patch.name).c_str(), ratio);
            printVerdict(ratio, 1.1);
        }
}

void reportSlowestBlocks(const Bench& bench) {
    std::printf("\n%-32s %10s %10s %10s %12s\n", "Single blocks, busy", "median", "99.9 %", "deadline", "99.9 % of it");
    for (const double rate : {nativeRate, convertedRate}) {
        Player plugin(bench.pluginFile, rate);
        std::vector<double> microseconds;
        for (int take = 0; take < bench.repeats(30); ++take) {
            plugin.play(busyPatch());
            Audio audio = noise(rate, 2.0);
            for (int start = 0; start < audio.length(); start += blockSize)
                microseconds.push_back(1e6 * cpuSeconds([&] { plugin.processBlockAt(audio, start); }));
        }
        // At 48 kHz a full run times 30 × 1500 blocks, of which about 45 are slower than this
        // figure. The deadline is how long a block lasts: 64 samples take 1333 us at 48 kHz.
        const double slow = quantile(microseconds, 0.999), deadline = 1e6 * blockSize / rate;
        std::printf("  %4.1f kHz %21s %7.1f us %7.1f us %7.0f us %10.1f %%\n", rate / 1000.0, "", median(microseconds),
                    slow, deadline, 100.0 * slow / deadline);
    }
}

void reportInstances(const Bench& bench) {
    constexpr int crowd = 32;
    // The "32" here is plain text and has to follow `crowd`.
    std::printf("\n%-32s %10s %10s\n", "Per instance, 48 kHz", "1", "32");
    double megabytes = 0.0;
    for (const Patch& patch : {idlePatch, busyPatch()}) {
        // A deque builds players in place and does not move the earlier ones as it grows.
        std::deque<Player> players;
        players.emplace_back(bench.pluginFile, nativeRate);
        // Initialised from left to right, so memory is read after the first instance has played,
        // and what it claimed while playing is not charged to the others.
        const double alone = loadPerInstance(bench, players, patch), withOne = residentMegabytes();
        while (players.size() < crowd)
            players.emplace_back(bench.pluginFile, nativeRate);
        const double together = loadPerInstance(bench, players, patch);
        // Spread over the 31 added instances; the larger figure of the two patches is kept. 620 MB
        // more would give 20.0, which still passes.
        megabytes = std::max(megabytes, (residentMegabytes() - withOne) / (crowd - 1));
        std::printf("  %-30s %8.3f %% %8.3f %%\n", std::string(patch.name).c_str(), 100.0 * alone, 100.0 * together);
    }
    std::printf("  %-52s %7.1f", "memory in MB, editor closed", megabytes);
    printVerdict(megabytes, 20.0);
}
