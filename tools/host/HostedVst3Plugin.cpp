/*
 * Loads a VST3 bundle on Linux and plays the host for one instance of its audio effect, turning
 * failures into `std::runtime_error`. The constructor records an undo step for each thing that it
 * gains from the plug-in, and the destructor runs these steps backwards once the editor is closed
 * and processing has stopped. Audio goes through `processBlock` between `start` and `suspend`.
 * What the plug-in says in return gathers in host objects until a `take` method empties them.
 * Editors get their timers and descriptor events only while `idle` is called, since one run loop
 * without a thread of its own serves the whole process.
 */
#include "tools/host/HostedVst3Plugin.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <pluginterfaces/vst/vstspeaker.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

using namespace Steinberg;

// The headers only declare the ids of the interfaces that we ask for.
namespace Steinberg {
// The macro defines the static `iid` of an interface, so each line has to stand in the namespace
// that declares its interface. `queried` and `HostObject` refer to these ids and would not link
// without them.
DEF_CLASS_IID(IPlugFrame)
namespace Linux {
DEF_CLASS_IID(IRunLoop)
}  // namespace Linux
namespace Vst {
DEF_CLASS_IID(IAudioProcessor)
DEF_CLASS_IID(IComponent)
DEF_CLASS_IID(IComponentHandler)
DEF_CLASS_IID(IConnectionPoint)
DEF_CLASS_IID(IEditController)
DEF_CLASS_IID(IHostApplication)
DEF_CLASS_IID(IParameterChanges)
DEF_CLASS_IID(IParamValueQueue)
}  // namespace Vst
}  // namespace Steinberg

namespace {

using Clock = std::chrono::steady_clock;

/// Every call into the plug-in must succeed; `kResultTrue` is `kResultOk`.
void check(tresult result, const std::string& what) {
    // Anything but `kResultOk` throws, so `kResultFalse` and `kNotImplemented` count as failures
    // too. The words in `what` complete the sentence "the plug-in failed to ...".
    if (result != kResultOk)
        throw std::runtime_error("the plug-in failed to " + what + " (" + std::to_string(result) + ")");
}

/// An object of the host's that outlives every reference that the plug-in takes to it, and so counts none.
template <typename Interface>
class HostObject : public Interface {
public:
    // Offers just `FUnknown` and the one interface that the object stands for. The pointer is set
    // to null on refusal, so the caller never reads a stale one.
    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override {
        const bool offered =
            FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, Interface::iid);
        *object = offered ? static_cast<Interface*>(this) : nullptr;
        return offered ? kResultOk : kNoInterface;
    }

    // The constant answer means that a plug-in's `release` destroys nothing. The host's own
    // members decide how long the object lives, which is why `Vst3` keeps them until its teardown
    // has run.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class HostApplication : public HostObject<Vst::IHostApplication> {
public:
    // The view leaves out the closing zero, so it is written where the copy ended. The 21
    // characters and their zero fit the 128 of a `String128`; a longer name has to stay within
    // 127.
    tresult PLUGIN_API getName(Vst::String128 name) override {
        *std::ranges::copy(std::u16string_view(u"Ordalix headless host"), name).out = 0;
        return kResultOk;
    }

    /// Only a host that does not connect the two parts itself needs to make messages for them.
    tresult PLUGIN_API createInstance(TUID, TUID, void** object) override {
        *object = nullptr;
        return kResultFalse;
    }
};

/// Takes the edits of the editor and the plug-in's news, and lets them pass. The plug-in may call it only on the thread
/// of the host that made the instance, and only while it holds the handler: any other call is a stray, which is kept
/// for the host to complain of, since the thread that made it cannot be failed.
class ComponentHandler : public HostObject<Vst::IComponentHandler> {
public:
    // The three edit calls answer with what `hear` decides, so the plug-in learns of a stray by
    // `kResultFalse`. Parameter ids are narrowed to `int` and values to `float`, because
    // `HostEvent` stores them so.
    tresult PLUGIN_API beginEdit(Vst::ParamID id) override {
        return record("beginEdit", {HostEvent::beginGesture, static_cast<int>(id)});
    }

    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override {
        return record("performEdit", {HostEvent::automate, static_cast<int>(id), static_cast<float>(value)});
    }

