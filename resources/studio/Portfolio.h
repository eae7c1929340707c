#pragma once

#include "resources/Art.h"
#include "resources/studio/Canvas.h"

#include <map>

/// Collects the images as they are drawn.
class Portfolio {
public:
    /// An empty canvas of the catalogue's size, with its top left corner at the origin given.
    Canvas& begin(Art art, Point origin = {});

    /// Fails unless the whole catalogue has been drawn.
    void save(const std::filesystem::path& folder) const;

private:
    std::map<Art, Canvas> canvases;
};

void drawPanel(Portfolio& portfolio);
void drawRings(Portfolio& portfolio);
void drawPads(Portfolio& portfolio);
void drawKnobs(Portfolio& portfolio);
void drawButtons(Portfolio& portfolio);
void drawDisplays(Portfolio& portfolio);
void drawLevels(Portfolio& portfolio);
void drawPages(Portfolio& portfolio);
void drawSettings(Portfolio& portfolio);
