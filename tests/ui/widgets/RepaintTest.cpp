/*
 * Checks that the widgets' setters ask for a repaint when they change something and stay quiet
 * when the same call is repeated. A table pairs a widget with a change, and the loop makes that
 * change twice, emptying the repaint log in between. The widgets live through the whole table, so
 * a row starts from the state that earlier rows left.
 */
#include "tests/ui/widgets/WidgetRig.h"
#include "ui/widgets/WidgetAssistLine.h"
#include "ui/widgets/WidgetBigKnob.h"
#include "ui/widgets/WidgetBlinkButton.h"
#include "ui/widgets/WidgetBlinkDigits.h"
#include "ui/widgets/WidgetLinearSlider.h"
#include "ui/widgets/WidgetPeakMeter.h"
#include "ui/widgets/WidgetRingSection.h"
#include "ui/widgets/WidgetSignalFlow.h"
#include "ui/widgets/WidgetVolumeSlider.h"

TEST(Widgets, RepaintForAChangeAndNotForItsRepetition) {
    WidgetBlinkButton pad("Pad");
    WidgetSignalFlow flow("Flow");
    WidgetBigKnob knob("Knob");
    WidgetLinearSlider slider("Slider", juce::Slider::LinearVertical);
    WidgetVolumeSlider volume("Volume", -9, 3);
    WidgetBlinkDigits digits("Digits");
    WidgetPeakMeter meter("Meter");
    WidgetRingSection ring("Ring");
    WidgetAssistLine line("Line");
    volume.setPartBounds({29, 13}, {20, 100});

    // The first call in a row has to alter the widget's current state, or the row fails. The order
    // matters for the pad: setBlinkPhase() has an effect only after startBlinkingDark(), because a
    // pad that is not blinking ignores the phase.
    const std::pair<juce::Component*, std::function<void()>> changes[] = {
        {&pad, [&] { pad.setForcedDown(true); }},
        {&pad, [&] { pad.setLampOn(true); }},
        {&pad, [&] { pad.setLampOpacity(0.6f); }},
        {&pad, [&] { pad.setLampForced(true); }},
        {&pad, [&] { pad.startBlinkingDark(); }},
        {&pad, [&] { pad.setBlinkPhase(true); }},
        {&flow, [&] { flow.setFlowState(0); }},
        {&knob, [&] { knob.setValueAndRepaint(5); }},
        {&knob, [&] { knob.setMode(5); }},
        {&knob, [&] { knob.setColours(red, nothing); }},
        {&knob, [&] { knob.setArcFrameIndex(1); }},
        {&slider, [&] { slider.setValueAndThumb(5.0); }},
        {&volume, [&] { volume.setValue(2); }},
        {&digits, [&] { digits.setText("120", WidgetBlinkDigits::wholeDisplay); }},
        {&digits, [&] { digits.setIndicators(WidgetBlinkDigits::dotAfterSecondDigit); }},
        {&meter, [&] { meter.setLevel(9); }},
        {&ring, [&] { ring.setAllOpacities(0.76f); }},
        {&line, [&] { line.setColourPreset(WidgetAssistLine::ColourPreset::sceneBuildUp); }},
        {&line, [&] { line.setVerticalLine(true, 3.0f, 8.0f); }},
        {&line, [&] { line.setHorizontalLine(true, 3.0f, 8.0f); }},
    };
    for (int row = 0; const auto& [widget, change] : changes) {
        SCOPED_TRACE(testing::Message() << widget->getName() << ", row " << row++);
        show(*widget, 100, 100);
        // Made only after the widget is shown, so that repaints caused by showing and resizing it
        // are not taken for the change's own.
        RepaintLog repaints(*widget);
        change();
        EXPECT_FALSE(repaints.take().isEmpty());
        change();
        EXPECT_TRUE(repaints.take().isEmpty());
    }
}
