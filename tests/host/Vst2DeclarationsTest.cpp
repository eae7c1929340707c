/*
 * Checks the opcode constants that the VST 2.4 header declares against numbers written out here by
 * hand. The two tests, one for the effect opcodes and one for the host opcodes, build a constexpr
 * table of name, constant and expected number, and hand it to one shared loop that compares them
 * row by row. They share no state, so they can run in any order. A name that the header does not
 * declare stops the build, while a wrong number shows only when the tests run. An opcode without a
 * row here is not checked.
 */
#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

#include <span>

namespace {

/// A name of the VST 2.4 declarations that the plug-in and the test host are built with, and its published number.
struct Numbered {
    // Serves only to label a failure. An enumerator has no text of its own at run time, so the
    // rows spell it out a second time, and nothing checks that the text agrees with the constant
    // beside it.
    const char* name;
    // The first comes from the header, as an enumerator converted to int, and the second is a
    // literal in the row. They must stay independent, since filling both from the header would
    // compare a number with itself. The row of `effEditIdle`, for example, expects 19.
    int declared, published;
};

// Takes a view, so that tables of different lengths go through one function without being copied.
// An empty table passes with nothing compared.
void expectPublishedNumbers(std::span<const Numbered> names) {
    // The names are bound by position and so depend on the order of the struct's members. A
    // mismatch does not end the loop: one run lists all the wrong rows, told apart by name because
    // they fail on the same line.
    for (const auto& [name, declared, published] : names)
        EXPECT_EQ(declared, published) << name;
}

/// Every effect opcode that the declarations give a number, our amended ones among them. The plug-in's wrapper and the
/// test host read the same numbers, so that a wrong one would pass every test of the two together.
TEST(Vst2Declarations, NumberEachEffectOpcodeAsPublished) {
    // clang-format off
    constexpr Numbered opcodes[] = {
        {"effOpen", effOpen, 0}, {"effClose", effClose, 1}, {"effSetProgram", effSetProgram, 2},
        {"effGetProgram", effGetProgram, 3}, {"effSetProgramName", effSetProgramName, 4},
        {"effGetProgramName", effGetProgramName, 5}, {"effGetParamLabel", effGetParamLabel, 6},
        {"effGetParamDisplay", effGetParamDisplay, 7}, {"effGetParamName", effGetParamName, 8},
        {"effSetSampleRate", effSetSampleRate, 10}, {"effSetBlockSize", effSetBlockSize, 11},
        {"effMainsChanged", effMainsChanged, 12}, {"effEditGetRect", effEditGetRect, 13},
        {"effEditOpen", effEditOpen, 14}, {"effEditClose", effEditClose, 15}, {"effEditIdle", effEditIdle, 19},
        {"effIdentify", effIdentify, 22}, {"effGetChunk", effGetChunk, 23}, {"effSetChunk", effSetChunk, 24},
        {"effProcessEvents", effProcessEvents, 25}, {"effCanBeAutomated", effCanBeAutomated, 26},
        {"effString2Parameter", effString2Parameter, 27}, {"effGetProgramNameIndexed", effGetProgramNameIndexed, 29},
        {"effGetInputProperties", effGetInputProperties, 33}, {"effGetOutputProperties", effGetOutputProperties, 34},
        {"effGetPlugCategory", effGetPlugCategory, 35}, {"effSetSpeakerArrangement", effSetSpeakerArrangement, 42},
        {"effSetBypass", effSetBypass, 44}, {"effGetEffectName", effGetEffectName, 45},
        {"effGetVendorString", effGetVendorString, 47}, {"effGetProductString", effGetProductString, 48},
        {"effGetVendorVersion", effGetVendorVersion, 49}, {"effVendorSpecific", effVendorSpecific, 50},
        {"effCanDo", effCanDo, 51}, {"effGetTailSize", effGetTailSize, 52}, {"effKeysRequired", effKeysRequired, 57},
        {"effGetVstVersion", effGetVstVersion, 58}, {"effGetCurrentMidiProgram", effGetCurrentMidiProgram, 63},
        {"effGetSpeakerArrangement", effGetSpeakerArrangement, 69},
        {"effShellGetNextPlugin", effShellGetNextPlugin, 70}, {"effStartProcess", effStartProcess, 71},
        {"effStopProcess", effStopProcess, 72}, {"effSetTotalSampleToProcess", effSetTotalSampleToProcess, 73},
        {"effSetProcessPrecision", effSetProcessPrecision, 77},
        {"effGetNumMidiInputChannels", effGetNumMidiInputChannels, 78},
        {"effGetNumMidiOutputChannels", effGetNumMidiOutputChannels, 79}};
    // clang-format on
    expectPublishedNumbers(opcodes);
}

/// The same for the host opcodes.
TEST(Vst2Declarations, NumberEachHostOpcodeAsPublished) {
    // clang-format off
    constexpr Numbered opcodes[] = {
        {"audioMasterAutomate", audioMasterAutomate, 0}, {"audioMasterVersion", audioMasterVersion, 1},
        {"audioMasterCurrentId", audioMasterCurrentId, 2}, {"audioMasterWantMidi", audioMasterWantMidi, 6},
        {"audioMasterGetTime", audioMasterGetTime, 7}, {"audioMasterProcessEvents", audioMasterProcessEvents, 8},
        {"audioMasterTempoAt", audioMasterTempoAt, 10}, {"audioMasterIOChanged", audioMasterIOChanged, 13},
        {"audioMasterSizeWindow", audioMasterSizeWindow, 15},
        {"audioMasterGetSampleRate", audioMasterGetSampleRate, 16},
        {"audioMasterGetBlockSize", audioMasterGetBlockSize, 17},
        {"audioMasterGetCurrentProcessLevel", audioMasterGetCurrentProcessLevel, 23},
        {"audioMasterGetVendorString", audioMasterGetVendorString, 32},
        {"audioMasterGetProductString", audioMasterGetProductString, 33},
        {"audioMasterGetVendorVersion", audioMasterGetVendorVersion, 34},
        {"audioMasterVendorSpecific", audioMasterVendorSpecific, 35}, {"audioMasterCanDo", audioMasterCanDo, 37},
        {"audioMasterUpdateDisplay", audioMasterUpdateDisplay, 42},
        {"audioMasterBeginEdit", audioMasterBeginEdit, 43}, {"audioMasterEndEdit", audioMasterEndEdit, 44}};
    // clang-format on
    expectPublishedNumbers(opcodes);
}

}  // namespace
