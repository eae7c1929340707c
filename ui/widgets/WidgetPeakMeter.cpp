/*
 * Shows a level as one of a row of tinted images made in advance, and lets it fall by a timer.
 * Each accepted level restarts that timer, and each tick lowers the level by one, repaints and
 * tells the listeners.
 */
#include "ui/widgets/WidgetPeakMeter.h"

#include "ui/widgets/ImageFunctions.h"
#include "ui/widgets/SetAndRepaint.h"

namespace {

constexpr int decayStepMs = 200;

// From level 1: green, then yellow turning orange, and red at full scale.
constexpr std::array<juce::uint32, WidgetPeakMeter::maximumLevel> levelColours{
    0x40a0ff00, 0x60a0ff00, 0x80a0ff00, 0xa0a0ff00, 0xc0a0ff00, 0xe0a0ff00, 0xffa0ff00,
    0xffffe000, 0xffffd800, 0xffffd000, 0xffffc800, 0xffffc000, 0xffffb800, 0xffffb000,
    0xffffa800, 0xffffa000, 0xffff9800, 0xffff9000, 0xffff8800, 0xffff0000};

}  // namespace

void WidgetPeakMeter::setFrames(const juce::Image& base) {
    // Level 1 takes the first colour, hence the shift by one. Frame 0 stays empty, so level 0
    // draws nothing.
    for (size_t index = 0; index < levelColours.size(); ++index)
        frames[index + 1] = tintImage(base, juce::Colour(levelColours[index]));
    repaint();
}

void WidgetPeakMeter::setLevel(int newLevel) {
    if (newLevel < level)
        return;
    // Restarting gives the level a full 200 ms before it falls. From 20 down to 0 takes 20 ticks,
    // or about 4 seconds.
    startTimer(TIMER_PEAK_DECAY, decayStepMs);
    setAndRepaint(*this, level, newLevel);
}

void WidgetPeakMeter::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void WidgetPeakMeter::timerCallback(int) {
    setAndRepaint(*this, level, std::max(level - 1, 0));
    // The tick that reaches 0 stops the timer but is still reported below.
    if (level == 0)
        stopTimer(TIMER_PEAK_DECAY);
    listeners.call(&Listener::peakMeterLevelChanged, this, level);
}

void WidgetPeakMeter::paint(juce::Graphics& g) {
    // A level above 20 has no frame, so nothing is drawn until it has fallen to 20.
    if (level <= maximumLevel)
        g.drawImageAt(frames[static_cast<size_t>(level)], 0, 0);
}
