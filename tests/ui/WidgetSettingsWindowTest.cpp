/*
 * Checks the settings window through synthetic clicks and by comparing rendered images. The clicks
 * map out the area that keeps the window open, while the differences between two renderings locate
 * the panel, the button's lettering and a notice that depends on the file name given to the
 * constructor.
 */
#include "ui/WidgetSettingsWindow.h"

#include "tests/support/Rendering.h"
#include "tests/support/SyntheticMouse.h"

TEST(SettingsWindow, ClosesOnAClickBesideItsPanel) {
    WidgetSettingsWindow window;
    // A click at (559, 254) still keeps the window open, although the panel measured in the next
    // test is 317 by 157 from (242, 97) and so ends at 558 and 253.
    const std::tuple<int, int, bool> cases[] = {{242, 97, true},   {559, 254, true}, {241, 150, false},
                                                {560, 150, false}, {400, 96, false}, {400, 255, false},
                                                {799, 525, false}};
    for (const auto& [x, y, stays] : cases) {
        window.setVisible(true);
        SyntheticMouse(window, {x, y}).click();
        EXPECT_EQ(window.isVisible(), stays) << x << ", " << y;
    }
}

TEST(SettingsWindow, DimsTheEditorAndOffersOnlyOk) {
    WidgetSettingsWindow window;
    window.setVisible(true);
    for (const juce::Component* child : window.getChildren())
        EXPECT_EQ(child->isVisible(), child == &window.okButton) << child->getName();
    EXPECT_EQ(window.getComponentAt(400, 223), &window.okButton);

    const juce::Image image = render(window);
    const juce::Colour dimming = image.getPixelAt(0, 0);
    EXPECT_NEAR(dimming.getFloatAlpha(), 0.5f, 0.01f);
    EXPECT_EQ(differingArea(image, solidImage(800, 526, dimming)), juce::Rectangle(242, 97, 317, 157));

    // Without its text the button differs from the earlier image only in the lettering, so the
    // differing area gives the lettering's bounds.
    window.okButton.setButtonText({});
    const juce::Rectangle lettering = differingArea(image, render(window));
    EXPECT_LE(lettering.getCentre().getDistanceFrom({400, 223}), 2);
}

TEST(SettingsWindow, ShowsTheVstNoticeOnlyInAVstFile) {
    const auto shownFor = [](const char* fileName) {
        WidgetSettingsWindow window(juce::File::getCurrentWorkingDirectory().getChildFile(fileName));
        return render(window);
    };
    const juce::Image without = shownFor("Ordalix.dpm");
    for (const char* fileName : {"Ordalix.DLL", "Ordalix.vst"}) {
        const juce::Rectangle notice = differingArea(shownFor(fileName), without);
        EXPECT_GT(notice.getWidth(), 150) << fileName;
        EXPECT_TRUE(juce::Rectangle(288, 163, 226, 21).contains(notice)) << fileName;
    }
}
