/*
 * Builds three pages of radio choices and level sliders from tables, one choice for each value of
 * an internal parameter. The tabs and pages are made first, because the builders then place their
 * controls on them. A press on a choice goes to `gateButtonChanged`, which writes the parameter
 * and informs the listener. Values from elsewhere come in through `showInternalParameter`, which
 * lights the matching choice without a notification. A click on a tab is only reported, and the
 * page turns when `showPage` is called.
 */
#include "ui/WidgetCustomAreaTab.h"

#include "ui/PanelLayout.h"

namespace {

using Point = juce::Point<int>;

// The pages begin this far down, so a page position needs this much added to its y when `paint`
// uses it.
constexpr int tabBarDepth = 31;

struct PageLayout {
    const char *tabName, *pageName;
    int tabX;
    Art tabOff, tabOn, background;
};

// In the order of `CustomTab`.
constexpr std::array<PageLayout, 3> pageLayouts{{
    {"RHYTHM FX", "RhythmBase", 14, Art::rhythmTabOff, Art::rhythmTabOn, Art::rhythmPage},
    {"SCENE FX", "SceneBase", 130, Art::sceneTabOff, Art::sceneTabOn, Art::scenePage},
    {"RELEASE FX", "ReleaseBase", 246, Art::releaseTabOff, Art::releaseTabOn, Art::releasePage},
}};

/// Blocks of equal buttons side by side, in the coordinates of a page.
struct Grid {
    Point origin, cellPitch;
    int blockPitch;

    // The second block's second column and row in `buildUpGrid` start at x = 53 + 143 + 61 = 257
    // and y = 24 + 21 = 45.
    constexpr Point cell(int block, int column, int row) const {
        return {origin.x + block * blockPitch + column * cellPitch.x, origin.y + row * cellPitch.y};
    }
};

// A single block with a single column, so only the row pitch matters: the second length stands at
// (34, 75).
constexpr Grid loopLengthGrid{{34, 52}, {0, 23}, 0};
constexpr Grid drumTypeGrid{{145, 45}, {53, 26}, 128};
constexpr Grid drumLevelGrid{{216, 13}, {}, 128};
constexpr Grid buildUpGrid{{53, 24}, {61, 21}, 143};
constexpr Grid breakDownGrid{{53, 93}, {61, 21}, 143};
constexpr Grid releaseGrid{{129, 45}, {53, 26}, 192};

// Radio groups, one to a parameter.
constexpr int firstDrumGroup = 178;
// The five drums take the groups 178 to 182, one each, so this is the next free number.
constexpr int loopLengthGroup = 183;
constexpr int firstSceneGroup = 185;
constexpr int firstReleaseGroup = 197;

constexpr int drumTypeRows = 3;
constexpr int releaseColumns = 3;
// With three columns, the ninth cell is column 2, row 2. In the second block that is x = 129 + 192
// + 106 = 427 and y = 45 + 52 = 97.
constexpr Point releaseGapPosition = releaseGrid.cell(1, 2, 2);  // the echo has only eight lengths

constexpr float drumFontHeight = 11.0f;
constexpr float sceneFontHeight = 12.0f;
constexpr float releaseFontHeight = 13.0f;

// Indexed by voice together with `drumVolumeParams` and `drumTypeParams`, so all three must keep
// the same order.
constexpr std::array drumNames{"Kick", "Snare", "Clap", "Hihat", "Cymbal"};

// Both ends of the range count: 0 to 7 gives eight choices.
int choiceCount(InternalParam param) {
    return specOf(param).maximum - specOf(param).minimum + 1;
}

}  // namespace

WidgetCustomAreaTab::TabButton::TabButton(const char* name, Art offArt, Art onArt)
    : juce::Button(name), off(loadArtwork(offArt)), on(loadArtwork(onArt)) {
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus(false);
}

// The height of `off` places both pictures, so `on` must be as tall or it will not stand on the
// bottom edge.
void WidgetCustomAreaTab::TabButton::paintButton(juce::Graphics& g, bool, bool) {
    g.drawImageAt(getToggleState() ? on : off, 0, getHeight() - off.getHeight());
}

// The loop length choices go without this call, but their text still reaches the listener when
// they are pressed.
void WidgetCustomAreaTab::Choice::showText(float fontHeight) {
    setButtonText(std::string(text.view()), fontHeight);
    setTextColours(juce::Colours::white, juce::Colours::black);
}