    tresult PLUGIN_API endEdit(Vst::ParamID id) override {
        return record("endEdit", {HostEvent::endGesture, static_cast<int>(id)});
    }

    // Answers `kResultOk` even to a stray, unlike the edits. The flags are kept only if the call
    // was allowed, and the host does not act on them: whoever calls `takeRestarts` decides what
    // follows.
    tresult PLUGIN_API restartComponent(int32 flags) override {
        if (hear("restartComponent(" + std::to_string(flags) + ")") == kResultOk)
            restarts.push_back(flags);
        return kResultOk;
    }

    /// Whether the plug-in holds the handler. Changed on the host's thread, read on whichever the plug-in calls from.
    std::atomic<bool> held = false;
    // Taken when the handler is built, which happens in the constructor of `HostedVst3Plugin`. The
    // thread that makes the instance is therefore the one whose calls are accepted.
    const std::thread::id hostThread = std::this_thread::get_id();

    /// The flags of each restart and the edits heard as the rules allow, oldest first. The host's thread alone touches
    /// them.
    std::vector<int32> restarts;
    std::vector<HostEvent> edits;

    // Copies under the lock, as a thread of the plug-in may be adding a stray at the same moment.
    std::vector<std::string> strays() {
        const std::scoped_lock hold(strayLock);
        return strayCalls;
    }

private:
    // Stores the edit only after `hear` has accepted the call. This keeps other threads away from
    // `edits`, which has no lock.
    tresult record(const std::string& call, const HostEvent& edit) {
        const tresult result = hear(call);
        if (result == kResultOk)
            edits.push_back(edit);
        return result;
    }

    /// kResultOk for a call that the rules allow; a stray is kept, and answered with kResultFalse.
    tresult hear(const std::string& call) {
        // Both conditions must hold. A call on another thread is noted as such even when the
        // handler has been taken away as well, since the thread is looked at first.
        const bool onHostThread = std::this_thread::get_id() == hostThread;
        if (onHostThread && held)
            return kResultOk;
        const std::scoped_lock hold(strayLock);
        strayCalls.push_back(call + (onHostThread ? " after the handler was taken away" : " on another thread"));
        return kResultFalse;
    }

    // Guards `strayCalls` alone; it is the one list here that threads other than the host's may
    // write to.
    std::mutex strayLock;
    std::vector<std::string> strayCalls;
};

/// The values of one parameter that the processor gives out in a block.
class ParamValueQueue : public HostObject<Vst::IParamValueQueue> {
public:
    explicit ParamValueQueue(Vst::ParamID id) : id(id) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }

    // The range check also serves `ParameterChanges::last`, which asks for index -1 when a queue
    // is empty and relies on being refused.
    tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value) override {
        if (index < 0 || index >= getPointCount())
            return kInvalidArgument;
        std::tie(sampleOffset, value) = points[static_cast<std::size_t>(index)];
        return kResultOk;
    }

    // Points stay in the order in which they were added, without sorting or merging by offset. The
    // index given back is the place of the new point: the third one added gets 2.
    tresult PLUGIN_API addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index) override {
        index = getPointCount();
        points.emplace_back(sampleOffset, value);
        return kResultOk;
    }

private:
    Vst::ParamID id;
    std::vector<std::pair<int32, Vst::ParamValue>> points;
};

/// What the processor gives out in a block, one queue for each parameter that it changed.
class ParameterChanges : public HostObject<Vst::IParameterChanges> {
public:
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override {
        return index >= 0 && index < getParameterCount() ? &queues[static_cast<std::size_t>(index)] : nullptr;
    }

    // Gives back the queue that the parameter already has, or a new one at the end. The index is
    // worked out before the deque grows: with two queues and an unknown id, `found` is the end,
    // the index is 2, and the new queue takes just that place.
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID& id, int32& index) override {
        const auto found =
            std::ranges::find_if(queues, [&](ParamValueQueue& queue) { return queue.getParameterId() == id; });
        index = static_cast<int32>(found - queues.begin());
        return found != queues.end() ? &*found : &queues.emplace_back(id);
    }

    /// The last value of each parameter, as a host takes them after the block.
    std::vector<Vst3Output> last() {
        std::vector<Vst3Output> values;
        for (ParamValueQueue& queue : queues) {
            int32 offset = 0;
            Vst::ParamValue value = 0.0;
            if (queue.getPoint(queue.getPointCount() - 1, offset, value) == kResultOk)
                values.push_back({.id = queue.getParameterId(), .value = value});
        }
        return values;
    }

    // Ends the life of every queue handed out so far, so a pointer from `addParameterData` is good
    // for one block only.
    void clear() { queues.clear(); }

