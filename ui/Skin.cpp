/*
 * Turns the skin tables into images and bounds on the widgets. A control takes its size from its
 * main artwork, and the pressed faces are computed by darkening rather than loaded. For the level
 * slider, the empty track is painted into the frame beforehand, leaving the full track as a
 * separate image.
 */
#include "ui/Skin.h"

// The darkened images are made from off and on, so those two must be declared before them.
LampImages::LampImages(Art offArt, Art onArt)
    : off(loadArtwork(offArt)), offDown(makeImageDarker(off, pressedDarkening)), on(loadArtwork(onArt)),
      onDown(makeImageDarker(on, pressedDarkening)) {}

// Reads only the artwork's listed size, without loading the image.
juce::Rectangle<int> boundsOf(Art art, juce::Point<int> position) {
    return {position.x, position.y, infoOf(art).width, infoOf(art).height};
}

void setLampImages(WidgetToggleButton& button, const LampImages& images) {
    button.setImages(images.off, {}, images.offDown, images.on, {}, images.onDown, {});
}

void setLampImages(WidgetBlinkButton& button, const LampImages& images) {
    button.setImages(images.off, images.offDown, images.on, images.onDown);
}

void applySkin(WidgetGateButton& button, const GateSkin& skin, float darkening) {
    const juce::Image face = loadArtwork(skin.face);
    button.setImages(face, {}, makeImageDarker(face, darkening));
    button.setBounds(boundsOf(skin.face, skin.position));
}

void applySkin(WidgetToggleButton& button, const LampSkin& skin) {
    setLampImages(button, {skin.off, skin.on});
    button.setBounds(boundsOf(skin.off, skin.position));
}

void applySkin(WidgetBlinkButton& button, const LampSkin& skin) {
    setLampImages(button, {skin.off, skin.on});
    button.setBounds(boundsOf(skin.off, skin.position));
}

void applySkin(WidgetVolumeSlider& slider, const LevelSkin& skin) {
    // A juce::Image shares its pixels with its copies, so drawing on the loaded one directly could
    // alter it for other users. createCopy gives pixels of its own.
    const juce::Image back = loadArtwork(skin.frame).createCopy();
    juce::Graphics{back}.drawImageAt(loadArtwork(skin.emptyTrack), skin.trackPosition.x, skin.trackPosition.y);

    slider.setImages(back, loadArtwork(skin.numberGround), loadArtwork(skin.fullTrack), loadArtwork(Art::levelThumb));
    slider.setPartBounds(boundsOf(skin.numberGround, skin.numberPosition),
                         boundsOf(skin.fullTrack, skin.trackPosition));
    slider.setBounds(boundsOf(skin.frame, skin.position));
}
