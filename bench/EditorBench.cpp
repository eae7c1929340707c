/*
 * Measures what the plug-in's editor costs under X11: the time until an opened panel is painted,
 * then the drawing and processor time while audio plays. A `PaintCounter` adds up the areas that
 * the X server reports as drawn. The last timed opening leaves the editor open, and the repaint
 * passes watch that window, so the openings have to come first.
 */
#include "bench/Bench.h"
#include "tools/Groove.h"
#include "tools/Patches.h"

#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// Counts the pixels that are drawn into a window and its children, as the X server reports them.
class PaintCounter {
public:
    explicit PaintCounter(Window window) {
        int errorBase;
        if (!XDamageQueryExtension(display.get(), &eventBase, &errorBase))
            throw std::runtime_error("the display does not report what is drawn");
        // Raw rectangles report every drawing operation, so a spot painted twice counts twice.
        XDamageCreate(display.get(), window, XDamageReportRawRectangles);
        takePixels();  // the first report is always the whole window
    }

    double takePixels() {
        // Waits until the server has handled all requests, so that its pending reports are in the
        // queue; the loop then drains them without blocking.
        XSync(display.get(), False);
        double pixels = 0.0;
        for (XEvent event; XCheckTypedEvent(display.get(), eventBase + XDamageNotify, &event);) {
            const XRectangle& area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
            pixels += area.width * area.height;
        }
        return pixels;
    }

private:
    std::unique_ptr<Display, int (*)(Display*)> display{XOpenDisplay(nullptr), XCloseDisplay};
    int eventBase = 0;
};

double editorPixels(const HostedPlugin& plugin) {
    const auto [width, height] = plugin.editorSize();
    return width * height;
}

/// By the wall clock, from the host's call until the whole panel is on the screen.
double millisecondsToOpen(HostedPlugin& plugin) {
    // Closes before the clock starts, so that later calls time a whole opening too.
    plugin.closeEditor();
    const auto start = Clock::now();
    plugin.openEditor();
    PaintCounter counter(plugin.editorWindow());
    double unpainted = editorPixels(plugin);
    // Each check subtracts the pixels newly reported, until they add up to the panel's area.
    if (!plugin.idleUntil([&] { return (unpainted -= counter.takePixels()) <= 0.0; }))
        throw std::runtime_error("the editor never painted itself");
    return 1000.0 * Seconds(Clock::now() - start).count();
}

/// Plays in real time, and gives the editor sixty turns a second.
void reportRepaints(HostedPlugin& plugin, const char* name, Audio audio) {
    const double rate = plugin.setup().sampleRate;
    // 800 samples at 48 kHz. A remainder shorter than a turn is not played.
    const int turnLength = static_cast<int>(rate / 60.0);
    // Lets earlier changes finish painting before the counter exists.
    plugin.idleFor(std::chrono::milliseconds(300));

    PaintCounter counter(plugin.editorWindow());
    const auto start = Clock::now();
    double busySeconds = 0.0;
    for (int done = 0; done + turnLength <= audio.length(); done += turnLength) {
        plugin.processBlock(std::span(audio.left).subspan(done, turnLength),
                            std::span(audio.right).subspan(done, turnLength));
        // Only the editor's turn is timed, not the audio processing.
        busySeconds += cpuSeconds([&] { plugin.idle(); });
        // Waits for a moment counted from the start, so that late turns do not add up.
        std::this_thread::sleep_until(start + Seconds((done + turnLength) / rate));
    }

    const double duration = audio.length() / rate;
    std::printf("  %-30s %7.2f panels repainted a second, %.2f %% of a core\n", name,
                counter.takePixels() / editorPixels(plugin) / duration, 100.0 * busySeconds / duration);
}

}  // namespace

void reportEditor(const Bench& bench) {
    HostedPlugin plugin(bench.pluginFile);
    plugin.start();

    std::puts("\nEditor");
    std::printf("  %-30s %7.0f ms\n", "first opening", millisecondsToOpen(plugin));
    std::vector<double> later(bench.repeats(7));
    std::ranges::generate(later, [&] { return millisecondsToOpen(plugin); });
    std::printf("  %-30s %7.0f ms\n", "later openings", median(later));

    const Audio music = groove(plugin.setup().sampleRate, bench.repeats(8));
    // As long as the music, so that all three passes last equally long.
    const std::vector<float> quiet(music.length());
    reportRepaints(plugin, "in silence", {quiet, quiet});
    reportRepaints(plugin, "playing, idle", music);
    busyPatch().start(plugin, music);
    reportRepaints(plugin, "playing, busy", music);
}