private:
    std::deque<ParamValueQueue> queues;  // which keep their places as others are added
};

/// The one run loop of the host's user-interface thread, shared by every editor in the process as in a real host.
/// Handlers may register and unregister themselves and others while they are called.
class RunLoop : public HostObject<Linux::IRunLoop> {
public:
    // The loop keeps the bare pointer and takes no reference, so a handler has to unregister
    // itself before it goes. One handler may watch several descriptors, each with an entry of its
    // own.
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        if (handler == nullptr || fd < 0)
            return kInvalidArgument;
        handlers.push_back({handler, fd});
        return kResultOk;
    }

    // Drops every descriptor that the handler watches, not just one. A handler that is not
    // registered gets `kInvalidArgument`.
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override {
        return std::erase_if(handlers, [&](const Watch& watch) { return watch.handler == handler; }) > 0
                   ? kResultOk
                   : kInvalidArgument;
    }

    // An interval of zero is refused, as such a timer would be due on every turn. The first call
    // comes one full interval after registration.
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;
        const std::chrono::milliseconds interval(milliseconds);
        timers.push_back({handler, interval, Clock::now() + interval});
        return kResultOk;
    }

    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override {
        return std::erase_if(timers, [&](const Timer& timer) { return timer.handler == handler; }) > 0
                   ? kResultOk
                   : kInvalidArgument;
    }

    // Gives one turn to descriptors and then to timers, without waiting for either. Both passes
    // walk a copy, because a handler may change the lists while it runs and so invalidate
    // iterators into them.
    void serve() {
        const std::vector<Watch> watched = handlers;
        std::vector<pollfd> descriptors;
        for (const Watch& watch : watched)
            descriptors.push_back({.fd = watch.fd, .events = POLLIN, .revents = 0});
        // A timeout of zero makes `poll` return at once. An interruption by a signal is no
        // failure: `revents` was zeroed, so no descriptor handler is called and the timers still
        // get their turn.
        if (poll(descriptors.data(), descriptors.size(), 0) < 0 && errno != EINTR)
            throw std::runtime_error("the run loop cannot watch the plug-in's descriptors");
        for (std::size_t index = 0; index < watched.size(); ++index) {
            if ((descriptors[index].revents & POLLNVAL) != 0)
                throw std::runtime_error("the plug-in closed a descriptor that it watches in the run loop");
            // An earlier handler in this turn may have unregistered this one, perhaps destroying
            // it, so the live list is asked again before the call. Any event counts, hang-ups and
            // errors included, since the handler has to find out about those by reading.
            if (descriptors[index].revents != 0 && std::ranges::count(handlers, watched[index]) > 0)
                watched[index].handler->onFDIsSet(watched[index].fd);
        }

        for (const Timer& timer : std::vector<Timer>(timers)) {
            // Looks the timer up in the live list, for the same reason as above and because the
            // due time has to be changed there rather than in the copy.
            const auto registered = std::ranges::find(timers, timer.handler, &Timer::handler);
            if (registered != timers.end() && registered->due <= Clock::now()) {
                // Set before the call, because `onTimer` may alter the list and leave `registered`
                // dangling. Counting from now drops missed ticks: with an interval of 16 ms, a
                // timer due at 16 and served at 50 is called once and is next due at 66.
                registered->due = Clock::now() + registered->interval;
                timer.handler->onTimer();
            }
        }
    }

private:
    struct Watch {
        Linux::IEventHandler* handler;
        int fd;

        // Compares handler and descriptor together, so a handler that has come back with a
        // different descriptor is not called for the old one.
        bool operator==(const Watch&) const = default;
    };

    struct Timer {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    std::vector<Watch> handlers;
    std::vector<Timer> timers;
};

// Made on first use and kept until the process ends. It has no lock, so registering and serving
// belong to the same thread.
RunLoop& runLoop() {
    static RunLoop loop;
    return loop;
}

