#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/// A lamp whose colour tells a level of 0..20. It holds the highest level given, and then falls a step at a time.
class WidgetPeakMeter : public juce::Component, public juce::MultiTimer {
public:
    class Listener {
    public:
        virtual ~Listener() = default;

        /// Called for each step of the fall.
        virtual void peakMeterLevelChanged(WidgetPeakMeter* meter, int newLevel) = 0;
    };

    static constexpr int maximumLevel = 20;
    static constexpr int TIMER_PEAK_DECAY = 3001;

    explicit WidgetPeakMeter(const juce::String& name) : juce::Component(name) {}

    /// Tints the lamp's shape for each level.
    void setFrames(const juce::Image& base);

    /// A level below the one shown is ignored; any other starts the hold anew.
    void setLevel(int newLevel);
    int getLevel() const { return level; }

    void addListener(Listener* listener);

    bool hitTest(int, int) override { return false; }
    void paint(juce::Graphics& g) override;
    void timerCallback(int timerId) override;

private:
    std::array<juce::Image, maximumLevel + 1> frames;  // by level; the first stays empty
    int level = 0;
    juce::ListenerList<Listener> listeners;
};
