/*
 * Runs the nine drawing functions on one portfolio, then saves it to the folder named by the only
 * argument; a standard exception ends in a message and a failure code.
 */
#include "resources/studio/Portfolio.h"

#include <cstdlib>
#include <iostream>

int main(int argumentCount, char* arguments[]) try {
    if (argumentCount != 2)
        throw std::invalid_argument("usage: ordalix_studio FOLDER");

    Portfolio portfolio;
    for (const auto draw :
         {drawPanel, drawRings, drawPads, drawKnobs, drawButtons, drawDisplays, drawLevels, drawPages, drawSettings})
        draw(portfolio);
    portfolio.save(arguments[1]);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
