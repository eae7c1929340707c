/*
 * Reads the command line, picks the sections to run and calls their reports in the order of the
 * table, not of the arguments. Without section names all of them run. Wrong usage returns 2, an
 * exception from a report 1.
 */
#include "bench/Bench.h"

#include <cstdio>
#include <string>

namespace {

using Report = void (*)(const Bench&);

const std::vector<std::pair<std::string, Report>> sections = {
    {"limits", reportLimits},        {"instances", reportInstances}, {"tails", reportTails},
    {"blocks", reportSlowestBlocks}, {"solos", reportSolos},         {"editor", reportEditor},
};

int usage() {
    std::fputs("Usage: ordalix-bench <VST 2.4 file> <yardstick VST 2.4 file> [--quick] [section]...\nSections:",
               stderr);
    for (const auto& [name, report] : sections)
        std::fprintf(stderr, " %s", name.c_str());
    std::fputs("\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    std::vector<std::string> wanted(argv + 3, argv + argc);
    // `erase` both detects the flag and removes it, wherever it stands after the two files, so
    // only section names remain in `wanted`.
    const Bench bench{argv[1], argv[2], std::erase(wanted, "--quick") > 0};

    auto chosen = sections;
    if (!wanted.empty()) {
        std::erase_if(chosen, [&](const auto& section) { return std::ranges::count(wanted, section.first) == 0; });
        // Fewer sections than names means that a name is unknown or was given twice.
        if (chosen.size() != wanted.size())
            return usage();
    }

    try {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::puts("Processor time of the audio thread, on stereo noise in blocks of 64.");
        if (bench.quick)
            std::puts("A quick run: too short for its figures to be trusted.");
        for (const auto& [name, report] : chosen)
            report(bench);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ordalix-bench: %s\n", error.what());
        return 1;
    }
}