/// Where the editor lives: a `HostWindow` that takes the size that the editor asks for, and the run loop.
class Frame : public HostObject<IPlugFrame> {
public:
    // Keeps a reference to the optional itself, as the window does not exist yet when the frame is
    // made and comes and goes with each editor.
    explicit Frame(std::optional<HostWindow>& window) : window(window) {}

    // A plug-in finds the run loop by asking its frame for it. The answer is the shared loop, a
    // separate object, so asking that one for `IPlugFrame` leads nowhere.
    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override {
        if (!FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
            return HostObject::queryInterface(iid, object);
        *object = static_cast<Linux::IRunLoop*>(&runLoop());
        return kResultOk;
    }

    /// Tells the view of its new size, as a host has to before it answers.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override {
        if (view == nullptr || size == nullptr || !window)
            return kInvalidArgument;
        window->resize(size->getWidth(), size->getHeight());
        // The answer is stored rather than checked, as an exception must not travel through the
        // plug-in's own frames. `openEditor` and `idle` check it once control is back with the
        // host.
        resized = view->onSize(size);
        return kResultOk;
    }

    /// What the view last answered to its new size, which the plug-in's own call cannot be failed for.
    tresult resized = kResultOk;

private:
    std::optional<HostWindow>& window;
};

}  // namespace

// The state that needs the VST3 types, together with the undo steps. The raw pointers to the
// plug-in's objects own nothing: their references are given back by steps in `teardown`.
struct HostedVst3Plugin::Vst3 {
    explicit Vst3(std::optional<HostWindow>& window) : frame(window) {}

    /// Takes the steps back, the last one first. After a failure the destructor takes back the rest.
    void tearDown() {
        // Each step leaves the list before it runs. If it throws, it is not tried again, and the
        // destructor goes on with the step before it.
        while (!teardown.empty()) {
            const std::function<void()> step = std::move(teardown.back());
            teardown.pop_back();
            step();
        }
    }

    /// After a failure, what was done so far is undone regardless.
    ~Vst3() {
        // Runs when the constructor of `HostedVst3Plugin` fails halfway or `tearDown` threw;
        // otherwise the list is already empty. Failures are swallowed so that the remaining steps
        // still run and the first error is the one that reaches the caller.
        for (; !teardown.empty(); teardown.pop_back())
            try {
                teardown.back()();
            } catch (const std::runtime_error&) {
            }
    }

    // The host's objects, which outlive the plug-in's.
    HostApplication application;
    ComponentHandler handler;
    Frame frame;
    Vst::ProcessContext context{};
    ParameterChanges outputs;
    std::vector<Vst3Output> heardOutputs;

    /// What undoes each step taken so far.
    std::vector<std::function<void()>> teardown;

    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    IPtr<IPlugView> view;
    // Whether `attached` succeeded on the view, and so whether `closeEditor` owes it a call to
    // `removed`.
    bool attached = false;
};

namespace {

/// Asks an object of the plug-in for another of its interfaces, which must be there.
template <typename Interface>
Interface* queried(FUnknown* object, const char* what) {
    // A successful `queryInterface` hands over a reference, so each result has to be passed to
    // `release` in the constructor.
    void* found = nullptr;
    check(object->queryInterface(Interface::iid, &found), "offer its " + std::string(what));
    return static_cast<Interface*>(found);
}

/// The class id of the bundle's audio effect.
std::array<char, sizeof(TUID)> audioEffectClass(IPluginFactory& factory) {
    // The first class of the right category wins, even if the factory offers several effects. The
    // id is copied into an array because `info` lives only for one turn of the loop.
    for (int32 index = 0; index < factory.countClasses(); ++index) {
        PClassInfo info{};
        check(factory.getClassInfo(index, &info), "describe its classes");
        if (std::strcmp(info.category, kVstAudioEffectClass) == 0)
            return std::to_array(info.cid);
    }
    throw std::runtime_error("the bundle has no audio effect");
}

}  // namespace

