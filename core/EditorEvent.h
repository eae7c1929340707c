#pragma once

#include <algorithm>
#include <array>
#include <string_view>

enum EditorEventCode {
    NOTIFY_HOST_PARAM = 0x20009001,  // index: a `HostParam`
    NOTIFY_FX_SELECTION,             // index: a pad's `HostParam`; value: its section's selected pad 1..10, or 0
    NOTIFY_INTERNAL_PARAM,           // index: an `InternalParam`
    NOTIFY_LINK_STATE,               // value: 1 when the unit can be linked, else 0
    NOTIFY_HARDWARE_CONTROL,         // index: a `UnitControl`; value: 1 pressed, 0 released
    NOTIFY_DISPLAY_TEXT,             // index: a `UnitControl`; text: one of the keys below, or a text to pop up
};

/// As much text as the display can show. It owns no memory, so the audio thread can post it.
class DisplayText {
public:
    constexpr DisplayText() = default;

    constexpr DisplayText(std::string_view text) : length(std::min(text.size(), characters.size())) {
        std::copy_n(text.begin(), length, characters.begin());
    }

    constexpr std::string_view view() const { return {characters.data(), length}; }
    friend constexpr bool operator==(const DisplayText&, const DisplayText&) = default;

private:
    std::array<char, 8> characters{};
    std::size_t length = 0;
};

inline constexpr DisplayText rhythmLampKey{"RTM_ILM"};        // value: the pad's lamp
inline constexpr DisplayText overdubLampKey{"OVD_ILM"};       // value: an `OverdubFlash`
inline constexpr DisplayText releaseSelectionKey{"RLS_URA"};  // value: 1 while the pad is kept through the release
inline constexpr DisplayText releaseFadeKey{"RLS_FO"};        // the editor posts this one to itself

enum OverdubFlash { flashOnBeat = 1, flashOnBar = 4 };

/// The value that goes with a text to pop up.
enum PopupLength { shortPopup, longPopup };

/// "TYPE" and a number 1..9.
constexpr DisplayText typeText(int type) {
    const char text[] = {'T', 'Y', 'P', 'E', static_cast<char>('0' + type), '\0'};
    return {text};
}

constexpr DisplayText loopLengthText(int overdubBeat) {
    return {overdubBeat == 1 ? "8BEAT" : "4BEAT"};
}

struct EditorEvent {
    EditorEventCode code{};
    int index = 0;
    int value = 0;
    DisplayText text{};

    friend constexpr bool operator==(const EditorEvent&, const EditorEvent&) = default;
};
