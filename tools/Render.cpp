/*
 * Renders a passage or a tour of the single patches through a plug-in file and writes it as a WAV
 * file. The exit code is 2 for wrong usage, 1 for a failure that arrives as an exception, and 0
 * otherwise.
 */
#include "tools/Performances.h"
#include "tools/WavFile.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() != 3 || (arguments[0] != "passage" && arguments[0] != "tour")) {
        std::cerr << "Usage: ordalix-render passage|tour <VST 2.4 file> <WAV file>\n"
                     "  passage  a short piece of music, played on the plug-in\n"
                     "  tour     one bar through each effect and drum voice\n";
        return 2;
    }

    try {
        const auto play = arguments[0] == "passage" ? playPassage : playTour;
        writeWav(arguments[2], play(arguments[1]), performanceRate);
    } catch (const std::exception& error) {
        std::cerr << "ordalix-render: " << error.what() << '\n';
        return 1;
    }
}
