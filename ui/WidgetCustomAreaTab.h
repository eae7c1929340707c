#pragma once

#include "ui/LevelControl.h"
#include "ui/Skin.h"

#include <deque>

/// The three pages below the panel, for the settings that have no control of their own on the unit. Their controls set
/// the internal parameters themselves. The names of the effects and instruments are part of the pages' pictures.
class WidgetCustomAreaTab final : public juce::Component, private WidgetGateButton::Listener {
public:
    class Listener {
    public:
        virtual ~Listener() = default;

        /// A tab was clicked. The page changes when the listener calls `showPage`.
        virtual void customAreaTabChanged(CustomTab) = 0;
        virtual void customAreaChoiceMade(DisplayText) = 0;
    };

    WidgetCustomAreaTab(ParamManager&, Listener&);

    void showPage(CustomTab);

    /// Keeps the hidden pages up to date too. Ignores a parameter that is on none of them.
    void showInternalParameter(InternalParam, int value);

    void paint(juce::Graphics&) override;

private:
    /// Its picture stands on its bottom edge.
    struct TabButton : juce::Button {
        TabButton(const char* name, Art offArt, Art onArt);
        void paintButton(juce::Graphics&, bool, bool) override;

        juce::Image off, on;
    };

    struct Page : juce::Component {
        using Component::Component;
        juce::Image background;
    };

    struct Choice : WidgetRadioButton {
        using WidgetRadioButton::WidgetRadioButton;
        void showText(float fontHeight);

        InternalParam param{};
        DisplayText text;
    };

    /// The choices for one parameter. They are named after it and numbered from 1.
    struct ChoiceGroup {
        CustomTab tab;
        juce::String name;
        InternalParam param;
        int radioGroup;
        const LampImages& images;
    };

    void gateButtonChanged(WidgetGateButton*, bool isDown) override;

    void addPages();
    void buildRhythmPage();
    void buildScenePage();
    void buildReleasePage();
    Choice& addChoice(const ChoiceGroup&, int index, juce::Point<int> position, DisplayText);
    Page& pageOf(CustomTab tab) { return pages[static_cast<std::size_t>(tab)]; }

    ParamManager& paramManager;
    Listener& listener;

    CustomTab currentTab = CustomTab::rhythm;
    const juce::Image releaseGapImage = loadArtwork(Art::releaseChoiceGap);
    std::deque<TabButton> tabButtons;
    std::deque<Page> pages;
    std::deque<Choice> choices;
    std::deque<LevelControl> drumVolumeSliders;
};
