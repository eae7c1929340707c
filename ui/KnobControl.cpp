/*
 * Ties a big knob and two sliders to two host parameters. The sliders hold the values. A knob drag
 * arrives as deltas that go into the slider of the matching axis, while a drag on a slider arrives
 * through its listener; both paths end in post, which redraws the knob and assist lines and sends
 * the whole value to the parameter manager. Host values come in through showHostParameter, which
 * drops them while the axis is held, and endDrag fetches the current one afterwards.
 */
#include "ui/KnobControl.h"

#include "ui/widgets/Fade.h"

namespace {

constexpr double fullScale = WidgetBigKnob::fullScale;
// Half steps exist only on screen: what is sent is cut to a whole number, so 12.5 goes out as 12.
constexpr double rotStep = 0.5;
constexpr double pushStep = 1.0;
constexpr int assistFadeMs = 150;

// From the knob's corner.
constexpr juce::Point<int> rotSliderOffset{14, 47};
constexpr juce::Point<int> pushSliderOffset{47, 14};

// Arc 2 exists only in sceneArcs, so the last look below suits no knob that is laid out with
// rhythmArcs.
struct KnobLook {
    juce::uint32 glow;
    int arc;  // which of the layout's arcs
};

// In the order of `SectionColour`.
constexpr std::array<KnobLook, 5> knobLooks{
    {{0xff808080, 0}, {0xffff8a00, 1}, {0xff808080, 0}, {0xffff0000, 1}, {0xff0000ff, 2}}};

void setScale(juce::Slider& slider, double step) {
    slider.setRange(0.0, fullScale, step);
    slider.setDoubleClickReturnValue(true, 0.0);
}

int wholeValueOf(const juce::Slider& slider) {
    return static_cast<int>(slider.getValue());
}

// Truncation makes the ends uneven: on the half-step axis 0.5 already counts as the lower end, but
// half a step below full scale does not count as the upper one.
bool isAtAnEnd(const juce::Slider& slider) {
    return wholeValueOf(slider) == 0 || wholeValueOf(slider) == WidgetBigKnob::fullScale;
}

}  // namespace

KnobControl::KnobControl(ParamManager& manager, const KnobLayout& knobLayout,
                         std::function<SectionColour()> colourWhenHeld)
    : paramManager(manager), layout(knobLayout), heldColour(std::move(colourWhenHeld)),
      knob(layout.name), rot{layout.rot, {layout.rotSliderName, juce::Slider::LinearVertical}},
      push{layout.push, {layout.pushSliderName, juce::Slider::LinearHorizontal}}, assistLine(layout.assistLineName) {
    setScale(knob, rotStep);
    setScale(rot.slider, rotStep);
    setScale(push.slider, pushStep);
    assistLine.setAlpha(0.0f);

    // The listeners go on last, when the scales are set and the members that the callbacks use
    // exist.
    knob.addListener(this);
    rot.slider.addListener(this);
    push.slider.addListener(this);
}

KnobControl::~KnobControl() {
    for (Axis* axis : {&rot, &push}) {
        axis->slider.removeListener(this);  // a held slider reports the end of its drag as it is destroyed
        // Holding the knob counts for both axes, because its press opened a gesture on each.
        if (isHeld(*axis))
            paramManager.postGestureEnd(axis->param);
    }
}

void KnobControl::addTo(juce::Component& parent, const char* group) {
    addToGroup(parent, group, knob, rot.slider, push.slider, assistLine);
}

void KnobControl::updateSkin() {
    std::vector<juce::Image> arcs;
    std::ranges::transform(layout.arcs, std::back_inserter(arcs), loadArtwork);
    knob.setCentreFromImage({.base = loadArtwork(layout.face),
                             .overlay = loadArtwork(Art::knobCover),
                             .pointer = loadArtwork(Art::knobPointer),
                             .underlay = loadArtwork(Art::knobArcDark),
                             .frames = arcs,
                             .hit = loadArtwork(Art::knobHitArea)});
    knob.setBounds(boundsOf(layout.face, layout.position));
    // Copies the knob's bounds, so it has to come after they are set.
    assistLine.setBounds(knob.getBounds());

    rot.slider.setImages(loadArtwork(Art::rotTrack), loadArtwork(Art::rotThumb), loadArtwork(Art::rotHitArea));
    rot.slider.setBounds(boundsOf(Art::rotHitArea, layout.position + rotSliderOffset));
    push.slider.setImages(loadArtwork(Art::pushTrack), loadArtwork(Art::pushThumb), loadArtwork(Art::pushHitArea));
    push.slider.setBounds(boundsOf(Art::pushHitArea, layout.position + pushSliderOffset));
}

