#pragma once

#include "tests/core/CoreRig.h"
#include "tests/support/LibraryFolder.h"
#include "tests/support/ManualClock.h"
#include "tests/support/SimulatedUnit.h"

#include <gmock/gmock.h>

/// The unit's controls by their bytes in a snapshot, which the unit fixes and not the plug-in.
// clang-format off
enum Control {
    autoKey = 2, tapKey, minusKey, plusKey, shiftKey, flowKey,
    rollKey = 8, transKey, addKey, kickKey = 13, snareKey, clapKey,
    overdubKey = 18, exitKey, deleteKey, volumeUpKey, volumeDownKey, rhythmKnob, rhythmPush,
    modKey = 25, echoKey, noiseKey,
    addFxKey = 35, beatDownKey, beatUpKey, noiseUpKey, noiseDownKey, sceneKnob, scenePush, selectKey, releaseKey
};
// clang-format on

inline EditorEvent textEvent(int control, int value, std::string_view text) {
    return {NOTIFY_DISPLAY_TEXT, control, value, text};
}

/// The simulated unit, plugged in behind the built libraries, and a clock for all timers.
struct UnitBench {
    UnitBench() { unit.plugIn(); }

    void wait(int milliseconds) { clock.advance(milliseconds); }

    void move(int control, int value) {
        unit.setControl(control, value);
        deliverMessages();
    }

    void press(int control) { move(control, 1); }
    void letGo(int control) { move(control, 0); }

    void click(int control) {
        press(control);
        letGo(control);
    }

    LibraryFolder libraries;
    SimulatedUnit unit{libraries.hidLibrary};
    ManualClock clock;
};

/// An instance with an open editor, attached as the factory does it. The unit's answers are still on their way.
struct Instance : CoreRig {
    Instance() { params.attachHardware(false); }

    ~Instance() { EXPECT_EQ(host.changesOutsideGestures, 0); }

    int valueOf(HostParam param) const { return params.getHostValue(param); }
    int valueOf(InternalParam param) const { return params.getInternalValue(param); }
    int link() const { return valueOf(InternalParam::Link); }

    std::vector<EditorEvent> takeEvents(EditorEventCode code) {
        std::vector<EditorEvent> events = editor.takeEvents();
        std::erase_if(events, [code](const EditorEvent& event) { return event.code != code; });
        return events;
    }

    EditorLog editor{params};
};

/// One instance that has claimed the unit, and has seen it with everything at rest.
struct UnitRig : UnitBench, Instance {
    UnitRig() {
        deliverMessages();
        move(rhythmKnob, 0);
        editor.takeEvents();
    }

    /// The pads that are on, rhythm before scene.
    std::vector<HostParam> padsOn() const {
        std::vector<HostParam> on;
        for (const auto& section : {rhythmPadParams, scenePadParams})
            std::ranges::copy_if(section, std::back_inserter(on), [this](HostParam pad) { return params.isOn(pad); });
        return on;
    }
};
