#pragma once

#include "tests/core/CoreRig.h"
#include "tests/support/ManualClock.h"
#include "tests/support/Rendering.h"
#include "tests/support/SyntheticMouse.h"
#include "ui/PluginEditor.h"

#include <gmock/gmock.h>

inline juce::Component* findNamed(juce::Component& parent, const juce::String& name) {
    for (juce::Component* child : parent.getChildren())
        if (juce::Component* found = child->getName() == name ? child : findNamed(*child, name))
            return found;
    return nullptr;
}

/// The middle of what a component draws, which for a ring segment is not the middle of its bounds.
inline juce::Point<int> visibleCentreOf(juce::Component& component) {
    const juce::Image image = render(component);
    juce::Point<float> sum;
    float weight = 0.0f;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            const float alpha = image.getPixelAt(x, y).getFloatAlpha();
            sum += juce::Point(x, y).toFloat() * alpha;
            weight += alpha;
        }
    }
    return (sum / weight).roundToInt();
}

/// A processor with its editor open, in no window. Timers run on `advance`; only the fades run on real time.
class EditorRig : public ManualClock, public CoreRig {
public:
    EditorRig() { open(); }

    ~EditorRig() {
        close();
        EXPECT_EQ(host.changesOutsideGestures, 0);
    }

    void open() {
        close();
        editor.reset(processor.createEditorIfNeeded());
        editor->setVisible(true);
        deliverMessages();
    }

    void close() {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }

    /// Turns the message loop until all that was sent either way has arrived. No time passes.
    void settle() {
        params.drainHandOff();
        deliverMessages();
    }

    /// Automates a parameter and lets the panel show it.
    void set(HostParam param, int value) {
        automate(param, value);
        settle();
    }

    /// Moves one control of the unit, as if this instance were linked to it.
    void moveOnUnit(UnitControl control, int value) {
        params.setInternalParameter(InternalParam::Link, linkLinked, false);
        snapshot[static_cast<std::size_t>(control)] = static_cast<std::uint8_t>(value);
        params.reportReceived(snapshot);
        settle();
    }

    template <typename Widget = juce::Component>
    Widget& find(const juce::String& name) const {
        auto* const widget = dynamic_cast<Widget*>(findNamed(*editor, name));
        if (widget == nullptr)
            throw std::invalid_argument("no such control: " + name.toStdString());
        return *widget;
    }

    /// Over the control's visible centre, where nothing else may take the clicks.
    SyntheticMouse mouseOn(const juce::String& name) const {
        juce::Component& control = find(name);
        const juce::Point<int> point = editor->getLocalPoint(&control, visibleCentreOf(control));
        const juce::Component* const target = editor->getComponentAt(point);
        EXPECT_TRUE(target == &control || control.isParentOf(target)) << name << " is covered";
        return {*editor, point};
    }

    /// The message loop turns after the press and after the release, as it does under a real hand. In between, as on a
    /// screen, the pressed control is drawn: JUCE flashes a button that is let go before it was drawn pressed, and it
    /// ends the flash on a timer of real time by asking its own pointer, which would let go of a later press there.
    void click(const juce::String& name) {
        SyntheticMouse mouse = mouseOn(name);
        mouse.press();
        settle();
        render(mouse.component());
        mouse.release();
        settle();
    }

    /// Runs the message loop on real time. False when that takes far too long.
    bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (settle(); !done() && std::chrono::steady_clock::now() < deadline; settle())
            juce::Thread::sleep(2);
        return done();
    }

    void waitForCustomArea() {
        EXPECT_TRUE(waitUntil([this] { return dynamic_cast<EditorInterface&>(*editor).acceptsCustomAreaToggle(); }));
    }

    void toggleCustomArea() {
        click("BtnCustomShift");
        waitForCustomArea();
    }

    bool isLit(const juce::String& name) const { return find<juce::Button>(name).getToggleState(); }
    WidgetBlinkButton& lamp(const juce::String& name) const { return find<WidgetBlinkButton>(name); }
    juce::Colour glowOf(const juce::String& knob) const { return find<WidgetBigKnob>(knob).getGlowColour(); }

    /// Nothing while the popup is hidden.
    std::optional<std::string> popup() const {
        const auto& label = find<juce::Label>("CustomPopup");
        return label.isVisible() ? std::optional(label.getText().toStdString()) : std::nullopt;
    }

    /// What the seven-segment display reads.
    std::string digits() const {
        const auto& display = find<WidgetBlinkDigits>("DispBpm7Seg");
        std::string text;
        for (const Segments segments : display.getSegments())
            for (const char character : std::string_view(" -0123456789"))
                if (segmentsForCharacter(static_cast<char32_t>(character)) == segments)
                    text += character;
        return display.getIndicators() == WidgetBlinkDigits::dotAfterSecondDigit ? text.insert(2, ".") : text;
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;

private:
    HidReport snapshot{0x10};
};

inline constexpr std::array rhythmPadNames{"BtnRoll", "BtnTrans", "BtnMtDelay", "BtnRevDelay", "BtnOffset",
                                           "BtnKick", "BtnSnare", "BtnClap",    "BtnHihat",    "BtnCymbal"};
inline constexpr std::array scenePadNames{"BtnMod", "BtnScnEcho", "BtnNoise", "BtnSpiralUp",   "BtnReverbUp",
                                          "BtnHpf", "BtnLpf",     "BtnPitch", "BtnSpiralDown", "BtnReverbDown"};

inline const juce::Colour greyGlow(0xff808080), orangeGlow(0xffff8a00), redGlow(0xffff0000), blueGlow(0xff0000ff);
