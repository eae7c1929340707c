/*
 * Loads a VST 2.4 plug-in and plays the host for it. Calls run both ways: dispatch() and the
 * function pointers of the AEffect lead into the plug-in, while Vst::callback() takes what it asks
 * of the host and finds the instance it belongs to in the effect's resvd1. Edits and opcodes heard
 * on the way are kept under eventLock until takeEvents() and takeHostCalls() fetch them. start()
 * has to come before any audio, as it sets rate and block size and switches the plug-in on.
 */
#include "tools/host/HostedPlugin.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace {

/// Asks for a parameter's range and steps. The free declarations have no name for it; a plug-in that answers fills in
/// a record of 152 bytes.
constexpr int effGetParameterProperties = 56;

// Effect opcodes that the build numbers itself in its copy of the VST 2.4 declarations, which the plug-in's wrapper
// reads too: sent by their names, they would agree with any wrong number there.
constexpr int setBypassOpcode = 44, getTailSizeOpcode = 52;

/// The calls of a plug-in that has no owner yet, which the instance being made takes over.
std::mutex unownedLock;
// One list serves the whole process, so plug-ins have to be made one at a time for their early
// calls to reach the right instance.
std::vector<int> unownedCalls;

std::vector<int> takeUnownedCalls() {
    const std::scoped_lock lock(unownedLock);
    return std::exchange(unownedCalls, {});
}

}  // namespace

struct HostedPlugin::Vst {
    static VstIntPtr callback(AEffect*, int opcode, int index, VstIntPtr value, void* data, float option);
    static VstIntPtr answer(HostedPlugin&, int opcode, int index, VstIntPtr value, float option);
    static const VstTimeInfo* describeTransport(HostedPlugin&);

    AEffect* effect = nullptr;
    // Kept here and not on the stack, because the plug-in receives a pointer to it and reads it
    // after the callback has returned.
    VstTimeInfo timeInfo{};
};

VstIntPtr HostedPlugin::Vst::callback(AEffect* effect, int opcode, int index, VstIntPtr value, void* data,
                                      float option) {
    // A plug-in may call while it is still being made, before it has an owner.
    auto* owner = effect != nullptr ? reinterpret_cast<HostedPlugin*>(effect->resvd1) : nullptr;
    if (owner != nullptr) {
        // Noted before it is answered, so that opcodes this host does not support are on record
        // too.
        owner->hear(opcode);
    } else {
        const std::scoped_lock lock(unownedLock);
        unownedCalls.push_back(opcode);
    }

    // The questions about version and abilities need no owner and are answered even while the
    // plug-in is being made. Other requests get 0 until then.
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode == audioMasterCanDo)
        return std::string_view(static_cast<const char*>(data)) == "sizeWindow";
    return owner != nullptr ? answer(*owner, opcode, index, value, option) : 0;
}

VstIntPtr HostedPlugin::Vst::answer(HostedPlugin& host, int opcode, int index, VstIntPtr value, float option) {
    switch (opcode) {
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(describeTransport(host));
    case audioMasterGetSampleRate:
        // The answer is an integer, so a fraction of a hertz is lost here, while start() and
        // describeTransport() pass the rate as a floating-point number.
        return static_cast<VstIntPtr>(host.audioSetup.sampleRate);
    case audioMasterGetBlockSize:
        return host.audioSetup.blockSize;
    case audioMasterBeginEdit:
        host.record({HostEvent::beginGesture, index});
        return 1;
    case audioMasterAutomate:
        host.record({HostEvent::automate, index, option});
        return 1;
    case audioMasterEndEdit:
        host.record({HostEvent::endGesture, index});
        return 1;
    case audioMasterIOChanged:  // `latency` reads the delay afresh
        return 1;
    case audioMasterSizeWindow:
        // The width comes in `index` and the height in `value`. Without an open editor there is
        // nothing to resize.
        if (host.window)
            host.window->resize(index, static_cast<int>(value));
        return 1;
    default:
        return 0;
    }
}

