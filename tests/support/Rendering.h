#pragma once

#include "tests/support/JuceEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>

namespace juce {
inline void PrintTo(const Colour& colour, std::ostream* out) {
    *out << colour.toDisplayString(true);
}
}  // namespace juce

inline juce::Image solidImage(int width, int height, juce::Colour colour) {
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), colour);
    return image;
}

/// The component with its children, on a transparent ground.
inline juce::Image render(juce::Component& component) {
    return component.createComponentSnapshot(component.getLocalBounds());
}

inline juce::Colour pixelOf(juce::Component& component, int x, int y) {
    return render(component).getPixelAt(x, y);
}

/// The smallest rectangle round the pixels in which two images of one size differ.
inline juce::Rectangle<int> differingArea(const juce::Image& a, const juce::Image& b) {
    juce::Rectangle<int> area;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                area = area.getUnion({x, y, 1, 1});
    return area;
}

/// Collects what a visible component and its children ask to have repainted, without a window.
class RepaintLog {
public:
    explicit RepaintLog(juce::Component& watched) : component(watched) {
        component.setCachedComponentImage(new Tap(*this));
        take();
    }

    ~RepaintLog() { component.setCachedComponentImage(nullptr); }

    /// Everything since the last call.
    juce::RectangleList<int> take() { return std::exchange(areas, {}); }

private:
    // A component tells its image cache of every repaint.
    struct Tap : juce::CachedComponentImage {
        explicit Tap(RepaintLog& owner) : log(owner) {}

        void paint(juce::Graphics& g) override { log.component.paintEntireComponent(g, false); }
        bool invalidateAll() override { return invalidate(log.component.getLocalBounds()); }
        bool invalidate(const juce::Rectangle<int>& area) override {
            log.areas.add(area);
            return true;
        }
        void releaseResources() override {}

        RepaintLog& log;
    };

    juce::Component& component;
    juce::RectangleList<int> areas;
};
