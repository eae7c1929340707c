// How the parameters become the words of the control block. Everything here may run on the audio thread.

#include "core/ParamManager.h"

#include "engine/dsp/Laws.h"

namespace {

/// The release effect stays on for 4 ms after its end was announced, so that the scene chain can cut its tails first.
constexpr int releaseEndFrames = 6;

/// RytmCommInstVol from its minimum up, in steps of 2 dB.
constexpr std::array commonVolumeTable{16, 20, 25, 32, 40, 51, 64, 81, 101, 127, 160, 202, 255};

/// The engine numbers the kicks, snares and claps in another order than the panel.
constexpr std::array drumEngineTypes{1, 0, 2, 4, 3, 5};

/// The entry of `decibelTable` that a drum's volume of 0 stands for.
constexpr int nominalDrumVolume = 240;

constexpr std::array releaseTypes{ReleaseType::vinylBrake, ReleaseType::echo, ReleaseType::backSpin};

constexpr int rhythmKnobZone(int position) {
    return position < 5 ? 0 : position < 90 ? 1 : position < 168 ? 2 : position < 247 ? 3 : 4;
}

constexpr int noiseLevel(int volume) {
    return volume <= 0 ? 5 * (volume + 8) : 40 + 10 * volume;
}

constexpr int addFxPeriodMs(int choice, int beatMs, int sceneKnob) {
    constexpr int shortChoice = 1;
    constexpr std::array eighthsOfABeat{1, 2, 4, 6, 8};
    if (choice != shortChoice)
        return beatMs * eighthsOfABeat[choice - shortChoice - 1] / 8;

    const int quarterBeatMs = beatMs / 4;
    return quarterBeatMs - (quarterBeatMs - 1) * sceneKnob / knobMax;
}

constexpr int sceneKeyCount = scenePadParams.size();

constexpr int keyOfSceneCode(int code) {
    return code == 0 ? 0 : (code - 1) % sceneKeyCount + 1;
}

/// These would go on sounding for ever with no input.
constexpr bool stopsWithTransport(int sceneKey) {
    const auto type = static_cast<SceneType>(sceneKey);
    return type == SceneType::noise || type == SceneType::spiralUp || type == SceneType::spiralDown;
}

}  // namespace

void ParamManager::mapHostToControlBlock(HostParam param, int value) {
    if (rhythmPadParams.contains(param)) {
        selection.currentRhythmFx = value != 0 ? rhythmPadParams.numberOf(param) : getActiveRhythmFx();
        return touchRhythm();
    }
    if (scenePadParams.contains(param))
        return mapScenePad(scenePadParams.numberOf(param), value != 0);

    switch (param) {
    case HostParam::Auto:
    case HostParam::InternalBpm:
        return updateBeatPeriod();
    case HostParam::SignalFlow:
        return controlBlock.set(cmdSignalFlow, value != 0 ? ChainOrder::rhythmFirst : ChainOrder::sceneFirst);
    case HostParam::RytmKnobRot:
        controlBlock.set(cmdRhythmKnobRot, value);
        controlBlock.set(cmdRhythmKnobZone, rhythmKnobZone(value));
        return touchRhythm();
    case HostParam::RytmKnobPush:
        controlBlock.set(cmdRhythmKnobPush, value);
        return touchRhythm();
    case HostParam::ScnKnobRot:
        controlBlock.set(cmdSceneKnobRot, value);
        updateAddFxPeriod();
        return resumeParkedScene();
    case HostParam::ScnKnobPush:
        controlBlock.set(cmdSceneKnobPush, value);
        return resumeParkedScene();
    case HostParam::AddFxBeat:
        return updateAddFxPeriod();
    case HostParam::AddFxOn:
        return controlBlock.set(cmdAddFxOn, value);
    case HostParam::RlsFxSelect:
        return mapReleaseEffect();
    case HostParam::RlsOn:
        if (value != 0)
            controlBlock.set(cmdReleaseOn, true);  // `countReleaseEnd` clears it
        return;
    default:
        return;
    }
}

void ParamManager::mapInternalToControlBlock(InternalParam param, int value) {
    if (param == InternalParam::RytmCommInstVol) {
        controlBlock.set(cmdDrumCommonVolume, commonVolumeTable[value - specOf(param).minimum]);
        touchRhythm();
    } else if (drumTypeParams.contains(param)) {
        const int voice = drumTypeParams.indexOf(param);
        controlBlock.set(drumWord(cmdDrumType, voice), voice <= clapVoice ? drumEngineTypes[value - 1] : value - 1);
        touchRhythm();
    } else if (drumVolumeParams.contains(param)) {
        controlBlock.set(drumWord(cmdDrumMixVolume, drumVolumeParams.indexOf(param)), nominalDrumVolume + value);
        touchRhythm();
    } else if (param == InternalParam::ScnNoiseVol) {
        controlBlock.set(cmdNoiseLevel, noiseLevel(value));
        resumeParkedScene();
    } else if (sceneTypeParams.contains(param)) {
        if (const int key = sceneTypeParams.numberOf(param); keyOfSceneCode(controlBlock.get(cmdSceneType)) == key)
            controlBlock.set(cmdSceneType, sceneCode(key));
    } else if (releaseBeatParams.contains(param)) {
        mapReleaseEffect();
    }
}