// The library is looked for under the bundle's own name: `Foo.vst3` leads to
// `Foo.vst3/Contents/x86_64-linux/Foo.so`. If a later step throws, the destructor of this class
// does not run, but that of `Vst3` does and undoes the steps taken so far.
HostedVst3Plugin::HostedVst3Plugin(const std::filesystem::path& bundle)
    : library(bundle / "Contents/x86_64-linux" / bundle.filename().replace_extension(".so")),
      vst3(std::make_unique<Vst3>(window)) {
    Vst3& plugin = *vst3;
    // A step is recorded only after the call that it undoes has succeeded. Keep to that order in
    // new code, or a failure would undo something that never happened.
    const auto undo = [&plugin](std::function<void()> step) { plugin.teardown.push_back(std::move(step)); };
    const auto release = [&](FUnknown* object) { undo([object] { object->release(); }); };

    auto* enter = library.function<bool(void*)>("ModuleEntry");
    auto* leave = library.function<bool()>("ModuleExit");
    auto* getFactory = library.function<IPluginFactory*()>("GetPluginFactory");
    if (enter == nullptr || leave == nullptr || getFactory == nullptr)
        throw std::runtime_error(bundle.string() + ": not a VST3 bundle");
    if (!enter(library.native()))
        throw std::runtime_error("the plug-in failed to enter its module");
    // Recorded first and so run last: the module may be left only when every object from it has
    // been released.
    undo([leave] {
        if (!leave())
            throw std::runtime_error("the plug-in failed to leave its module");
    });

    IPluginFactory* factory = getFactory();
    if (factory == nullptr)
        throw std::runtime_error("the plug-in has no factory");
    release(factory);
    // `FUnknownPtr` asks the factory for the newer interface and is null if there is none. Older
    // factories simply go without the context.
    if (const FUnknownPtr<IPluginFactory3> newerFactory(factory); newerFactory)
        check(newerFactory->setHostContext(&plugin.application), "take the host's context");

    void* made = nullptr;
    check(factory->createInstance(audioEffectClass(*factory).data(), Vst::IComponent_iid, &made), "make its component");
    Vst::IComponent* component = plugin.component = static_cast<Vst::IComponent*>(made);
    // Recorded before `initialize`, so that teardown terminates the component first and releases
    // it afterwards. If `initialize` fails, the component is released without being terminated.
    release(component);
    check(component->initialize(&plugin.application), "initialise its component");
    undo([component] { check(component->terminate(), "terminate its component"); });
    release(plugin.processor = queried<Vst::IAudioProcessor>(component, "audio processor"));

    TUID controllerClass{};
    check(component->getControllerClassId(controllerClass), "name its edit controller");
    check(factory->createInstance(controllerClass, Vst::IEditController_iid, &made), "make its edit controller");
    Vst::IEditController* controller = plugin.controller = static_cast<Vst::IEditController*>(made);
    release(controller);
    check(controller->initialize(&plugin.application), "initialise its edit controller");
    undo([controller] { check(controller->terminate(), "terminate its edit controller"); });

    // Each part learns of the other directly, with no proxy between them.
    auto* componentPoint = queried<Vst::IConnectionPoint>(component, "component's connection point");
    release(componentPoint);
    auto* controllerPoint = queried<Vst::IConnectionPoint>(controller, "edit controller's connection point");
    release(controllerPoint);
    check(componentPoint->connect(controllerPoint), "connect its component");
    undo([=] { check(componentPoint->disconnect(controllerPoint), "disconnect its component"); });
    check(controllerPoint->connect(componentPoint), "connect its edit controller");
    undo([=] { check(controllerPoint->disconnect(componentPoint), "disconnect its edit controller"); });

    // Set before the handler is handed over, since the controller may call it from within
    // `setComponentHandler`.
    plugin.handler.held = true;
    check(controller->setComponentHandler(&plugin.handler), "take the component handler");
    undo([controller, &handler = plugin.handler] {
        // Cleared before the controller is told, so a call that it makes while letting go already
        // counts as a stray.
        handler.held = false;
        check(controller->setComponentHandler(nullptr), "let go of the component handler");
    });

    // Matches the two channels that `AudioSetup` has by default; `start` arranges the buses again
    // only when the number of channels changes.
    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
    check(plugin.processor->setBusArrangements(&stereo, 1, &stereo, 1), "take stereo buses");
    for (const Vst::BusDirection direction : {Vst::kInput, Vst::kOutput})
        check(component->activateBus(Vst::kAudio, direction, 0, true), "activate its buses");
}

