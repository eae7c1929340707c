/*
 * Gives the parameters their numbers, ranges and defaults in tables fixed at compile time. An
 * enumerator is the index of its row: `specOf` turns it into a `ParamSpec`, which checks values
 * and converts them to and from the scale of 0 to 1. A `Family` covers a run of neighbouring
 * enumerators and converts between a member, its index and its number. Enumerators, table rows and
 * runs therefore depend on one another's order, and a new parameter needs its enumerator and its
 * row at the same place.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

// Hosts store automation by these positions and projects store values in this order: never reorder either list.

/// The parameters that the host sees.
enum class HostParam {
    Auto,
    InternalBpm,  // BPM × 100
    SignalFlow,   // 1: the rhythm chain comes first
    // Starts the run of ten rhythm pads, which ends with `RytmCymbal`. An enumerator put in
    // between would shift the members of `rhythmPadParams`.
    RytmRoll,
    RytmTrans,
    RytmAdd,
    RytmRevDelay,
    RytmOffset,
    // The last five rhythm pads are the instruments. Their types and volumes below follow the same
    // order, because one voice index is used for all three lists.
    RytmKick,
    RytmSnare,
    RytmClap,
    RytmHihat,
    RytmCymbal,
    RytmKnobRot,
    RytmKnobPush,
    Overdub,  // the mode, plus `overdubDeleteBit`
    // Starts the ten scene pads. `ScnModCustom` and its successors repeat their order, so a pad's
    // index also finds its type.
    ScnMod,
    ScnEcho,
    ScnNoise,
    ScnSpiralUp,
    ScnReverbUp,
    ScnHpf,
    ScnLpf,
    ScnZip,
    ScnSpiralDown,
    ScnReverbDown,
    ScnKnobRot,
    ScnKnobPush,
    AddFxBeat,
    AddFxOn,
    RlsFxSelect,  // 1 VinylBrake, 2 Echo, 3 BackSpin
    RlsOn,
};

/// The parameters that only the editor, the unit and the saved state reach.
enum class InternalParam {
    Link,  // a `LinkState`
    InputPeakMeter,
    OutputPeakMeter,
    Disp7Seg,     // a `TempoDisplay`
    Nudge,        // the beat clock's nudge, far beyond the nominal range
    OverdubBeat,  // 0: a loop of 4 beats, 1: of 8
    RytmCommInstVol,
    RytmKickCustom,
    RytmSnareCustom,
    RytmClapCustom,
    RytmHihatCustom,
    RytmCymbalCustom,
    RytmKickVol,
    RytmSnareVol,
    RytmClapVol,
    RytmHihatVol,
    RytmCymbalVol,
    ScnNoiseVol,
    ScnModCustom,
    ScnEchoCustom,
    ScnNoiseCustom,
    ScnSpiralUpCustom,
    ScnReverbUpCustom,
    ScnHpfCustom,
    ScnLpfCustom,
    ScnZipCustom,
    ScnSpiralDownCustom,
    ScnReverbDownCustom,
    // The three beat values belong to the effects 1 to 3 of `RlsFxSelect`, which
    // `releaseBeatParams.byNumber` relies on.
    RlsFx1Custom,
    RlsFx2Custom,
    RlsFx3Custom,
};

// Counts from 1 to match the range of the `Link` row, whose default of 2 is `linkRequested`.
enum LinkState { linkUnlinked = 1, linkRequested = 2, linkLinked = 3 };
// The values 0 to 2 are the range of the `Disp7Seg` row.
enum TempoDisplay { displayTempo, displayTempoTenths, displayNudge };

/// The pages of the editor's custom area.
enum class CustomTab { rhythm, scene, release };

// 40.00 BPM, and 999.99 BPM for the maximum. Both the parameter's row and the clamping of the
// host's tempo use these limits.
inline constexpr int minimumTempo = 4000;  // BPM × 100
inline constexpr int maximumTempo = 99999;
inline constexpr int meterFullScale = 20;

struct ParamSpec {
    // Two independent bits, so `unsavedButton` is 3 and answers to both tests below. `element` is
    // the absence of both: a saved value that is not a button.
    enum Kind { element = 0, unsaved = 1, button = 2, unsavedButton = unsaved | button };

    std::string_view id;
    Kind kind;
    int defaultValue;
    int minimum;
    int maximum;

    constexpr bool isSaved() const { return (kind & unsaved) == 0; }
    constexpr bool isButton() const { return (kind & button) != 0; }
    // Both ends belong to the range: a level from -9 to 3 accepts 3 and refuses 4.
    constexpr bool contains(int value) const { return value >= minimum && value <= maximum; }

    // Maps the minimum to 0 and the maximum to 1, without clamping a value outside. The two limits
    // must differ, or this divides by zero. A volume of 0 in the range -9 to 3 gives 9 / 12 =
    // 0.75.
    constexpr float normalise(int value) const {
        return (static_cast<float>(value) - static_cast<float>(minimum)) / static_cast<float>(maximum - minimum);
    }

    /// The inverse of `normalise`, not yet rounded.
    constexpr float scale(float normalised) const {
        // For the same volume, 12 × 0.75 - 9 gives 0 again. Other values may land just beside a
        // whole number, so the result needs rounding rather than cutting off.
        return static_cast<float>(maximum - minimum) * normalised + static_cast<float>(minimum);
    }
};

// clang-format off
inline constexpr auto hostParameterTable = std::to_array<ParamSpec>({
    // id                    kind                      default  minimum       maximum
    {"Auto",                 ParamSpec::button,        1,       0,            1},
    {"InternalBpm",          ParamSpec::element,       12000,   minimumTempo, maximumTempo},
    {"SignalFlow",           ParamSpec::element,       1,       0,            1},
    {"RytmRoll",            ParamSpec::button,        0,       0,            1},
    {"RytmTrans",           ParamSpec::button,        0,       0,            1},
    {"RytmAdd",             ParamSpec::button,        0,       0,            1},
    {"RytmRevDelay",        ParamSpec::button,        0,       0,            1},
    {"RytmOffset",          ParamSpec::button,        0,       0,            1},
    {"RytmKick",            ParamSpec::button,        0,       0,            1},
    {"RytmSnare",           ParamSpec::button,        0,       0,            1},
    {"RytmClap",            ParamSpec::button,        0,       0,            1},
    {"RytmHihat",           ParamSpec::button,        0,       0,            1},
    {"RytmCymbal",          ParamSpec::button,        0,       0,            1},
    {"RytmKnobRot",         ParamSpec::element,       0,       0,            255},
    {"RytmKnobPush",        ParamSpec::element,       0,       0,            255},
    {"Overdub",             ParamSpec::element,       0,       0,            6},
    {"ScnMod",              ParamSpec::button,        0,       0,            1},
    {"ScnEcho",             ParamSpec::button,        0,       0,            1},
    {"ScnNoise",            ParamSpec::button,        0,       0,            1},
    {"ScnSpiralUp",         ParamSpec::button,        0,       0,            1},
    {"ScnReverbUp",         ParamSpec::button,        0,       0,            1},
    {"ScnHpf",              ParamSpec::button,        0,       0,            1},
    {"ScnLpf",              ParamSpec::button,        0,       0,            1},
    {"ScnZip",              ParamSpec::button,        0,       0,            1},
    {"ScnSpiralDown",       ParamSpec::button,        0,       0,            1},
    {"ScnReverbDown",       ParamSpec::button,        0,       0,            1},
    {"ScnKnobRot",          ParamSpec::element,       0,       0,            255},
    {"ScnKnobPush",         ParamSpec::element,       0,       0,            255},
    {"AddFxBeat",           ParamSpec::element,       6,       1,            6},
    {"AddFxOn",             ParamSpec::button,        0,       0,            1},
    {"RlsFxSelect",         ParamSpec::element,       2,       1,            3},
    {"RlsOn",               ParamSpec::unsavedButton, 0,       0,            1},
});

// One row for each `InternalParam`, in the same order. The maxima of the last three rows equal the
// lengths of the release beat label lists, so a longer list needs a higher maximum too.
inline constexpr auto internalParameterTable = std::to_array<ParamSpec>({
    {"Link",                ParamSpec::element,       2,       1,            3},
    {"InputPeakMeter",      ParamSpec::unsaved,       0,       0,            meterFullScale},
    {"OutputPeakMeter",     ParamSpec::unsaved,       0,       0,            meterFullScale},
    {"Disp7Seg",            ParamSpec::unsaved,       0,       0,            2},
    {"Nudge",               ParamSpec::element,       0,       -99,          99},
    {"OverdubBeat",         ParamSpec::element,       0,       0,            1},
    {"RytmCommInstVol",     ParamSpec::element,       0,       -9,           3},
    {"RytmKickCustom",      ParamSpec::element,       2,       1,            6},
    {"RytmSnareCustom",     ParamSpec::element,       2,       1,            6},
    {"RytmClapCustom",      ParamSpec::element,       2,       1,            6},
    {"RytmHihatCustom",     ParamSpec::element,       1,       1,            6},
    {"RytmCymbalCustom",    ParamSpec::element,       1,       1,            6},
    {"RytmKickVol",         ParamSpec::element,       0,       -9,           3},
    {"RytmSnareVol",        ParamSpec::element,       0,       -9,           3},
    {"RytmClapVol",         ParamSpec::element,       0,       -9,           3},
    {"RytmHihatVol",        ParamSpec::element,       0,       -9,           3},
    {"RytmCymbalVol",       ParamSpec::element,       0,       -9,           3},
    {"ScnNoiseVol",         ParamSpec::element,       0,       -8,           16},
    {"ScnModCustom",        ParamSpec::element,       1,       1,            2},
    {"ScnEchoCustom",       ParamSpec::element,       1,       1,            2},
    {"ScnNoiseCustom",      ParamSpec::element,       1,       1,            4},
    {"ScnSpiralUpCustom",   ParamSpec::element,       1,       1,            2},
    {"ScnReverbUpCustom",   ParamSpec::element,       1,       1,            2},
    {"ScnHpfCustom",        ParamSpec::element,       1,       1,            2},
    {"ScnLpfCustom",        ParamSpec::element,       1,       1,            2},
    {"ScnZipCustom",        ParamSpec::element,       1,       1,            2},
    {"ScnSpiralDownCustom", ParamSpec::element,       1,       1,            2},
    {"ScnReverbDownCustom", ParamSpec::element,       1,       1,            2},
    {"RlsFx1Custom",        ParamSpec::element,       3,       1,            9},
    {"RlsFx2Custom",        ParamSpec::element,       3,       1,            8},
    {"RlsFx3Custom",        ParamSpec::element,       3,       1,            9},
});
// clang-format on

constexpr const ParamSpec& specOf(HostParam param) {
    // The index is not checked, so the argument has to be a real enumerator. A number cast to
    // `HostParam` must be below the table's size.
    return hostParameterTable[static_cast<std::size_t>(param)];
}

constexpr const ParamSpec& specOf(InternalParam param) {
    return internalParameterTable[static_cast<std::size_t>(param)];
}

/// Consecutive enumerators that belong together, such as the ten scene pads. Members are numbered from 1, as on the
/// panel, which leaves 0 for "none".
template <typename Id, int count>
struct Family : std::array<Id, count> {
    // Fills the array by counting up from the first member, so only the start and the length are
    // given. The enumerators must be consecutive for the members to be the intended ones.
    constexpr explicit Family(Id first) {
        for (int i = 0; i < count; ++i)
            (*this)[i] = static_cast<Id>(static_cast<int>(first) + i);
    }

    // Compares only with the two ends, which is enough because a family has no gaps.
    constexpr bool contains(Id id) const { return id >= this->front() && id <= this->back(); }
    // Does not check membership: an id from outside gives a negative index or one past the end.
    // Ask `contains` first when the id may be foreign.
    constexpr int indexOf(Id id) const { return static_cast<int>(id) - static_cast<int>(this->front()); }
    constexpr int numberOf(Id id) const { return indexOf(id) + 1; }
    // Number 1 is the first member. The 0 that stands for none would read index -1, so a caller
    // has to rule it out.
    constexpr Id byNumber(int number) const { return (*this)[number - 1]; }
};

// The length comes from the table, so the family grows along with it.
inline constexpr Family<HostParam, hostParameterTable.size()> allHostParams{HostParam::Auto};
inline constexpr Family<HostParam, 10> rhythmPadParams{HostParam::RytmRoll};
// Overlaps the second half of `rhythmPadParams`: `RytmKick` has index 5 there and index 0 here.
inline constexpr Family<HostParam, 5> instrumentPadParams{HostParam::RytmKick};
inline constexpr Family<HostParam, 10> scenePadParams{HostParam::ScnMod};

inline constexpr Family<InternalParam, internalParameterTable.size()> allInternalParams{InternalParam::Link};
inline constexpr Family<InternalParam, 5> drumTypeParams{InternalParam::RytmKickCustom};
inline constexpr Family<InternalParam, 5> drumVolumeParams{InternalParam::RytmKickVol};
inline constexpr Family<InternalParam, 10> sceneTypeParams{InternalParam::ScnModCustom};
inline constexpr Family<InternalParam, 3> releaseBeatParams{InternalParam::RlsFx1Custom};

// The position is the beat value less 1. The default of 3 therefore reads 3/4 in this list, 1/2 in
// the second and 1/1 in the third.
inline constexpr auto releaseBeatLabels1 =
    std::to_array<std::string_view>({"1/4", "1/2", "3/4", "1/1", "2/1", "4/1", "8/1", "12/1", "16/1"});
inline constexpr auto releaseBeatLabels2 =
    std::to_array<std::string_view>({"1/8", "1/4", "1/2", "3/4", "1/1", "2/1", "4/1", "8/1"});
inline constexpr auto releaseBeatLabels3 =
    std::to_array<std::string_view>({"1/2", "3/4", "1/1", "2/1", "4/1", "8/1", "12/1", "16/1", "32/1"});

/// Both the release effect and its beat value count from 1.
constexpr std::string_view releaseBeatLabel(int effect, int beat) {
    // The lists differ in length, so they are held as spans. A constexpr span needs an array with
    // static storage, which the lists have at namespace scope.
    constexpr std::array<std::span<const std::string_view>, 3> lists{releaseBeatLabels1, releaseBeatLabels2,
                                                                     releaseBeatLabels3};
    // Effect 2 with beat 3 reads `lists[1][2]`, which is 1/2. Neither index is checked, so a 0 or
    // a beat beyond the effect's own maximum must not get here.
    return lists[effect - 1][beat - 1];
}
