// The images and places of the panel and of the controls outside its two sections.

#include "ui/PluginEditor.h"

namespace {

using Point = juce::Point<int>;

// From the bottom.
constexpr auto panelLayers = std::to_array<GateSkin>({
    {{0, 0}, Art::panelBase},
    {{0, 0}, Art::panelRhythm},
    {{436, 0}, Art::panelScene},
    {{340, 200}, Art::panelRelease},
    {{369, 267}, Art::releaseCollar},
});

// A row belongs to a button by its index, not by a name: the first row goes to the value 1, the
// sixth to 6. A new row needs a button too, or applySkins reads past the end of the list.
constexpr auto addFxBeatSkins = std::to_array<LampSkin>({
    {{743, 113}, Art::beatShortOff, Art::beatShortOn},
    {{748, 135}, Art::beatEighthOff, Art::beatEighthOn},
    {{750, 157}, Art::beatQuarterOff, Art::beatQuarterOn},
    {{750, 179}, Art::beatHalfOff, Art::beatHalfOn},
    {{748, 201}, Art::beatThreeQuartersOff, Art::beatThreeQuartersOn},
    {{743, 223}, Art::beatWholeOff, Art::beatWholeOn},
});

// The rows follow the order of releaseFxNames, from which addReleaseControls makes the buttons.
constexpr auto releaseFxSkins = std::to_array<LampSkin>({
    {{346, 231}, Art::vinylBrakeOff, Art::vinylBrakeOn},
    {{386, 231}, Art::releaseEchoOff, Art::releaseEchoOn},
    {{414, 231}, Art::backSpinOff, Art::backSpinOn},
});

// Segments a to g.
constexpr std::array segmentArt{Art::segmentTop,    Art::segmentUpperRight, Art::segmentLowerRight,
                                Art::segmentBottom, Art::segmentLowerLeft,  Art::segmentUpperLeft,
                                Art::segmentMiddle};
constexpr int digitPitch = 20;

constexpr Point edgeTabPosition{769, 0};  // the settings tab covers the upper half of the link tab
constexpr Point inputMeterPosition{378, 17};
constexpr Point outputMeterPosition{419, 17};
constexpr Point overdubPosition{90, 132};
const juce::Rectangle<int> tempoDisplayBounds{371, 47, 60, 29};
const juce::Rectangle<int> signalFlowBounds{364, 166, 72, 73};

constexpr float settingsPressedBrightening = 1.0f;
constexpr float releasePressedDarkening = 1.5f;

// The halo that flashes round OVERDUB on the bar.
constexpr float haloWidth = 3.0f;  // pixels
constexpr double haloSolidShare = 0.8;
constexpr juce::uint32 recordHaloColour = 0xffff3500;
constexpr juce::uint32 liveHaloColour = 0xff8dff0f;

juce::Image composePanel() {
    // An RGB image has no transparency and starts out black, so what no layer covers stays black.
    // The rows are drawn in order, each over those before it, which is why the base comes first.
    const juce::Image panel(juce::Image::RGB, panelWidth, panelHeight, true);
    juce::Graphics g(panel);
    for (const auto& [position, art] : panelLayers)
        g.drawImageAt(loadArtwork(art), position.x, position.y);
    return panel;
}

ButtonImages brighteningImages(Art art, float pressedBrightening) {
    const juce::Image normal = loadArtwork(art);
    const juce::Image over = makeImageBrighter(normal, hoverBrightening);
    // The pressed image is brightened from the hover image, not from the normal one, so the two
    // steps add up and a press stands out from the hover it starts from.
    return {normal, over, makeImageBrighter(over, pressedBrightening)};
}

void applySkins(std::deque<WidgetRadioButton>& choices, std::span<const LampSkin> skins) {
    // The loop runs over the skins and does not check the choices, so layOutWidgets must have made
    // the buttons before updateSkin first runs.
    for (std::size_t index = 0; index < skins.size(); ++index)
        applySkin(choices[index], skins[index]);
}

}  // namespace

void PluginEditor::updateSkinAndRepaint(bool customAreaOnly) {
    updateSkin(customAreaOnly);
    repaint(customAreaOnly ? customAreaTab.getBounds() : getLocalBounds());
}

void PluginEditor::updateSkin(bool customAreaOnly) {
    applySkin(btnCustomShift, {{383, 135}, Art::customShiftButton});
    // With customAreaOnly just the SHIFT button gets new images; the panel and the other controls
    // keep the ones they have.
    if (customAreaOnly)
        return;

    panelImage = composePanel();
    skinEdgeTabs();
    skinDisplays();
    skinButtons();
    // Not part of skinButtons, because showOverdubState calls it again to swap red and green.
    updateOverdubImages();
    rhythm.updateSkin();
    scene.updateSkin();
}