WidgetCustomAreaTab::WidgetCustomAreaTab(ParamManager& manager, Listener& editor)
    : juce::Component("TabCustomArea"), paramManager(manager), listener(editor) {
    // Must come before the builders, which look up their page by index. `showPage` comes last,
    // when there is something to show.
    addPages();
    buildRhythmPage();
    buildScenePage();
    buildReleasePage();
    showPage(paramManager.getCustomTab());
}

void WidgetCustomAreaTab::addPages() {
    for (const PageLayout& layout : pageLayouts) {
        // The number of pages so far is the index of the page about to be added, which is why the
        // table must follow the order of `CustomTab`.
        const auto tab = static_cast<CustomTab>(pages.size());

        // A deque leaves its elements where they are when it grows at the end. The components need
        // that, since their parents keep pointers to them.
        TabButton& button = tabButtons.emplace_back(layout.tabName, layout.tabOff, layout.tabOn);
        button.setBounds(layout.tabX, 0, infoOf(layout.tabOff).width, tabBarDepth);
        button.onClick = [this, tab] { listener.customAreaTabChanged(tab); };

        Page& page = pages.emplace_back(layout.pageName);
        page.setBounds(0, tabBarDepth, panelWidth, customAreaHeight - tabBarDepth);
        addToGroup(*this, customGroup, button, page);
    }
}

void WidgetCustomAreaTab::buildRhythmPage() {
    const std::array<LampImages, 2> loopImages{
        {{Art::fourBeatOff, Art::fourBeatOn}, {Art::eightBeatOff, Art::eightBeatOn}}};
    for (int length = 0; length < std::ssize(loopImages); ++length)
        addChoice(
            {CustomTab::rhythm, "BtnOverdubCustom", InternalParam::OverdubBeat, loopLengthGroup, loopImages[length]},
            length, loopLengthGrid.cell(0, 0, length), loopLengthText(length));

    const LampImages images(Art::drumChoiceOff, Art::drumChoiceOn);
    for (int voice = 0; voice < drumVoiceCount; ++voice) {
        const juce::String drum = drumNames[voice];
        LevelControl& level =
            drumVolumeSliders.emplace_back("SldRytm" + drum + "Vol", paramManager, drumVolumeParams[voice]);
        applySkin(level, {.position = drumLevelGrid.cell(voice, 0, 0),
                          .frame = Art::drumLevelFrame,
                          .numberGround = Art::drumLevelValue,
                          .emptyTrack = Art::drumTrackEmpty,
                          .fullTrack = Art::drumTrackFull,
                          .numberPosition = {5, 6},
                          .trackPosition = {10, 28}});
        addToGroup(pageOf(CustomTab::rhythm), customGroup, level);

        const ChoiceGroup group{CustomTab::rhythm, "Btn" + drum, drumTypeParams[voice], firstDrumGroup + voice, images};
        // Drum types run down each column of three before starting the next: index 4 lands in
        // column 1, row 1, and index 5 in column 1, row 2.
        for (int index = 0; index < choiceCount(group.param); ++index)
            addChoice(group, index, drumTypeGrid.cell(voice, index / drumTypeRows, index % drumTypeRows),
                      typeText(index + 1))
                .showText(drumFontHeight);
    }
}

void WidgetCustomAreaTab::buildScenePage() {
    const LampImages red(Art::sceneChoiceOff, Art::sceneChoiceRed), blue(Art::sceneChoiceOff, Art::sceneChoiceBlue),
        narrow(Art::noiseChoiceOff, Art::noiseChoiceOn);

    for (int effect = 0; effect < std::ssize(sceneTypeParams); ++effect) {
        const InternalParam param = sceneTypeParams[effect];
        // The first `lastBuildUpPad` effects use the upper grid and red lamps, the others the
        // lower grid and blue ones. The remainder taken below starts the second set at block 0
        // again.
        const bool buildsUp = effect < lastBuildUpPad;
        // Two choices make one column of wide buttons. Six make three columns of narrow ones, with
        // index 4 in column 1, row 1. Fewer than two choices would give zero columns and a
        // division by zero below.
        const int columns = choiceCount(param) / 2;  // always two rows
        const Grid& grid = buildsUp ? buildUpGrid : breakDownGrid;
        const LampImages& wide = buildsUp ? red : blue;

        const ChoiceGroup group{CustomTab::scene, sceneLayout.pads[effect].name, param, firstSceneGroup + effect,
                                columns > 1 ? narrow : wide};
        for (int index = 0; index < choiceCount(param); ++index)
            addChoice(group, index, grid.cell(effect % lastBuildUpPad, index % columns, index / columns),
                      typeText(index + 1))
                .showText(sceneFontHeight);
    }
}

