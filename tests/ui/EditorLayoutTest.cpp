/*
 * Compares every control of the editor with tables of names, groups and places, so that a control
 * moved, renamed, added or dropped by accident fails. The main panel's table is written out, while
 * the regular grids of the custom pages are computed. Both go through expectPlaced for the single
 * control. Each test also checks the other direction, that the editor and the table hold the same
 * set: the first by striking names off a set, the second by counting.
 */
#include "tests/ui/EditorRig.h"

namespace {

// What is expected of one control. The group is compared with the component ID, and the bounds are
// relative to the parent: the editor for the main panel, the page for a custom choice. A
// radioGroup of 0 means that the control is no radio button; choiceValue is then not looked at.
struct Placed {
    std::string name;
    const char* group;
    juce::Rectangle<int> bounds;
    int radioGroup = 0;
    int choiceValue = 0;
};

// Every control of the main panel, where the user finds it on the unit's picture, in editor pixels.
// clang-format off
const std::vector<Placed> mainPanel{
    {"BtnLink",             "GROUP_GLOBAL",     {769,   0,  31, 100}},
    {"BtnSettings",         "GROUP_GLOBAL",     {769,   0,  31,  53}},
    {"DispInputPeakMeter",  "GROUP_GLOBAL",     {378,  17,   4,   8}},
    {"DispOutputPeakMeter", "GROUP_GLOBAL",     {419,  17,   4,   8}},
    {"BtnAuto",             "GROUP_GLOBAL",     {321,  42,  35,  35}},
    {"DispBpm7Seg",         "GROUP_GLOBAL",     {371,  47,  60,  29}},
    {"CustomPopup",         "GROUP_GLOBAL",     {371,  47,  60,  29}},
    {"BtnTap",              "GROUP_GLOBAL",     {445,  42,  35,  35}},
    {"BtnNudgeMinus",       "GROUP_GLOBAL",     {368,  95,  32,  14}},
    {"BtnNudgePlus",        "GROUP_GLOBAL",     {400,  95,  32,  14}},
    {"BtnSignalFlow",       "GROUP_GLOBAL",     {364, 166,  72,  73}},
    {"WindowSettings",      "GROUP_GLOBAL",     {  0,   0, 800, 526}},
    {"DispRhythmRing",      "GROUP_RHYTHM_FX",  { 54,  26, 302, 302}},
    {"BtnRoll",             "GROUP_RHYTHM_FX",  { 91,  70,  68,  67}},
    {"BtnTrans",            "GROUP_RHYTHM_FX",  {128,  48,  61,  65}},
    {"BtnMtDelay",          "GROUP_RHYTHM_FX",  {178,  45,  55,  55}},
    {"BtnRevDelay",         "GROUP_RHYTHM_FX",  {222,  48,  61,  65}},
    {"BtnOffset",           "GROUP_RHYTHM_FX",  {252,  70,  68,  67}},
    {"BtnKick",             "GROUP_RHYTHM_FX",  { 91, 216,  68,  67}},
    {"BtnSnare",            "GROUP_RHYTHM_FX",  {128, 241,  61,  65}},
    {"BtnClap",             "GROUP_RHYTHM_FX",  {178, 254,  55,  55}},
    {"BtnHihat",            "GROUP_RHYTHM_FX",  {222, 241,  61,  65}},
    {"BtnCymbal",           "GROUP_RHYTHM_FX",  {252, 217,  68,  66}},
    {"RtmKnob",             "GROUP_RHYTHM_FX",  {127,  97, 160, 160}},
    {"SldRytmKnobRot",      "GROUP_RHYTHM_FX",  {141, 144,  16,  65}},
    {"SldRytmKnobPush",     "GROUP_RHYTHM_FX",  {174, 111,  65,  16}},
    {"DispRhythmAssistLine","GROUP_RHYTHM_FX",  {127,  97, 160, 160}},
    {"SldCommOscVol",       "GROUP_RHYTHM_FX",  { 27, 197,  40, 140}},
    {"BtnCommOscVolPlus",   "GROUP_RHYTHM_FX",  { 58, 258,  26,  34}},
    {"BtnCommOscVolMinus",  "GROUP_RHYTHM_FX",  { 80, 290,  34,  27}},
    {"DispOverdubBeat",     "GROUP_RHYTHM_FX",  { 87, 129,  36,  36}},
    {"BtnOverdub",          "GROUP_RHYTHM_FX",  { 90, 132,  30,  30}},
    {"BtnExit",             "GROUP_RHYTHM_FX",  { 90, 193,  30,  30}},
    {"BtnDelete",           "GROUP_RHYTHM_FX",  {278, 167,  54,  21}},
    {"DispSceneRing",       "GROUP_SCENE_FX",   {443,  26, 302, 302}},
    {"BtnMod",              "GROUP_SCENE_FX",   {480,  70,  68,  67}},
    {"BtnScnEcho",          "GROUP_SCENE_FX",   {517,  48,  61,  65}},
    {"BtnNoise",            "GROUP_SCENE_FX",   {567,  45,  55,  55}},
    {"BtnSpiralUp",         "GROUP_SCENE_FX",   {611,  48,  61,  65}},
    {"BtnReverbUp",         "GROUP_SCENE_FX",   {641,  70,  68,  67}},
    {"BtnHpf",              "GROUP_SCENE_FX",   {480, 217,  68,  66}},
    {"BtnLpf",              "GROUP_SCENE_FX",   {517, 241,  61,  65}},
    {"BtnPitch",            "GROUP_SCENE_FX",   {567, 254,  55,  55}},
    {"BtnSpiralDown",       "GROUP_SCENE_FX",   {611, 241,  61,  65}},
    {"BtnReverbDown",       "GROUP_SCENE_FX",   {641, 216,  68,  67}},
    {"BtnScnKnob",          "GROUP_SCENE_FX",   {514,  97, 160, 160}},
    {"SldScnKnobRot",       "GROUP_SCENE_FX",   {528, 144,  16,  65}},
    {"SldScnKnobPush",      "GROUP_SCENE_FX",   {561, 111,  65,  16}},
    {"DispSceneAssistLine", "GROUP_SCENE_FX",   {514,  97, 160, 160}},
    {"SldNoiseVol",         "GROUP_SCENE_FX",   {721,  42,  40, 140}},
    {"BtnNoiseVolPlus",     "GROUP_SCENE_FX",   {687,  41,  33,  28}},
    {"BtnNoiseVolMinus",    "GROUP_SCENE_FX",   {716,  67,  27,  34}},
    {"BtnAddFxBeat1",       "GROUP_SCENE_FX",   {743, 113,  46,  19}, 184, 1},
    {"BtnAddFxBeat2",       "GROUP_SCENE_FX",   {748, 135,  46,  19}, 184, 2},
    {"BtnAddFxBeat3",       "GROUP_SCENE_FX",   {750, 157,  46,  19}, 184, 3},
    {"BtnAddFxBeat4",       "GROUP_SCENE_FX",   {750, 179,  46,  19}, 184, 4},
    {"BtnAddFxBeat5",       "GROUP_SCENE_FX",   {748, 201,  46,  19}, 184, 5},
    {"BtnAddFxBeat6",       "GROUP_SCENE_FX",   {743, 223,  46,  19}, 184, 6},
    {"BtnAddFxUp",          "GROUP_SCENE_FX",   {683, 134,  26,  26}},
    {"BtnAddFxDown",        "GROUP_SCENE_FX",   {683, 196,  26,  26}},
    {"BtnAddFxBeat",        "GROUP_SCENE_FX",   {468, 167,  54,  21}},
    {"BtnRlsFxToggle",      "GROUP_RELEASE_FX", {384, 253,  33,  12}},
    {"BtnVinylBrake",       "GROUP_RELEASE_FX", {346, 231,  40,  20}, 196, 1},
    {"BtnRlsEcho",          "GROUP_RELEASE_FX", {386, 231,  28,  20}, 196, 2},
    {"BtnBackSpin",         "GROUP_RELEASE_FX", {414, 231,  40,  20}, 196, 3},
    {"BtnRlsFxOn",          "GROUP_RELEASE_FX", {369, 275,  63,  63}},
    {"CustomAreaBackground","GROUP_CUSTOM",     {  0, 350, 800, 176}},
    {"BtnCustomShift",      "GROUP_CUSTOM",     {383, 135,  33,  12}},
    {"TabCustomArea",       "GROUP_CUSTOM",     {  0, 350, 800, 176}},
};
// clang-format on

std::vector<Placed> customPages() {
    // A choice stands for the value that it sets: the loop length's are 0 for four beats and 1 for eight.
    std::vector<Placed> controls{
        {"BtnOverdubCustom1", "GROUP_CUSTOM", {34, 52, 51, 15}, 183, 0},
        {"BtnOverdubCustom2", "GROUP_CUSTOM", {34, 75, 51, 15}, 183, 1},
    };
    // The order matters: the position gives both the column and the radio group, from 178 for Kick
    // to 182 for Cymbal.
    const std::array drums{"Kick", "Snare", "Clap", "Hihat", "Cymbal"};
    for (int k = 0; k < 5; ++k) {
        controls.push_back({("SldRytm" + std::string(drums[k]) + "Vol"), "GROUP_CUSTOM", {216 + 128 * k, 13, 40, 115}});
        // Six choices in two columns, filled downwards three at a time, with 128 pixels from drum
        // to drum. BtnSnare5 has k = 1 and n = 5: x is 198 + 128 = 326, y is 45 + 26 * 1 = 71, the
        // group is 179.
        for (int n = 1; n <= 6; ++n)
            controls.push_back({("Btn" + std::string(drums[k]) + std::to_string(n)),
                                "GROUP_CUSTOM",
                                {(n <= 3 ? 145 : 198) + 128 * k, 45 + 26 * ((n - 1) % 3), 52, 25},
                                178 + k,
                                n});
    }

    // A block of choices that share one radio group, with the x of its left edge.
    struct Column {
        const char* name;
        int x;
        int radioGroup;
    };
    // BtnNoise is missing here because it has four choices instead of two and gets a loop of its
    // own.
    const std::array<Column, 4> upper{
        {{"BtnMod", 53, 185}, {"BtnScnEcho", 196, 186}, {"BtnSpiralUp", 482, 188}, {"BtnReverbUp", 625, 189}}};
    const std::array<Column, 5> lower{{{"BtnHpf", 53, 190},
                                       {"BtnLpf", 196, 191},
                                       {"BtnPitch", 339, 192},
                                       {"BtnSpiralDown", 482, 193},
                                       {"BtnReverbDown", 625, 194}}};
    for (const Column& column : upper)
        for (int i = 1; i <= 2; ++i)
            controls.push_back({column.name + std::to_string(i),
                                "GROUP_CUSTOM",
                                {column.x, i == 1 ? 24 : 45, 121, 20},
                                column.radioGroup,
                                i});
    // Two by two, filled row by row: odd choices on the left, 1 and 2 on top, so BtnNoise3 is at
    // 339, 45. Two widths of 60 and a gap of 1 make up the 121 pixels of the other columns.
    for (int i = 1; i <= 4; ++i)
        controls.push_back({"BtnNoise" + std::to_string(i),
                            "GROUP_CUSTOM",
                            {i % 2 == 1 ? 339 : 400, i <= 2 ? 24 : 45, 60, 20},
                            187,
                            i});
    for (const Column& column : lower)
        for (int i = 1; i <= 2; ++i)
            controls.push_back({column.name + std::to_string(i),
                                "GROUP_CUSTOM",
                                {column.x, i == 1 ? 93 : 114, 121, 20},
                                column.radioGroup,
                                i});

    // Three grids of three columns, filled row by row; the echo has no ninth choice.
    const std::array<Column, 3> release{
        {{"BtnVinylBrake", 129, 197}, {"BtnRlsEcho", 321, 198}, {"BtnBackSpin", 513, 199}}};
    for (const Column& grid : release)
        for (int n = 1; n <= (grid.radioGroup == 198 ? 8 : 9); ++n)
            controls.push_back({grid.name + std::to_string(n),
                                "GROUP_CUSTOM",
                                {grid.x + 53 * ((n - 1) % 3), 45 + 26 * ((n - 1) / 3), 52, 25},
                                grid.radioGroup,
                                n});
    // 85 controls in all: 2 for the loop length, 35 for the drums, 22 for the scene effects and 26
    // for the release effects. The test expects to meet exactly as many.
    return controls;
}

// Checks that do not stop at the first mismatch, so one run reports everything that is wrong with
// a control. The origin is added to the control's bounds before they are compared; an empty one
// leaves them in the parent's coordinates.
void expectPlaced(juce::Component& control, const Placed& expected, juce::Point<int> origin) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(control.getComponentID(), expected.group);
    EXPECT_EQ(control.getBounds() + origin, expected.bounds);
    // The widget's real type decides, not the table. A plain control listed with a radio group
    // therefore fails in the other branch.
    if (auto* const choice = dynamic_cast<WidgetRadioButton*>(&control)) {
        EXPECT_EQ(choice->getRadioGroupId(), expected.radioGroup);
        EXPECT_EQ(choice->getChoiceValue(), expected.choiceValue);
    } else {
        EXPECT_EQ(expected.radioGroup, 0) << "is no choice";
    }
}

}  // namespace

