// The editor's life, and the opening and closing of its custom area.

#include "ui/PluginEditor.h"

#include "ui/widgets/Fade.h"

namespace {

constexpr int customAreaFadeMs = 200;

}  // namespace

PluginEditor::PluginEditor(juce::AudioProcessor& owner, ParamManager& manager)
    : AudioProcessorEditor(owner), paramManager(manager) {
    setOpaque(true);
    layOutWidgets();
    addMouseListener(this, true);
    updateSkin(false);
    setSize(panelWidth, panelHeight);
    restartBlinkPhase();
    btnLink.setEnabled(paramManager.isHardwareEnabled() && paramManager.isUnitPresent());

    // The values are shown at once, so that the first picture is right. The custom area waits for the message loop, by
    // when the host has given the editor a window to resize.
    paramManager.setEditor(this);
    paramManager.sendStateToEditor(false);
    showQueuedEvents();
}

PluginEditor::~PluginEditor() {
    paramManager.setEditor(nullptr);
    cancelPendingUpdate();
    releaseHeldControls();
}

void PluginEditor::paint(juce::Graphics& g) {
    // A host may make the window larger than the panel, if only by a pixel of rounding on a scaled display.
    if (!panelImage.getBounds().contains(g.getClipBounds()))
        g.fillAll(juce::Colours::black);
    g.drawImageAt(panelImage, 0, 0);
}

/// The state alone says whether the area is open. The height does not: a host may round it, or refuse it.
void PluginEditor::animateCustomArea(bool open) {
    const bool isOpening =
        customAreaAnimState == CustomAreaState::fadingIn || customAreaAnimState == CustomAreaState::open;
    if (open == isOpening)
        return;

    customAreaAnimState = open ? CustomAreaState::fadingIn : CustomAreaState::fadingOut;
    fadeTo(customAreaAnimator, customAreaTab, open ? 1.0f : 0.0f, customAreaFadeMs);
    if (open)
        setSize(panelWidth, panelHeight + customAreaHeight);
}

void PluginEditor::changeListenerCallback(juce::ChangeBroadcaster*) {
    if (customAreaAnimator.isAnimating())
        return;
    if (customAreaAnimState == CustomAreaState::fadingIn) {
        customAreaAnimState = CustomAreaState::open;
        // Once more: a host that was still setting up its window may have put the first size back since.
        setSize(panelWidth, panelHeight + customAreaHeight);
    } else if (customAreaAnimState == CustomAreaState::fadingOut) {
        customAreaAnimState = CustomAreaState::closed;
        customAreaTab.setVisible(false);
        setSize(panelWidth, panelHeight);
    }
}

bool PluginEditor::isCustomAreaFading() const {
    return customAreaAnimState == CustomAreaState::fadingIn || customAreaAnimState == CustomAreaState::fadingOut;
}

bool PluginEditor::acceptsCustomAreaToggle() const {
    return !isCustomAreaFading() && !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

void PluginEditor::customAreaTabChanged(CustomTab tab) {
    paramManager.setCustomTab(tab);
    customAreaTab.showPage(tab);
}

/// For a new editor, and for a project that is restored under an open one.
void PluginEditor::followStoredCustomArea() {
    customAreaTab.showPage(paramManager.getCustomTab());
    animateCustomArea(paramManager.isCustomAreaOpen());
}
