#pragma once

/// The rhythm knob as the pattern engine sees it. Turning it chooses the grid; pushing it adds repeats between the
/// grid's points.
struct RhythmKnob {
    static constexpr int zoneCount = 5;
    static constexpr int offZone = 0;
    static constexpr int finestZone = zoneCount - 1;
    static constexpr int levelCount = 16;
    static constexpr int fullWetScale = 20;

    int zone = offZone;  // no grid, then 1, 3/4, 1/2 and 1/4 beat
    int levelIndex = 0;  // how far it is pushed
    int wetScale = 0;    // fades Roll and Trans in over the start of the knob's travel
};

/// From the two positions, 0..255.
RhythmKnob mapControls(int rotation, int push);
