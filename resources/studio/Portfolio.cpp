/*
 * Keeps one canvas per image: begin creates it at the catalogue's size, save writes the whole
 * catalogue, and both throw if an image comes twice or not at all.
 */
#include "resources/studio/Portfolio.h"

#include <stdexcept>
#include <string>

Canvas& Portfolio::begin(Art art, Point origin) {
    const ArtInfo& info = infoOf(art);
    const Box bounds{origin.x, origin.y, static_cast<double>(info.width), static_cast<double>(info.height)};
    const auto [entry, isNew] = canvases.try_emplace(art, bounds);
    if (!isNew)
        throw std::logic_error(std::string(info.fileName) + " is drawn twice");
    // Stays valid while further images are begun, because a std::map does not move its elements.
    return entry->second;
}

void Portfolio::save(const std::filesystem::path& folder) const {
    for (const ArtInfo& info : artCatalogue) {
        if (!canvases.contains(info.art))
            throw std::logic_error(std::string(info.fileName) + " is never drawn");
        canvases.at(info.art).save(folder / info.fileName);
    }
}