const VstTimeInfo* HostedPlugin::Vst::describeTransport(HostedPlugin& host) {
    // Without a transport the plug-in gets a null pointer, as from a host that has no time to
    // tell.
    if (!host.transport)
        return nullptr;

    const auto& [tempo, position, playing, samples] = *host.transport;
    VstTimeInfo& info = host.vst->timeInfo;
    info.sampleRate = host.audioSetup.sampleRate;
    // A host's count of samples is a number that JUCE can take as a 64-bit integer, whatever tempo and position it
    // gives: where those give no such count, as a hostile position or a tempo of 0 does, it counts from the top.
    const double derived = position.value_or(0.0) * 60.0 / tempo.value_or(120.0) * info.sampleRate;
    // Position 4 at 120 BPM and 44100 Hz gives 4 * 60 / 120 * 44100 = 88200. A tempo of 0 makes
    // `derived` infinite, or NaN at position 0; the comparison is false for both, which leaves 0.
    info.samplePos = samples.value_or(std::abs(derived) < 0x1p62 ? derived : 0.0);
    info.tempo = tempo.value_or(0.0);
    info.ppqPos = position.value_or(0.0);
    // A missing tempo or position was written as 0 above, and its cleared flag tells the plug-in
    // not to use that number.
    info.flags = (tempo ? kVstTempoValid : 0) | (position ? kVstPpqPosValid : 0) | (playing ? kVstTransportPlaying : 0);
    return &info;
}

HostedPlugin::HostedPlugin(const std::filesystem::path& file) : library(file), vst(std::make_unique<Vst>()) {
    hostCalls.reserve(64);  // more than there are opcodes, so that the audio thread never allocates for them
    takeUnownedCalls();     // those of a file that did not load
    using EntryPoint = AEffect*(audioMasterCallback);
    // Older plug-ins export their entry point as "main".
    auto* create = library.function<EntryPoint>("VSTPluginMain");
    if (create == nullptr)
        create = library.function<EntryPoint>("main");
    if (create != nullptr)
        vst->effect = create(Vst::callback);
    // Tested before anything is dispatched. A throw from here skips the destructor, so what is no
    // plug-in does not receive effClose either.
    if (vst->effect == nullptr || vst->effect->magic != kEffectMagic)
        throw std::runtime_error(file.string() + ": not a VST 2.4 plug-in");

    // From here on the callback finds this instance. The calls made so far are taken over next,
    // and both happen before effOpen, during which the plug-in may call again.
    vst->effect->resvd1 = reinterpret_cast<VstIntPtr>(this);
    for (const int opcode : takeUnownedCalls())
        hear(opcode);
    dispatch(effOpen);
    // The names are read once, and parameterIndex() searches this list, so it does not notice
    // later changes of name.
    for (int index = 0; index < parameterCount(); ++index)
        parameterNames.push_back(parameterName(index));
}

// The editor goes first, then processing stops. effClose comes last, because the effect must not
// be used after it.
HostedPlugin::~HostedPlugin() {
    closeEditor();
    suspend();
    dispatch(effClose);
}

std::intptr_t HostedPlugin::dispatch(int opcode, int index, std::intptr_t value, void* data, float option) const {
    return vst->effect->dispatcher(vst->effect, opcode, index, value, data, option);
}

std::string HostedPlugin::askForText(int opcode, int index) const {
    // Zeroed, so a plug-in that writes nothing yields an empty text.
    std::array<char, 256> text{};  // plug-ins overrun the documented lengths
    dispatch(opcode, index, 0, text.data());
    return text.data();
}

PluginIdentity HostedPlugin::identity() const {
    const AEffect& effect = *vst->effect;
    // An array of its own, because dispatch() takes a pointer to mutable data, which a literal
    // does not convert to. A plug-in may answer -1 for no and 0 for not knowing, hence the test
    // for more than 0 below.
    char midiQuestion[] = "receiveVstMidiEvent";
    return {.name = askForText(effGetEffectName),
            .vendor = askForText(effGetVendorString),
            .uniqueId = effect.uniqueID,
            .version = static_cast<int>(dispatch(effGetVendorVersion)),
            .vstVersion = static_cast<int>(dispatch(effGetVstVersion)),
            .inputs = effect.numInputs,
            .outputs = effect.numOutputs,
            .hasEditor = (effect.flags & effFlagsHasEditor) != 0,
            .receivesMidi = dispatch(effCanDo, 0, 0, midiQuestion) > 0};
}