/// A performer's touch wakes the rhythm section even with the transport stopped. Loading a project does not.
void ParamManager::touchRhythm() {
    selection.rhythmMuted = isRestoring();
}

int ParamManager::sceneCode(int key) const {
    return key + sceneKeyCount * (getInternalValue(sceneTypeParams.byNumber(key)) - 1);
}

void ParamManager::mapScenePad(int key, bool on) {
    if (on) {
        const bool parks = isRestoring();
        selection.currentSceneFx = key;
        selection.parkedSceneKey = parks ? key : 0;
        if (!parks)
            controlBlock.set(cmdSceneType, sceneCode(key));
        return;
    }

    if (keyOfSceneCode(controlBlock.get(cmdSceneType)) == key)
        controlBlock.set(cmdSceneType, SceneType::none);
    if (selection.currentSceneFx == key)
        selection.currentSceneFx = 0;
    // A restore may have parked its own pad just before it switches this one off.
    if (!isRestoring() || selection.parkedSceneKey == key)
        selection.parkedSceneKey = 0;
}

void ParamManager::resumeParkedScene() {
    if (const int key = selection.parkedSceneKey; key != 0)
        mapScenePad(key, true);
}

void ParamManager::mapReleaseEffect() {
    const int effect = getHostValue(HostParam::RlsFxSelect);
    const ReleaseType type = releaseTypes[effect - 1];
    const int beat = getInternalValue(releaseBeatParams.byNumber(effect));

    // The echo's table starts with a length that the panel does not offer.
    controlBlock.set(cmdReleaseType, type);
    controlBlock.set(cmdReleaseBeatIndex, type == ReleaseType::echo ? beat : beat - 1);
}

void ParamManager::updateBeatPeriod() {
    const int beatMs = static_cast<int>(60.0 / getCurrentBpm() * 1000.0);
    controlBlock.set(cmdBeatPeriodMs, beatMs);
    controlBlock.set(cmdReleaseBeatMs, beatMs);
    updateAddFxPeriod();
}

void ParamManager::updateAddFxPeriod() {
    controlBlock.set(cmdAddFxPeriodMs,
                     addFxPeriodMs(getHostValue(HostParam::AddFxBeat), controlBlock.get(cmdBeatPeriodMs),
                                   getHostValue(HostParam::ScnKnobRot)));
}

void ParamManager::transportStarted() {
    selection.rhythmMuted = false;
    if (const int key = selection.parkedSceneKey.exchange(0); key != 0)
        controlBlock.set(cmdSceneType, sceneCode(key));
}

void ParamManager::transportStopped() {
    selection.rhythmMuted = true;
    if (const int key = getActiveSceneFx(); stopsWithTransport(key)) {
        controlBlock.set(cmdSceneType, SceneType::none);
        selection.parkedSceneKey = key;
    }
}

void ParamManager::handOverControlBlock(EngineCommandBlock& engineBlock) {
    controlBlock.set(cmdPulseBits, encodePulses(beatClock.pulses()));
    if (selection.rhythmMuted) {
        controlBlock.set(cmdRhythmWetLevel, 0);
        for (int voice = 0; voice < drumVoiceCount; ++voice)
            controlBlock.set(drumWord(cmdDrumLevel, voice), 0);
    }

    // Taken before the copy: an end that arrives in between waits for the next frame instead of being seen twice.
    const bool releaseEnds = controlBlock.take(cmdReleaseEnd) != 0;
    controlBlock.copyTo(engineBlock);
    engineBlock[cmdReleaseEnd] = releaseEnds;
    countReleaseEnd(releaseEnds);
}

void ParamManager::countReleaseEnd(bool endHandedOver) {
    int& framesLeft = selection.releaseFramesLeft;
    if (endHandedOver)
        framesLeft = releaseEndFrames;
    if (framesLeft == 0 || --framesLeft > 0)
        return;

    // A new press cancels the end. Asking after clearing also catches a press that comes between the two.
    controlBlock.take(cmdReleaseOn);
    if (isOn(HostParam::RlsOn))
        controlBlock.set(cmdReleaseOn, true);
}