void PluginEditor::skinEdgeTabs() {
    const ButtonImages off = brighteningImages(Art::linkTabOff, hoverBrightening);
    const ButtonImages on = brighteningImages(Art::linkTabOn, hoverBrightening);
    btnLink.setImages(off.normal, off.over, off.down, on.normal, on.over, on.down, loadArtwork(Art::linkTabDisabled));
    btnLink.setBounds(boundsOf(Art::linkTabOff, edgeTabPosition));

    const ButtonImages gear = brighteningImages(Art::settingsTab, settingsPressedBrightening);
    btnSettings.setImages(gear.normal, gear.over, gear.down);
    btnSettings.setBounds(boundsOf(Art::settingsTab, edgeTabPosition));
}

void PluginEditor::skinDisplays() {
    dispInputPeakMeter.setFrames(loadArtwork(Art::peakLamp));
    dispInputPeakMeter.setBounds(boundsOf(Art::peakLamp, inputMeterPosition));
    dispOutputPeakMeter.setFrames(loadArtwork(Art::peakLamp));
    dispOutputPeakMeter.setBounds(boundsOf(Art::peakLamp, outputMeterPosition));

    WidgetBlinkDigits::SegmentImages segments;
    // transform writes one image for each entry of segmentArt and does not check the room, so
    // SegmentImages must hold at least these seven, in the order a to g.
    std::ranges::transform(segmentArt, segments.begin(), loadArtwork);
    dispBpm7Seg.setSegmentImages(segments, loadArtwork(Art::decimalPoint), digitPitch);
    dispBpm7Seg.setBounds(tempoDisplayBounds);
    customPopup.setBounds(tempoDisplayBounds);
}

void PluginEditor::skinButtons() {
    applySkin(btnAuto, {{321, 42}, Art::autoOff, Art::autoOn});
    applySkin(btnTap, {{445, 42}, Art::tapButton});
    applySkin(btnNudgeMinus, {{368, 95}, Art::nudgeMinus});
    applySkin(btnNudgePlus, {{400, 95}, Art::nudgePlus});
    btnSignalFlow.setBounds(signalFlowBounds);

    applySkin(btnExit, {{90, 193}, Art::exitOff, Art::exitOn});
    applySkin(btnDelete, {{278, 167}, Art::deleteButton, Art::deleteButtonLit});

    applySkins(addFxBeatButtons, addFxBeatSkins);
    applySkin(btnAddFxUp, {{683, 134}, Art::addFxUp});
    applySkin(btnAddFxDown, {{683, 196}, Art::addFxDown});
    applySkin(btnAddFxBeat, {{468, 167}, Art::addFxButton, Art::addFxButtonLit});

    applySkins(releaseFxButtons, releaseFxSkins);
    applySkin(btnRlsFxToggle, {{384, 253}, Art::releaseSelectButton});
    applySkin(btnRlsFxOn, {{369, 275}, Art::releaseButton}, releasePressedDarkening);
}

/// Red for recording, green for playing live over the loop.
void PluginEditor::updateOverdubImages() {
    // The value holds flags, so the live bit is tested by itself; whatever other bits are set, its
    // absence gives red.
    const bool live = (paramManager.getHostValue(HostParam::Overdub) & overdubLive) != 0;
    // This comes first because applySkin places the button, and the halo below is measured from
    // its bounds.
    applySkin(btnOverdub, {overdubPosition, Art::overdubGrey, live ? Art::overdubGreen : Art::overdubRed});

    // A drawable takes its place from its path, so both path and fill are in the editor's coordinates.
    const juce::Rectangle<float> area = btnOverdub.getBounds().toFloat().expanded(haloWidth);
    juce::Path halo;
    halo.addEllipse(area);
    dispOverdubBeat.setPath(halo);

    const juce::Colour colour(live ? liveHaloColour : recordHaloColour);
    // The gradient is radial: its radius runs from the centre to the middle of the left edge. With
    // a button 60 pixels wide, the area is 66 wide and the radius 33; the colour stays full up to
    // 0.8 × 33 = 26.4 pixels and is clear at 33. Without the extra stop it would fade from the
    // centre on.
    juce::ColourGradient glow(colour, area.getCentre(), colour.withAlpha(0.0f), {area.getX(), area.getCentreY()}, true);
    glow.addColour(haloSolidShare, colour);
    dispOverdubBeat.setFill(glow);
}
