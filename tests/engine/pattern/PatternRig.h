/*
 * Runs the pattern engine frame by frame and logs the tick and the command words of each frame, so
 * that a test can ask afterwards when something was sent. Pads and overdub enter through the
 * engine's queues, while tempo, knob and clock are public and may be changed between frames. The
 * queries only read the log, so runTo or runFrames has to come first.
 */
#pragma once

#include "engine/pattern/RhythmPatternEngine.h"

#include <functional>
#include <ostream>
#include <vector>

// Rotations of the rhythm knob, by the grid that they choose.
inline constexpr int noGrid = 0;
// Each value lies inside a zone whose edges RhythmGridTest checks: 60 in 6 to 90, 130 in 91 to
// 168, 200 in 169 to 247, and 250 from 248 up.
inline constexpr int beatGrid = 60;
inline constexpr int threeQuarterGrid = 130;
inline constexpr int halfBeatGrid = 200;
inline constexpr int quarterBeatGrid = 250;

/// A level that was sent on a tick, counted from the start of the test.
struct LevelAt {
    int tick, level;

    friend bool operator==(LevelAt, LevelAt) = default;
    friend std::ostream& operator<<(std::ostream& out, LevelAt at) { return out << at.level << " at " << at.tick; }
};

using Ticks = std::vector<int>;
using Levels = std::vector<LevelAt>;

/// The pattern engine with its clock, and a log of what it sent.
class PatternRig {
public:
    struct Sent {
        int tick;
        EngineCommandBlock words;
    };

    BeatClock clock;
    RhythmPatternEngine engine;
    ControlBlock block;
    double bpm = 120.0;
    int rotation, push;
    std::vector<Sent> log;  // by frame
    std::function<void()> afterFrame = [] {};

    explicit PatternRig(int knobRot, int knobPush = 0) : rotation(knobRot), push(knobPush) { advanceClock(); }

    void press(int pad) { engine.inputs.padQueues[pad].push(1); }
    void release(int pad) { engine.inputs.padQueues[pad].push(0); }

    /// Down for one frame.
    void tap(int pad) {
        press(pad);
        release(pad);
    }

    // Stops with the release queued but not yet read; the next frame that is run takes it.
    void hold(int pad, int fromTick, int toTick) {
        runTo(fromTick).press(pad);
        runTo(toTick).release(pad);
    }

    void setOverdub(int state) {
        engine.inputs.overdubQueue.push(state);
        runFrames(1);
    }

    PatternRig& runFrames(int count) {
        while (count-- > 0) {
            engine.runFrame(clock, bpm, rotation, push);
            engine.writeCommands(block);
            block.copyTo(log.emplace_back(Sent{tick, {}}).words);
            // Runs before the clock moves on, so the callback still sees the pulses of the frame
            // just logged.
            afterFrame();
            advanceClock();
        }
        return *this;
    }

    /// The next frame is then the one in which this tick begins.
    PatternRig& runTo(int targetTick) {
        // Does nothing if the tick has already been reached, as the rig cannot go back.
        while (tick < targetTick)
            runFrames(1);
        return *this;
    }

    std::vector<int> framesWith(CommandWord word, auto value) const {
        std::vector<int> frames;
        for (int frame = 0; frame < std::ssize(log); ++frame)
            if (log[frame].words[word] == static_cast<int>(value))
                frames.push_back(frame);
        return frames;
    }

    std::vector<int> framesWith(DrumVoice voice, Trigger trigger) const {
        return framesWith(drumWord(cmdDrumTrigger, voice), trigger);
    }

    Ticks ticksWith(auto what, auto value) const {
        Ticks ticks;
        // One entry per frame, not per tick: a value that stays for three frames of tick 50 gives
        // 50 three times.
        for (const int frame : framesWith(what, value))
            ticks.push_back(log[frame].tick);
        return ticks;
    }

    Ticks hitTicks(DrumVoice voice) const { return ticksWith(voice, Trigger::start); }

    Levels hits(DrumVoice voice) const {
        Levels levels;
        for (const int frame : framesWith(voice, Trigger::start))
            levels.push_back({log[frame].tick, log[frame].words[drumWord(cmdDrumLevel, voice)]});
        return levels;
    }

    /// Each new value of a word that starts at 0.
    Levels changes(CommandWord word) const {
        Levels levels;
        // Compares with the last value listed, or 0 at first: 0, 255, 255, 0 gives two entries,
        // and a word that stays 0 gives none.
        for (const Sent& sent : log)
            if (sent.words[word] != (levels.empty() ? 0 : levels.back().level))
                levels.push_back({sent.tick, sent.words[word]});
        return levels;
    }

private:
    void advanceClock() {
        clock.advanceFrame(bpm);
        tick += clock.pulse(BeatDivision::tick);
    }

    // Belongs to the frame about to run. The advance in the constructor takes it to 0 before the
    // first frame.
    int tick = -1;
};

constexpr LevelAt effectAt(int tick, RhythmType type) {
    return {tick, static_cast<int>(type)};
}