void HostedPlugin::start(const AudioSetup& setup) {
    // Rate, block size and channels may change only while the plug-in is switched off.
    suspend();
    // Asked only when the number of channels changes. After a refusal audioSetup keeps its old
    // values and the plug-in stays suspended.
    if (setup.channels != audioSetup.channels && !arrangeSpeakers(setup.channels))
        throw std::runtime_error("the plug-in refuses " + std::to_string(setup.channels) + " channels");
    // Stored before the plug-in is told, since it may ask for rate or block size through the
    // callback during these very calls.
    audioSetup = setup;
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(setup.sampleRate));
    dispatch(effSetBlockSize, 0, setup.blockSize);
    resume();
}

bool HostedPlugin::arrangeSpeakers(int channels) {
    if (channels != 1 && channels != 2)
        return false;

    // The record ends in an array of open length.
    alignas(VstSpeakerArrangement)
        std::byte storage[sizeof(VstSpeakerArrangement) + 2 * sizeof(VstSpeakerProperties)]{};
    // The storage is zeroed, so the speakers' own properties stay blank and just type and count
    // are given.
    auto* arrangement = reinterpret_cast<VstSpeakerArrangement*>(storage);
    arrangement->type = channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
    arrangement->numChannels = channels;
    // The input arrangement travels in the value and the output arrangement in the pointer; both
    // are the same here.
    return dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(arrangement), arrangement) != 0;
}

void HostedPlugin::suspend() {
    // Sent only when the state really changes, so repeated calls do nothing and a plug-in that was
    // never started gets no switch-off. resume() mirrors this.
    if (std::exchange(running, false))
        dispatch(effMainsChanged, 0, 0);
}

void HostedPlugin::resume() {
    if (!std::exchange(running, true))
        dispatch(effMainsChanged, 0, 1);
}

void HostedPlugin::setBypassed(bool bypassed) {
    dispatch(setBypassOpcode, 0, bypassed);
}

int HostedPlugin::tailLength() const {
    return static_cast<int>(dispatch(getTailSizeOpcode));
}

int HostedPlugin::latency() const {
    return vst->effect->initialDelay;
}

void HostedPlugin::processBlock(std::span<float> left, std::span<float> right) {
    // Counted from the left channel alone, so the right one must be at least as long.
    const int samples = static_cast<int>(left.size());
    float* channels[] = {left.data(), right.data()};
    // Input and output are the same buffers: the result replaces the audio.
    vst->effect->processReplacing(vst->effect, channels, channels, samples);
    // Moves on after the block, so that during it the plug-in sees the position of the block's
    // first sample.
    advanceTransport(samples);
}

void HostedPlugin::advanceTransport(int samples) {
    if (!transport || !transport->playing)
        return;
    if (transport->samples)
        *transport->samples += samples;
    // The position counts quarter notes: 22050 samples at 44100 Hz and 120 BPM move it by 1.
    // Without a tempo 120 is assumed, as in describeTransport().
    if (transport->position)
        *transport->position += samples / audioSetup.sampleRate * transport->tempo.value_or(120.0) / 60.0;
}

Audio HostedPlugin::process(Audio audio) {
    return inBlocks(std::move(audio), audioSetup.blockSize,
                    [this](std::span<float> left, std::span<float> right) { processBlock(left, right); });
}

int HostedPlugin::parameterCount() const {
    return vst->effect->numParams;
}

int HostedPlugin::parameterIndex(std::string_view name) const {
    // The name must match exactly, case included; of equal names the first one counts.
    const auto found = std::ranges::find(parameterNames, name);
    if (found == parameterNames.end())
        throw std::runtime_error("no parameter is named " + std::string(name));
    return static_cast<int>(found - parameterNames.begin());
}

