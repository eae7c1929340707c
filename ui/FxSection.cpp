/*
 * Holds the ring, pads, knob and level controls of one section of the panel and shows its state
 * through their lamps and colours. The same code serves the rhythm and the scene section, and
 * isScene picks the values and colours that differ. The constructor makes the pads, addTo adds the
 * controls to the parent, and updateSkin gives them images and places. showSelected keeps the
 * blinking pad in shownFx, from which showColours tints the knob. During a release setLamps,
 * showKeptPad and showReleaseFade set the brightness of the lamps.
 */
#include "ui/FxSection.h"

namespace {

constexpr float keptLampOpacity = 0.6f;

}  // namespace

FxSection::FxSection(ParamManager& manager, const SectionLayout& sectionLayout)
    : layout(sectionLayout), knob(manager, layout.knob, [this] { return colourFor(getActiveFx()); }),
      level(layout.level.name, manager, layout.levelParam), levelPlus(layout.levelPlus.name),
      levelMinus(layout.levelMinus.name), paramManager(manager), ring(layout.ring.name) {
    for (const Named<LampSkin>& row : layout.pads) {
        WidgetBlinkButton& pad = pads.emplace_back(row.name);
        // Taken after the pad is added, so pads count from 1 and 0 is left to mean none.
        pad.setPadNumber(static_cast<int>(pads.size()));
        pad.enableLampOverlay();
    }
}

void FxSection::addTo(juce::Component& parent) {
    addToGroup(parent, layout.group, ring);
    for (WidgetBlinkButton& pad : pads)
        addToGroup(parent, layout.group, pad);
    knob.addTo(parent, layout.group);
    addToGroup(parent, layout.group, level, levelPlus, levelMinus);
}

void FxSection::updateSkin() {
    const RingLayout& art = layout.ring;
    ring.setImages(loadArtwork(art.topLeft), loadArtwork(art.topRight), loadArtwork(art.bottomLeft),
                   loadArtwork(art.bottomRight), loadArtwork(art.disc));
    const int ringSize = 2 * infoOf(art.topLeft).width;
    ring.setBounds(art.position.x, art.position.y, ringSize, ringSize);

    for (std::size_t index = 0; index < pads.size(); ++index)
        applySkin(pads[index], layout.pads[index].skin);
    knob.updateSkin();
    applySkin(level, layout.level.skin);
    applySkin(levelPlus, layout.levelPlus.skin);
    applySkin(levelMinus, layout.levelMinus.skin);
}

bool FxSection::showSelected(int selected) {
    // An empty shownFx equals no number, so the first call draws even for 0; a repeat of the same
    // pad returns before it restarts the blinking.
    if (std::exchange(shownFx, selected) == selected)
        return false;
    for (WidgetBlinkButton& pad : pads) {
        pad.setLampOn(true);
        if (pad.getPadNumber() == selected)
            pad.startBlinkingDark();
    }
    showColours();
    return true;
}

void FxSection::showColours() {
    if (paramManager.isOn(HostParam::RlsOn) && !isKept())
        knob.showColour(isScene() ? SectionColour::sceneNeutral : SectionColour::rhythmNeutral);
    else
        knob.showColour(colourFor(shownFx.value_or(0)));
}

SectionColour FxSection::colourFor(int pad) const {
    if (!isScene()) {
        const bool active = pad != 0 || paramManager.getHostValue(HostParam::Overdub) != overdubOff;
        return active ? SectionColour::rhythmActive : SectionColour::rhythmNeutral;
    }
    if (pad == 0)
        return SectionColour::sceneNeutral;
    return pad <= lastBuildUpPad ? SectionColour::sceneBuildUp : SectionColour::sceneBreakDown;
}

void FxSection::setLamps(bool forced, float opacity) {
    for (WidgetBlinkButton& pad : pads) {
        pad.setLampForced(forced);
        pad.setLampOpacity(opacity);
    }
}

void FxSection::showKeptPad(int kept) {
    for (WidgetBlinkButton& pad : pads) {
        const bool isKeptPad = pad.getPadNumber() == kept;
        // The other lamps are forced and given opacity 0, which keeps them dark; the kept pad is
        // left to its own blinking at 0.6. With kept at 0 no pad matches, and all go dark.
        pad.setLampForced(!isKeptPad);
        pad.setLampOpacity(isKeptPad ? keptLampOpacity : 0.0f);
    }
}

void FxSection::showReleaseFade(float fadeLevel) {
    ring.setAllOpacities(fadeLevel);
    // The kept pad is left out, or each step of the fade would overwrite the opacity that
    // showKeptPad gave it.
    for (WidgetBlinkButton& pad : pads)
        if (pad.getPadNumber() != getKeptPad())
            pad.setLampOpacity(fadeLevel);
}

bool FxSection::isKept() const {
    return isScene() ? paramManager.isSceneKeptThroughRelease() : paramManager.isRhythmKeptThroughRelease();
}

int FxSection::getActiveFx() const {
    return isScene() ? paramManager.getActiveSceneFx() : paramManager.getActiveRhythmFx();
}