// Destructors are `noexcept` unless told otherwise, and a throw would then end the process. Here
// failures in closing down have to reach the caller. Should one throw, the members are still
// destroyed, and `Vst3` runs the steps that are left.
HostedVst3Plugin::~HostedVst3Plugin() noexcept(false) {
    closeEditor();
    suspend();
    vst3->tearDown();
    // By now the plug-in has let its threads go with its module.
    std::string strays;
    // Read after teardown, so that strays made during it are reported too.
    for (const std::string& call : vst3->handler.strays())
        strays += "\n  " + call;
    if (!strays.empty())
        throw std::runtime_error("the plug-in called the component handler where the rules forbid it:" + strays);
}

void HostedVst3Plugin::start(const AudioSetup& setup) {
    // Buses and processing setup may change only while the component is inactive. A setup with a
    // wrong number of channels is refused after this, which leaves the plug-in suspended.
    suspend();
    if (setup.channels != 1 && setup.channels != 2)
        throw std::runtime_error("the host has no bus of " + std::to_string(setup.channels) + " channels");
    if (setup.channels != audioSetup.channels) {
        Vst::SpeakerArrangement buses = setup.channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
        check(vst3->processor->setBusArrangements(&buses, 1, &buses, 1), "take its new buses");
    }
    audioSetup = setup;

    check(vst3->processor->canProcessSampleSize(Vst::kSample32), "process 32-bit samples");
    Vst::ProcessSetup processSetup{.processMode = Vst::kRealtime,
                                   .symbolicSampleSize = Vst::kSample32,
                                   .maxSamplesPerBlock = setup.blockSize,
                                   .sampleRate = setup.sampleRate};
    check(vst3->processor->setupProcessing(processSetup), "set up its processing");
    check(vst3->component->setActive(true), "activate");
    // Set between the two calls, so that `suspend` still deactivates the component if
    // `setProcessing` fails.
    active = true;
    check(vst3->processor->setProcessing(true), "start processing");
}

void HostedVst3Plugin::suspend() {
    // Makes a second call harmless, which `start` and the destructor rely on. The flag drops
    // before the calls, so a stop that failed is not tried again.
    if (!std::exchange(active, false))
        return;
    check(vst3->processor->setProcessing(false), "stop processing");
    check(vst3->component->setActive(false), "deactivate");
}

int HostedVst3Plugin::latency() const {
    return static_cast<int>(vst3->processor->getLatencySamples());
}

// Hands over the outputs of all blocks since the last call and leaves an empty list behind.
std::vector<Vst3Output> HostedVst3Plugin::takeOutputs() {
    return std::exchange(vst3->heardOutputs, {});
}

// Reads the handler's list without a lock, so it belongs to the host's thread, as does
// `takeRestarts`.
std::vector<HostEvent> HostedVst3Plugin::takeEdits() {
    return std::exchange(vst3->handler.edits, {});
}

std::vector<int> HostedVst3Plugin::takeRestarts() {
    const std::vector<int32> heard = std::exchange(vst3->handler.restarts, {});
    return {heard.begin(), heard.end()};
}

// The length comes from `left` alone; in stereo `right` must be at least as long. A block may be
// shorter than the announced size but not longer, as the plug-in was told that maximum in `start`.
void HostedVst3Plugin::processBlock(std::span<float> left, std::span<float> right) {
    const int samples = static_cast<int>(left.size());
    if (!active || samples > audioSetup.blockSize)
        throw std::runtime_error("the plug-in was set up for no such block");

    float* channels[] = {left.data(), right.data()};
    Vst::AudioBusBuffers buffers;
    // In mono the plug-in is told of one channel and so does not see the second pointer.
    buffers.numChannels = audioSetup.channels;
    buffers.channelBuffers32 = channels;

    // Playing from the first beat.
    Vst::ProcessContext& context = vst3->context;
    context.state =
        Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid | Vst::ProcessContext::kProjectTimeMusicValid;
    context.sampleRate = audioSetup.sampleRate;
    context.tempo = tempo;
    context.projectTimeSamples = static_cast<Vst::TSamples>(samplesPlayed);
    // Seconds times beats per second: 24000 samples at 48000 Hz and 120 BPM make 0.5 s and so 1
    // beat. It is worked out anew from the top, so a change of `tempo` also moves the current
    // position.
    context.projectTimeMusic = samplesPlayed / audioSetup.sampleRate * context.tempo / 60.0;

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = samples;
    data.numInputs = data.numOutputs = 1;
    // Input and output share one set of buffers, so the result replaces the audio that came in.
    data.inputs = data.outputs = &buffers;
    data.processContext = &context;
    // Emptied before the call, so that `last` sees this block only; `heardOutputs` gathers the
    // values over several blocks.
    vst3->outputs.clear();
    data.outputParameterChanges = &vst3->outputs;
    check(vst3->processor->process(data), "process a block");
    std::ranges::copy(vst3->outputs.last(), std::back_inserter(vst3->heardOutputs));
    // Moves on only after a block that succeeded. `start` does not set it back, so the position
    // carries on across a restart.
    samplesPlayed += samples;
}

