/*
 * Picks the panel's typeface from the installed ones and builds fonts from it.
 */
#include "ui/widgets/PanelFont.h"

namespace {

juce::String findTypefaceName() {
    const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    for (const char* name : {"Arial", "Liberation Sans"})
        if (installed.contains(name))
            return name;
    return juce::Font::getDefaultSansSerifFontName();
}

}  // namespace

juce::Font panelFont(float height, juce::Font::FontStyleFlags style) {
    // Listing all installed fonts is slow, so the search runs once, on the first call.
    static const juce::String typefaceName = findTypefaceName();
    return {typefaceName, height, style};
}