void WidgetCustomAreaTab::buildReleasePage() {
    const LampImages images(Art::releaseChoiceOff, Art::releaseChoiceOn);
    for (int effect = 0; effect < std::ssize(releaseBeatParams); ++effect) {
        const ChoiceGroup group{CustomTab::release, releaseFxNames[effect], releaseBeatParams[effect],
                                firstReleaseGroup + effect, images};
        // Unlike the drum types, these run across each row first: index 5 lands in column 2, row
        // 1. The label function counts both effects and lengths from 1.
        for (int index = 0; index < choiceCount(group.param); ++index)
            addChoice(group, index, releaseGrid.cell(effect, index % releaseColumns, index / releaseColumns),
                      releaseBeatLabel(effect + 1, index + 1))
                .showText(releaseFontHeight);
    }
}

WidgetCustomAreaTab::Choice& WidgetCustomAreaTab::addChoice(const ChoiceGroup& group, int index, Point position,
                                                            DisplayText text) {
    Choice& choice = choices.emplace_back(group.name + juce::String(index + 1));
    choice.param = group.param;
    choice.text = text;
    // The choice stores the real parameter value, not its index, so a press can write it unchanged
    // and `showInternalParameter` can compare it directly.
    choice.setChoice(group.radioGroup, specOf(group.param).minimum + index);
    // The group holds only a reference to its images, so the builder's set must live until this
    // call returns.
    setLampImages(choice, group.images);
    // An image's own bounds start at (0, 0), so adding the position gives a button exactly as
    // large as its picture.
    choice.setBounds(group.images.off.getBounds() + position);
    choice.addListener(this);
    addToGroup(pageOf(group.tab), customGroup, choice);
    return choice;
}

void WidgetCustomAreaTab::showPage(CustomTab tab) {
    // If the first call asks for the tab that `currentTab` already holds, nothing changes here.
    // The loop must run all the same, to light that tab and set which pages are visible.
    setAndRepaint(*this, currentTab, tab);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const bool isCurrent = static_cast<CustomTab>(index) == tab;
        tabButtons[index].setToggleState(isCurrent, juce::dontSendNotification);
        pages[index].setVisible(isCurrent);
    }
}

// Looks through the controls of all pages, not just the visible one. A value that no choice of the
// parameter stands for leaves the choices as they are.
void WidgetCustomAreaTab::showInternalParameter(InternalParam param, int value) {
    for (Choice& choice : choices)
        if (choice.param == param && choice.getChoiceValue() == value)
            choice.setToggleState(true, juce::dontSendNotification);
    for (LevelControl& level : drumVolumeSliders)
        if (level.param == param)
            level.setValue(value);
}

// Acts on the press alone; the release that follows would otherwise write the same value again.
void WidgetCustomAreaTab::gateButtonChanged(WidgetGateButton* button, bool isDown) {
    if (!isDown)
        return;
    // The cast holds because only `addChoice` registers this listener, and only on `Choice`
    // objects. Listening to another kind of gate button would break it.
    const auto& choice = static_cast<const Choice&>(*button);
    paramManager.setInternalParameter(choice.param, choice.getChoiceValue(), true);
    listener.customAreaChoiceMade(choice.text);
}

void WidgetCustomAreaTab::paint(juce::Graphics& g) {
    // Decoded only when first seen: the three pictures would add a quarter to the time that an editor takes to open.
    juce::Image& background = pageOf(currentTab).background;
    if (background.isNull())
        background = loadArtwork(pageLayouts[static_cast<std::size_t>(currentTab)].background);

    // The picture also lies behind the tabs, so it is drawn from the top of this component and not
    // from the top of the page.
    g.drawImageAt(background, 0, 0);
    if (currentTab == CustomTab::release)
        g.drawImageAt(releaseGapImage, releaseGapPosition.x, tabBarDepth + releaseGapPosition.y);
}