Audio HostedVst3Plugin::process(Audio audio) {
    return inBlocks(std::move(audio), audioSetup.blockSize,
                    [this](std::span<float> left, std::span<float> right) { processBlock(left, right); });
}

std::vector<Vst3Parameter> HostedVst3Plugin::parameters() const {
    std::vector<Vst3Parameter> found;
    for (int32 index = 0; index < vst3->controller->getParameterCount(); ++index) {
        Vst::ParameterInfo info{};
        check(vst3->controller->getParameterInfo(index, info), "describe its parameters");
        std::string title;
        for (const Vst::TChar* character = info.title; *character != 0; ++character)
            title += *character < 0x80 ? static_cast<char>(*character) : '?';
        found.push_back({.id = info.id,
                         .title = title,
                         .stepCount = info.stepCount,
                         .automatable = (info.flags & Vst::ParameterInfo::kCanAutomate) != 0});
    }
    return found;
}

void HostedVst3Plugin::openEditor() {
    closeEditor();
    // `createView` returns a reference that is already counted; `owned` takes it over without
    // adding another.
    vst3->view = owned(vst3->controller->createView(Vst::ViewType::kEditor));
    if (!vst3->view)
        throw std::runtime_error("the plug-in opens no editor");
    check(vst3->view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), "take an X11 window");
    // The window has to exist before the view gets its frame, because the view may call
    // `resizeView` from then on, and that is refused without a window.
    window.emplace();
    check(vst3->view->setFrame(&vst3->frame), "take its frame");
    check(vst3->view->attached(reinterpret_cast<void*>(window->handle()), kPlatformTypeX11EmbedWindowID),
          "attach its editor");
    vst3->attached = true;
    // The view may have asked for a size while it was being attached; its answer to `onSize` is
    // checked here and cleared for the next time.
    check(std::exchange(vst3->frame.resized, kResultOk), "take the size that it asked for");

    const EditorSize size = editorSize();
    window->resize(size.width, size.height);
}

void HostedVst3Plugin::closeEditor() {
    // Taking the view out first makes a second call do nothing. The local pointer holds the view's
    // last host reference until the function ends, after the window has gone.
    const IPtr<IPlugView> view = std::exchange(vst3->view, nullptr);
    if (!view)
        return;
    // A view whose attaching failed was never in the window, so it is only parted from its frame.
    if (std::exchange(vst3->attached, false))
        check(view->removed(), "remove its editor");
    check(view->setFrame(nullptr), "let go of its frame");
    window.reset();
}

EditorSize HostedVst3Plugin::editorSize() const {
    if (!vst3->view)
        throw std::runtime_error("no editor is open");
    ViewRect size;
    check(vst3->view->getSize(&size), "tell the size of its editor");
    return {size.getWidth(), size.getHeight()};
}

void HostedVst3Plugin::idle() {
    // Serves the handlers of every editor in the process, not just this instance's, while the size
    // check below concerns this one alone.
    runLoop().serve();
    check(std::exchange(vst3->frame.resized, kResultOk), "take the size that it asked for");
}

void HostedVst3Plugin::idleFor(std::chrono::milliseconds duration) {
    // The condition is never met, so the time always runs out and the result says nothing.
    idleUntil([] { return false; }, duration);
}

bool HostedVst3Plugin::idleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The leading `::` picks the free function; without it the name would find this member
    // instead.
    return ::idleUntil([this] { idle(); }, done, limit);
}