std::string HostedPlugin::parameterName(int index) const {
    return askForText(effGetParamName, index);
}

std::string HostedPlugin::parameterText(int index) const {
    return askForText(effGetParamDisplay, index);
}

bool HostedPlugin::parameterAutomatable(int index) const {
    return dispatch(effCanBeAutomated, index) != 0;
}

bool HostedPlugin::describesParameter(int index) const {
    std::array<std::byte, 512> properties{};  // room to spare, as for texts
    return dispatch(effGetParameterProperties, index, 0, properties.data()) != 0;
}

float HostedPlugin::parameter(int index) const {
    return vst->effect->getParameter(vst->effect, index);
}

void HostedPlugin::setParameter(int index, float normalised) {
    vst->effect->setParameter(vst->effect, index, normalised);
}

Chunk HostedPlugin::chunk() const {
    const std::uint8_t* bytes = nullptr;
    // Index 0 asks for the whole bank, not for a single program. The memory belongs to the
    // plug-in, so the bytes are copied at once.
    const std::intptr_t size = dispatch(effGetChunk, 0, 0, &bytes);
    return Chunk(bytes, bytes + size);
}

void HostedPlugin::setChunk(std::span<const std::uint8_t> bytes) {
    Chunk copy(bytes.begin(), bytes.end());  // of the exact size, so that a sanitizer sees any read beyond it
    dispatch(effSetChunk, 0, std::ssize(copy), copy.data());
}

void HostedPlugin::record(const HostEvent& event) {
    // The plug-in may call from the audio thread as well as from the thread of its editor.
    const std::scoped_lock lock(eventLock);
    events.push_back(event);
}

std::vector<HostEvent> HostedPlugin::takeEvents() {
    const std::scoped_lock lock(eventLock);
    return std::exchange(events, {});
}

void HostedPlugin::hear(int opcode) {
    const std::scoped_lock lock(eventLock);
    // An opcode is kept once until the list is taken, however often it is called, which keeps the
    // list within its reserved room.
    if (std::ranges::find(hostCalls, opcode) == hostCalls.end())
        hostCalls.push_back(opcode);
}

std::vector<int> HostedPlugin::takeHostCalls() {
    const std::scoped_lock lock(eventLock);
    // Copied and not swapped out as in takeEvents(): a swap would give the reserved room away, and
    // the next call heard would allocate.
    std::vector<int> taken = hostCalls;
    hostCalls.clear();  // keeps its room
    return taken;
}

void HostedPlugin::openEditor() {
    closeEditor();
    // The window has to exist first: its handle is passed along, and the plug-in may already ask
    // for another size while it opens.
    window.emplace();
    if (dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window->handle())) == 0)
        throw std::runtime_error("the plug-in opens no editor");
    const EditorSize size = editorSize();
    window->resize(size.width, size.height);
}

void HostedPlugin::closeEditor() {
    // Sent while the window still exists, since the editor is attached to it. Without a window
    // nothing is sent, so closing twice does no harm.
    if (window)
        dispatch(effEditClose);
    window.reset();
}

EditorSize HostedPlugin::editorSize() const {
    // Stays null when no editor is open or the plug-in gives no rectangle, and both end in the
    // exception. The rectangle itself remains the plug-in's.
    ERect* bounds = nullptr;
    if (window)
        dispatch(effEditGetRect, 0, 0, &bounds);
    if (bounds == nullptr)
        throw std::runtime_error("no editor is open");
    return {bounds->right - bounds->left, bounds->bottom - bounds->top};
}

void HostedPlugin::idle() {
    dispatchSystemMessages();
    if (window)
        dispatch(effEditIdle);
}

void HostedPlugin::idleFor(std::chrono::milliseconds duration) {
    // The condition never holds, so this runs for the full time and the result, false, is of no
    // interest.
    idleUntil([] { return false; }, duration);
}

bool HostedPlugin::idleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The leading colons pick the free function; without them the name would find this member. The
    // plug-in gets one turn before `done` is first asked.
    return ::idleUntil([this] { idle(); }, done, limit);
}
