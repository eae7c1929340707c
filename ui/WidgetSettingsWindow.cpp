/*
 * Covers its area with a half-transparent black and draws a panel on it, composed once in the
 * constructor from nine image pieces. The controls are added as hidden children, and only
 * `okButton` is then shown, provided its picture loaded. No control has a handler here: the owner
 * reaches them as public members. A press outside the panel hides the window without telling
 * anyone.
 */
#include "ui/WidgetSettingsWindow.h"

#include "resources/Artwork.h"
#include "ui/widgets/PanelFont.h"

namespace {

// As large as the editor with its custom area open.
constexpr int windowWidth = 800;
constexpr int windowHeight = 526;

// All four rectangles are in window coordinates, so moving the panel means moving the other three
// as well.
const juce::Rectangle<int> panelBounds{242, 97, 317, 157};
const juce::Rectangle<int> versionBounds{288, 121, 226, 20};
const juce::Rectangle<int> noticeBounds{288, 163, 226, 20};
const juce::Rectangle<int> okBounds{362, 212, 76, 23};

constexpr float dimming = 0.5f;
constexpr float fontHeight = 14.0f;
constexpr int hardwareRadioGroup = 177;
constexpr const char* versionText = JucePlugin_Name " Ver." JucePlugin_VersionString;

/// Nine square pieces: the corners as they are, the edges and the centre stretched between them.
juce::Image composePanel(int width, int height) {
    constexpr int pieceSize = 7;
    constexpr Art pieces[3][3] = {{Art::windowTopLeft, Art::windowTop, Art::windowTopRight},
                                  {Art::windowLeft, Art::windowCentre, Art::windowRight},
                                  {Art::windowBottomLeft, Art::windowBottom, Art::windowBottomRight}};
    // For a panel 317 wide the column edges are 0, 7, 310 and 317: the corners keep their 7 pixels
    // and the middle stretches to 303.
    const int x[] = {0, pieceSize, width - pieceSize, width};
    const int y[] = {0, pieceSize, height - pieceSize, height};

    // Cleared to transparent at the start. An image is a handle to shared pixels, so a const one
    // can still be drawn into.
    const juce::Image panel(juce::Image::ARGB, width, height, true);
    juce::Graphics g(panel);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            g.drawImage(
                loadArtwork(pieces[row][column]),
                juce::Rectangle<int>::leftTopRightBottom(x[column], y[row], x[column + 1], y[row + 1]).toFloat());
    return panel;
}

}  // namespace

WidgetSettingsWindow::WidgetSettingsWindow(const juce::File& pluginFile)
    : windowImage(composePanel(panelBounds.getWidth(), panelBounds.getHeight())) {
    // The test ignores case. For other extensions the text stays empty and `paint` draws no
    // notice.
    if (pluginFile.hasFileExtension(".vst;.dll"))
        steinbergText = "VST Plug-In Technology by Steinberg.";
    setSize(windowWidth, windowHeight);
    addChoices();
    addButtons();
}

void WidgetSettingsWindow::addChoices() {
    // Sharing a radio group makes switching one on switch the other off.
    for (juce::ToggleButton* choice : {&hardwareOnButton, &hardwareOffButton}) {
        choice->setRadioGroupId(hardwareRadioGroup);
        addChildComponent(choice);
    }
    bodyColourBox.setJustificationType(juce::Justification::centredLeft);
    bodyColourBox.addItem("Black", blackBodyId);
    addChildComponent(bodyColourBox);
}

void WidgetSettingsWindow::addButtons() {
    const juce::Image face = loadArtwork(Art::windowButton);
    const juce::Image over = makeImageBrighter(face, hoverBrightening);
    // Brightened from `over`, not from `face`, so a press stands out from hovering: a channel of
    // 100 becomes about 126, then about 147.
    const juce::Image down = makeImageBrighter(over, hoverBrightening);
    for (WidgetGateButton* button : {&okButton, &cancelButton}) {
        button->setFont(panelFont(fontHeight));
        button->setImages(face, over, down);
        addChildComponent(button);
    }
    okButton.setBounds(okBounds);
    okButton.setVisible(face.isValid());
}

void WidgetSettingsWindow::mouseDown(const juce::MouseEvent& event) {
    // The pixels just past the right and the bottom edge still count as the panel.
    if (!panelBounds.withTrimmedRight(-1).withTrimmedBottom(-1).contains(event.getPosition()))
        setVisible(false);
}

void WidgetSettingsWindow::paint(juce::Graphics& g) {
    g.fillAll(juce::Colours::black.withAlpha(dimming));
    g.drawImageAt(windowImage, panelBounds.getX(), panelBounds.getY());
    g.setFont(panelFont(fontHeight));
    g.setColour(juce::Colours::white);
    g.drawText(versionText, versionBounds, juce::Justification::centredBottom, false);
    g.drawText(steinbergText, noticeBounds, juce::Justification::centredBottom, false);
}