TEST(EditorLayout, EveryControlOfThePanelHasItsNameGroupAndPlace) {
    EditorRig rig;
    std::set<juce::String> names;
    // The tooltip window is a child of the editor too, but no control, and would otherwise be left
    // over at the end.
    for (juce::Component* child : rig.editor->getChildren())
        if (child != &rig.find<juce::TooltipWindow>("tooltip"))
            names.insert(child->getName());

    for (const Placed& expected : mainPanel) {
        juce::Component* const control = findNamed(*rig.editor, expected.name.c_str());
        ASSERT_NE(control, nullptr) << expected.name;
        // findNamed also searches inside children, so a control that had slipped into some
        // container would be found all the same. Only this line tells that it sits directly on the
        // panel.
        EXPECT_EQ(control->getParentComponent(), rig.editor.get()) << expected.name;
        expectPlaced(*control, expected, {});
        // Whatever is left in the set after the loop is on the panel but not in the table.
        names.erase(juce::String(expected.name));
    }
    EXPECT_THAT(names, testing::IsEmpty()) << "controls that the panel should not have";

    // The tabs of the edge lie one above the other, and the popup over the tempo.
    const auto& children = rig.editor->getChildren();
    // A later child lies in front. Both tabs start at y 0, and BtnLink reaches down to 100, so
    // BtnSettings must be in front to show and take clicks in its 53 pixels.
    EXPECT_GT(children.indexOf(&rig.find("BtnSettings")), children.indexOf(&rig.find("BtnLink")));
    EXPECT_GT(children.indexOf(&rig.find("CustomPopup")), children.indexOf(&rig.find("DispBpm7Seg")));
}

TEST(EditorLayout, EveryChoiceOfTheCustomPagesHasItsNameGroupAndPlace) {
    EditorRig rig;
    auto& tab = rig.find<WidgetCustomAreaTab>("TabCustomArea");
    const std::vector<Placed> controls = customPages();
    int found = 0;
    // The custom area is never opened here: the pages and their choices have to exist from the
    // start.
    for (const char* page : {"RhythmBase", "SceneBase", "ReleaseBase"}) {
        juce::Component& base = *findNamed(tab, page);
        for (juce::Component* child : base.getChildren()) {
            const auto expected = std::ranges::find_if(
                controls, [&](const Placed& control) { return child->getName().toStdString() == control.name; });
            // Stops the test, because the iterator is dereferenced next.
            ASSERT_NE(expected, controls.end()) << page << " holds " << child->getName();
            expectPlaced(*child, *expected, {});
            ++found;
        }
    }
    // Each child was found in the table, so a lower count means that a listed choice is on none of
    // the pages.
    EXPECT_EQ(found, static_cast<int>(controls.size()));
}