void KnobControl::showHostParameter(HostParam param, int value) {
    // A value dropped here because of a hold is not lost: endDrag asks the manager for it again.
    for (Axis* axis : {&rot, &push}) {
        if (axis->param == param && !isHeld(*axis)) {
            axis->slider.setValueAndThumb(value);
            followSliders();
        }
    }
}

void KnobControl::showColour(SectionColour colour) {
    // The enum value is the index, so a new colour needs its own entry in knobLooks at the same
    // place.
    const KnobLook& look = knobLooks[static_cast<std::size_t>(colour)];
    const juce::Colour glow(look.glow);
    knob.setColours(glow, glow.withAlpha(0.0f));
    knob.setArcFrameIndex(look.arc);
    assistLine.setColourPreset(colour);
}

/// The sliders hold the two values; the knob and the assist lines only show them.
void KnobControl::followSliders() {
    knob.setValueAndRepaint(wholeValueOf(rot.slider));
    knob.setMode(wholeValueOf(push.slider));
    // The push thumb travels sideways and places the vertical line; the rot thumb travels up and
    // down and places the horizontal one. The travelling coordinate is passed first, hence the
    // swapped order.
    assistLine.setVerticalLine(isAtAnEnd(push.slider), push.slider.getThumbX(), push.slider.getThumbY());
    assistLine.setHorizontalLine(isAtAnEnd(rot.slider), rot.slider.getThumbY(), rot.slider.getThumbX());
}

void KnobControl::bigKnobMouseStateChanged(WidgetBigKnob*, bool isDown) {
    if (isDown) {
        // One press can move both axes, so both gestures open at once, whichever way the mouse
        // then goes.
        raiseAssistLine();
        beginDrag(rot);
        beginDrag(push);
    } else {
        endDrag(rot);
        endDrag(push);
    }
    fadeTo(assistLineAnimator, assistLine, isDown ? 1.0f : 0.0f, assistFadeMs);
}

void KnobControl::raiseAssistLine() {
    assistLine.setColourPreset(heldColour());
    // Brings the lines over the knob and then the sliders over the lines, with push on top. The
    // false keeps the keyboard focus where it is.
    assistLine.toFront(false);
    rot.slider.toFront(false);
    push.slider.toFront(false);
}

void KnobControl::bigKnobMoveFinished(WidgetBigKnob*, bool rotMoved, bool pushMoved) {
    if (rotMoved)
        paramManager.startGestureEndTimer(rot.param);
    if (pushMoved)
        paramManager.startGestureEndTimer(push.param);
}

void KnobControl::sliderValueChanged(juce::Slider* slider) {
    const Axis& axis = axisOf(slider);
    post(axis);
    // A change without a hold has no drag end to close its gesture, so a timer does it.
    if (!axis.slider.isHeld())
        paramManager.startGestureEndTimer(axis.param);
}

void KnobControl::beginDrag(Axis& axis) {
    // Starts from the slider's present value, as dragValue may be left over from an earlier drag.
    axis.dragValue = axis.slider.getValue();
    paramManager.openGesture(axis.param);
}

void KnobControl::move(Axis& axis, double delta) {
    // While the knob is held, the unsnapped value adds up. On the push axis, three deltas of 0.2
    // from 10 give 10.2, 10.4 and 10.6, and the slider snaps to 10, 10 and 11. Starting from the
    // slider each time would stay at 10 for good.
    const double from = knob.isHeld() ? axis.dragValue : axis.slider.getValue();
    // Clamping the stored value too means that a drag past the end leaves nothing to undo before
    // the way back takes effect.
    axis.dragValue = std::clamp(from + delta, 0.0, fullScale);
    axis.slider.setValueAndThumb(axis.dragValue);
    post(axis);
}

/// The host hears the last step before the end of the gesture. What it set itself during the drag is shown only now.
void KnobControl::endDrag(Axis& axis) {
    paramManager.postGestureEnd(axis.param);
    paramManager.deliverPostedChanges();
    // This has an effect only once neither the knob nor the slider counts as held.
    showHostParameter(axis.param, paramManager.getHostValue(axis.param));
}

void KnobControl::post(const Axis& axis) {
    followSliders();
    paramManager.handleEditorControl(EditorControl::slider, axis.param, wholeValueOf(axis.slider));
}
