// Every window of the plug-in's, on a display where no window manager has ever run and in a host with Xlib's default
// error handler, which ends the process at any request that the server refuses. A test that passes here has had no
// request refused, and nothing has replaced that handler, nor the one for a lost connection, even for a moment.

#include "libraries/CompanionLibraries.h"
#include "tests/host/HostRig.h"
#include "tests/host/XHandlerAudit.h"
#include "tests/support/LibraryFolder.h"
#include "tests/support/TimeLimits.h"
#include "tools/host/HostedVst3Plugin.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <variant>

// Last, for the names that Xlib defines as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include "platform/CheckedXRequests.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

/// Starts a program with some descriptors of ours: each pair is the number that the program sees and ours.
pid_t spawn(const std::vector<std::string>& command, const std::vector<std::pair<int, int>>& descriptors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> copies;  // above the numbers given, which would otherwise overwrite one another
    for (const auto& [theirs, ours] : descriptors) {
        copies.push_back(fcntl(ours, F_DUPFD_CLOEXEC, 10));
        posix_spawn_file_actions_adddup2(&actions, copies.back(), theirs);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    std::ranges::for_each(copies, close);
    if (failure != 0)
        throw std::runtime_error("cannot start " + command[0]);
    return child;
}

using Colour = std::uint32_t;  // 0xRRGGBB
constexpr Colour black = 0x000000, white = 0xffffff;

/// In a window's pixels.
struct Point {
    int x, y;
};

struct Area {
    int x, y, width, height;
};

/// Whether the host connects to its display before anything else in the process, or leaves that to the plug-in.
enum class HostConnects { first, later };

/// An X server of its own, fresh, so that it knows none of the atoms that only a window manager creates, and that no
/// other test shares its windows and its pointer. Xlib's default error handler is in place while it lives. It looks at
/// the screen through a connection of its own, which it holds throughout: the server ends with its last client, and so
/// goes with the test even when the test ends abruptly. A host that connects later opens that connection itself, and
/// sets no handler; meanwhile a connection of XCB's alone, which leaves Xlib untouched, holds the server.
class OwnDisplay {
public:
    explicit OwnDisplay(const std::filesystem::path& scratch, HostConnects when = HostConnects::first)
        : log(scratch / "server.log") {
        if (when == HostConnects::first)
            previousHandler = XSetErrorHandler(nullptr);  // back to the default
        for (int attempt = 0; attempt < 3 && !variable; ++attempt) {
            start();
            if (variable && when == HostConnects::first && !connect())
                stop();
        }
        if (!variable) {
            std::ifstream stream(log);
            throw std::runtime_error("no display: " + std::string(std::istreambuf_iterator<char>(stream), {}));
        }
    }

    ~OwnDisplay() {
        if (connection != nullptr)
            XCloseDisplay(std::exchange(connection, nullptr));
        if (previousHandler)
            XSetErrorHandler(*previousHandler);
        stop();
    }

    /// Opens the host's connection, with the process's first XOpenDisplay if nothing has opened one yet.
    bool connect() {
        if (connection == nullptr)
            connection = XOpenDisplay(nullptr);
        return connection != nullptr;
    }

    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    /// The colours of an area of a window, row by row.
    std::vector<Colour> colours(std::uintptr_t window, Area area) const {
        XImage* image = XGetImage(connection, window, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
        std::vector<Colour> found;
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                found.push_back(XGetPixel(image, x, y) & white);
        XDestroyImage(image);
        return found;
    }

    Colour colour(std::uintptr_t window, Point point) const { return colours(window, {point.x, point.y, 1, 1})[0]; }

    /// Where a point of a window is on the screen.
    Point onScreen(std::uintptr_t window, Point point) const {
        Point found{};
        ::Window child = 0;
        XTranslateCoordinates(connection, window, DefaultRootWindow(connection), point.x, point.y, &found.x, &found.y,
                              &child);
        return found;
    }

    /// The window that the plug-in has made in one of the host's.
    ::Window childOf(std::uintptr_t window) const {
        const std::vector<::Window> found = children(window);
        return found.size() == 1 ? found[0] : 0;
    }

    /// The windows that take input and show nothing, directly on the screen: on a display that only the host and the
    /// plug-in use, those through which each of the plug-in's files hears from other programs.
    std::vector<::Window> hiddenWindows() const {
        std::vector<::Window> found = children(DefaultRootWindow(connection));
        std::erase_if(found, [&](::Window window) {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(connection, window, &attributes) == 0 || attributes.c_class != InputOnly;
        });
        return found;
    }

    /// A window that this program has made, until the display goes.
    ::Window newWindow() const {
        return XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    }

    /// The number of a window that this program has made and destroyed already, as another program may have done by the
    /// time that the plug-in asks about its window or answers it.
    ::Window goneWindow() const {
        const ::Window window = newWindow();
        XDestroyWindow(connection, window);
        XSync(connection, False);
        return window;
    }

    Atom atom(const char* name) const { return XInternAtom(connection, name, False); }

    bool hasProperty(::Window window, const char* name) const {
        int count = 0;
        Atom* properties = XListProperties(connection, window, &count);
        const bool found = std::find(properties, properties + count, atom(name)) != properties + count;
        XFree(properties);
        return found;
    }

    /// Sends an event to the client that made the window, as another program would.
    void send(::Window window, XEvent event) const {
        event.xany.send_event = True;
        XSendEvent(connection, window, False, NoEventMask, &event);
        XSync(connection, False);
    }

    /// The answer that has come to a selection request for a window of this program's, if any.
    std::optional<XSelectionEvent> answerTo(::Window requestor) const {
        XEvent event{};
        if (XCheckTypedWindowEvent(connection, requestor, SelectionNotify, &event) == False)
            return {};
        return event.xselection;
    }

    Display* xlib() const { return connection; }

private:
    std::vector<::Window> children(std::uintptr_t window) const {
        ::Window root = 0, parent = 0, *list = nullptr;
        unsigned count = 0;
        XQueryTree(connection, window, &root, &parent, &list, &count);
        std::vector<::Window> found(list, list + count);
        XFree(list);
        return found;
    }

    /// Takes a number at random, far above those that other tools count up from. A server that finds it taken gives
    /// up; one that takes it writes it down once it accepts connections.
    void start() {
        const std::string number = std::to_string(std::uniform_int_distribution(1000, 29999)(randomness));
        std::array<int, 2> ends{};
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (output < 0 || pipe2(ends.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("cannot start a display");
        server = spawn({"Xvfb", ":" + number, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-terminate"},
                       {{3, ends[1]}, {1, output}, {2, output}});
        close(ends[1]);
        close(output);

        const auto deadline = std::chrono::steady_clock::now() + 60s;
        std::string written;
        pollfd ready{.fd = ends[0], .events = POLLIN, .revents = 0};
        for (std::array<char, 16> text{}; !written.ends_with('\n') && std::chrono::steady_clock::now() < deadline;) {
            if (poll(&ready, 1, 100) <= 0)
                continue;
            const ssize_t got = read(ends[0], text.data(), text.size());
            if (got <= 0)
                break;  // the server has given up
            written.append(text.data(), got);
        }
        close(ends[0]);
        if (written != number + "\n")
            return stop();
        keeper = xcb_connect((":" + number).c_str(), nullptr);
        if (xcb_connection_has_error(keeper) != 0)
            return stop();
        variable.emplace("DISPLAY", ":" + number);
    }

    void stop() {
        if (connection != nullptr)
            XCloseDisplay(std::exchange(connection, nullptr));
        if (keeper != nullptr)
            xcb_disconnect(std::exchange(keeper, nullptr));
        variable.reset();
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(std::exchange(server, 0), nullptr, 0);
        }
    }

    std::filesystem::path log;
    std::mt19937 randomness{std::random_device()()};
    pid_t server = 0;
    std::optional<ScopedVariable> variable;
    xcb_connection_t* keeper = nullptr;
    Display* connection = nullptr;
    std::optional<XErrorHandler> previousHandler;
};

/// Collects what is printed to the standard error in a file that can be read meanwhile, and passes it on as well: a
/// separate program copies it, so that the log of a test that ends abruptly still tells why.
class PrintedWarnings {
public:
    explicit PrintedWarnings(const std::filesystem::path& scratch) : file(scratch / "warnings") {
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("cannot collect the standard error");
        copier = spawn({"tee", file.string()}, {{0, ends[0]}, {1, original}});
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
    }

    ~PrintedWarnings() {
        dup2(original, STDERR_FILENO);  // the copier sees the end of its input, and ends
        close(original);
        waitpid(copier, nullptr, 0);
    }

    int count(const std::string& line) const {
        std::ifstream stream(file);
        int found = 0;
        for (std::string each; std::getline(stream, each);)
            found += each == line;
        return found;
    }

    std::vector<std::string> linesStartingWith(std::string_view start) const {
        std::ifstream stream(file);
        std::vector<std::string> found;
        for (std::string each; std::getline(stream, each);)
            if (each.starts_with(start))
                found.push_back(each);
        return found;
    }

private:
    std::filesystem::path file;
    int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    pid_t copier = 0;
};

/// The warning boxes that this process shows, which are windows of their own with the product's name.
int warningBoxes() {
    const std::string search =
        xdotool("search --all --onlyvisible --pid " + std::to_string(getpid()) + " --name '^Ordalix Plug-in$'");
    std::FILE* found = popen((search + " 2>/dev/null").c_str(), "r");  // one window a line
    int lines = 0;
    for (int character = 0; (character = std::fgetc(found)) != EOF;)
        lines += character == '\n';
    pclose(found);
    return lines;
}

enum class Format { vst2, vst3 };

std::string nameOf(Format format) {
    return format == Format::vst2 ? "Vst2" : "Vst3";
}

/// An instance of either built file, for what they must both do alike.
class AnyPlugin {
    template <typename Call>
    auto visit(Call call) {
        return std::visit([&](auto& instance) { return call(*instance); }, plugin);
    }

public:
    explicit AnyPlugin(Format format) {
        if (format == Format::vst2)
            plugin = std::make_unique<HostedPlugin>(pluginFile());
        else
            plugin = std::make_unique<HostedVst3Plugin>(ORDALIX_VST3_BUNDLE);
    }

    void openEditor() {
        visit([](auto& instance) { instance.openEditor(); });
    }

    void closeEditor() {
        visit([](auto& instance) { instance.closeEditor(); });
    }

    std::uintptr_t editorWindow() {
        return visit([](auto& instance) { return instance.editorWindow(); });
    }

    EditorSize editorSize() {
        return visit([](auto& instance) { return instance.editorSize(); });
    }

    bool idleUntil(const std::function<bool()>& done) {
        return visit([&](auto& instance) { return instance.idleUntil(done); });
    }

    void expectToProcessAudio() {
        const Signal input(4800, 0.25f);
        const Audio output = visit([&](auto& instance) {
            instance.start();
            return instance.process(bothChannels(input));
        });
        EXPECT_NEAR(output.left.back(), 0.25f, 0.01f);
        EXPECT_NEAR(output.right.back(), 0.25f, 0.01f);
    }

private:
    std::variant<std::unique_ptr<HostedPlugin>, std::unique_ptr<HostedVst3Plugin>> plugin;
};

/// A test of its own display, with the companion libraries in a scratch data home and the standard error collected.
/// From the start of the collection, when the host has set its handlers, to the end, when each plug-in has been
/// unloaded, nothing may replace them; where the program is built to run without the auditor, under ThreadSanitizer,
/// they go unwatched.
template <typename Parameter>
struct OnItsOwnDisplay : testing::TestWithParam<Parameter> {
    void SetUp() override {
        if (xHandlersCanBeAudited) {
            ASSERT_TRUE(xHandlersAreAudited()) << "the dynamic linker was not given the auditor";
        }
    }

    void TearDown() override { EXPECT_THAT(warnings.linesStartingWith(handlerReplacedLine), testing::IsEmpty()); }

    LibraryFolder libraries;
    const OwnDisplay display{libraries.dataHome};
    const PrintedWarnings warnings{libraries.dataHome};
};

// The panel, in editor pixels (ui/EditorLayout.cpp, ui/WidgetSettingsWindow.cpp, ui/CustomLookAndFeel.cpp).
constexpr Point settingsButton{784, 26}, okButton{400, 223};
constexpr Area tipBeside(Point pointer) {
    // To the left of a pointer on the right half, below one on the upper half.
    return {pointer.x - 12 - 88, pointer.y + 6, 88, 16};
}

struct BothFiles : OnItsOwnDisplay<std::pair<Format, Format>> {};

TEST_P(BothFiles, TheSecondIsRefusedTheUnitWithAWarningAndBothPlay) {
    // Held throughout, since ThreadSanitizer takes a library that is loaded again at the same address for a race.
    const SharedLibrary counter(libraries.counterLibrary);
    AnyPlugin first(GetParam().first);
    AnyPlugin second(GetParam().second);
    EXPECT_TRUE(second.idleUntil([] { return warningBoxes() == 1; }));
    EXPECT_TRUE(second.idleUntil([&] { return warnings.count("Error ID: 57352") == 1; }));
    first.expectToProcessAudio();
    second.expectToProcessAudio();
    EXPECT_EQ(counter.function<decltype(GetInstanceCount)>("GetInstanceCount")(), 1);
}

INSTANTIATE_TEST_SUITE_P(InEitherOrder, BothFiles,
                         testing::Values(std::pair(Format::vst2, Format::vst3), std::pair(Format::vst3, Format::vst2)),
                         [](const auto& info) {
                             return nameOf(info.param.first) + "Then" + nameOf(info.param.second);
                         });

// What other programs ask of the plug-in names their own windows, which may have gone by the time the plug-in answers.

XEvent clientMessage(::Window window, Atom type, std::array<long, 5> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::ranges::copy(data, event.xclient.data.l);
    return event;
}

/// For the primary selection as text, in a property of the requestor's.
XEvent selectionRequest(const OwnDisplay& display, ::Window owner, ::Window requestor) {
    XEvent event{};
    event.xselectionrequest.type = SelectionRequest;
    event.xselectionrequest.owner = owner;
    event.xselectionrequest.requestor = requestor;
    event.xselectionrequest.selection = XA_PRIMARY;
    event.xselectionrequest.target = XA_STRING;
    event.xselectionrequest.property = display.atom("SELECTION_ANSWER");
    event.xselectionrequest.time = CurrentTime;
    return event;
}

struct EachFile : OnItsOwnDisplay<Format> {
    /// Opens the editor and waits until it has drawn the panel, whose top right corner is not black.
    std::uintptr_t openEditor(AnyPlugin& plugin) {
        plugin.openEditor();
        EXPECT_EQ(plugin.editorSize(), (EditorSize{800, 350}));
        const std::uintptr_t window = plugin.editorWindow();
        EXPECT_TRUE(plugin.idleUntil([&] { return display.colour(window, settingsButton) != black; }));
        return window;
    }

    /// Asks the plug-in for the primary selection, as a program would ask whoever owns it, and waits for the answer:
    /// then it has read all that came before. JUCE answers, if only with its empty text.
    bool answersASelectionRequest(AnyPlugin& plugin) {
        const std::vector<::Window> hidden = display.hiddenWindows();
        EXPECT_EQ(hidden.size(), 1u);
        const ::Window requestor = display.newWindow();
        display.send(hidden.at(0), selectionRequest(display, hidden.at(0), requestor));
        std::optional<XSelectionEvent> answer;
        return plugin.idleUntil([&] { return (answer = display.answerTo(requestor)).has_value(); }) &&
               answer->property == display.atom("SELECTION_ANSWER") &&
               display.hasProperty(requestor, "SELECTION_ANSWER");
    }
};

TEST_P(EachFile, WarnsWithoutItsLibrariesThatOneIsNotFoundAndPlays) {
    std::filesystem::remove_all(libraries.folder);
    AnyPlugin plugin(GetParam());
    EXPECT_TRUE(plugin.idleUntil([] { return warningBoxes() == 1; }));
    EXPECT_TRUE(plugin.idleUntil([&] { return warnings.count("Error ID: 57349") == 1; }));
    plugin.expectToProcessAudio();
}

TEST_P(EachFile, OpensAndClosesItsEditorAgainAndAgain) {
    AnyPlugin plugin(GetParam());
    for (int opening = 0; opening < 3; ++opening) {
        openEditor(plugin);
        plugin.closeEditor();
    }
    plugin.expectToProcessAudio();
}

TEST_P(EachFile, ShowsATipAndTheSettingsInItsEditor) {
    AnyPlugin plugin(GetParam());
    const std::uintptr_t window = openEditor(plugin);
    const auto moveTo = [&](Point point) {
        const Point target = display.onScreen(window, point);
        return std::system(xdotool("mousemove " + std::to_string(target.x) + " " + std::to_string(target.y)).c_str());
    };
    const auto click = [] { return std::system(xdotool("click 1").c_str()); };

    // The tip: a white frame with black inside, that the pointer has to rest on the button for.
    ASSERT_EQ(moveTo(settingsButton), 0);
    const Area tip = tipBeside(settingsButton);
    EXPECT_TRUE(plugin.idleUntil([&] {
        const std::vector<Colour> shown = display.colours(window, tip);
        const auto at = [&](int x, int y) { return shown[y * tip.width + x]; };
        bool framed = at(1, 1) == black && at(tip.width - 2, tip.height - 2) == black;
        for (int x = 0; x < tip.width; ++x)
            framed = framed && at(x, 0) == white && at(x, tip.height - 1) == white;
        for (int y = 0; y < tip.height; ++y)
            framed = framed && at(0, y) == white && at(tip.width - 1, y) == white;
        return framed;
    }));

    // The settings dim the whole panel to half its brightness, and the OK button takes them away again. The logo is
    // bright enough to show it.
    const Area logo{14, 10, 120, 22};
    const std::vector<Colour> undimmed = display.colours(window, logo);
    ASSERT_TRUE(std::ranges::any_of(undimmed, [](Colour colour) { return (colour & 0xff) > 0xc0; }));
    ASSERT_EQ(click(), 0);
    EXPECT_TRUE(plugin.idleUntil([&] {
        const std::vector<Colour> shown = display.colours(window, logo);
        for (std::size_t index = 0; index < shown.size(); ++index)
            for (const int shift : {0, 8, 16})
                if (std::abs(int(shown[index] >> shift & 0xff) - int(undimmed[index] >> shift & 0xff) / 2) > 2)
                    return false;
        return true;
    }));
    ASSERT_EQ(moveTo(okButton), 0);
    ASSERT_EQ(click(), 0);
    EXPECT_TRUE(plugin.idleUntil([&] { return display.colours(window, logo) == undimmed; }));
    plugin.closeEditor();
}

TEST_P(EachFile, AnswersASelectionRequestAfterOneForAWindowThatHasGone) {
    AnyPlugin plugin(GetParam());
    openEditor(plugin);
    ASSERT_TRUE(answersASelectionRequest(plugin));

    const ::Window hidden = display.hiddenWindows().at(0);
    display.send(hidden, selectionRequest(display, hidden, display.goneWindow()));
    EXPECT_TRUE(answersASelectionRequest(plugin));
    plugin.closeEditor();
    plugin.expectToProcessAudio();
}

TEST_P(EachFile, NeitherOffersToTakeADropNorReadsOfADragFromAWindowThatHasGone) {
    AnyPlugin plugin(GetParam());
    const ::Window editor = display.childOf(openEditor(plugin));
    EXPECT_FALSE(display.hasProperty(editor, "XdndAware"));

    // A drag over the editor, in the oldest version of the protocol that any target takes, as far as the drop. Its
    // source lists its types on its window, and has gone: reading the list, or answering, would be refused.
    const auto source = static_cast<long>(display.goneWindow());
    const long version = 3, typesListed = 1;
    const Point middle = display.onScreen(editor, {400, 175});
    display.send(editor, clientMessage(editor, display.atom("XdndEnter"),
                                       {source, version << 24 | typesListed, long(display.atom("text/uri-list"))}));
    display.send(editor, clientMessage(editor, display.atom("XdndPosition"),
                                       {source, 0, long(middle.x) << 16 | middle.y, CurrentTime,
                                        long(display.atom("XdndActionCopy"))}));
    display.send(editor, clientMessage(editor, display.atom("XdndDrop"), {source, 0, CurrentTime}));
    EXPECT_TRUE(answersASelectionRequest(plugin));
    plugin.closeEditor();
    plugin.expectToProcessAudio();
}

INSTANTIATE_TEST_SUITE_P(OfEitherFormat, EachFile, testing::Values(Format::vst2, Format::vst3),
                         [](const auto& info) { return nameOf(info.param); });

struct Vst3Editor : OnItsOwnDisplay<Format> {};

/// With the editor open, its run loop's thread is the message thread, and the tempo that the plug-in follows reaches
/// the host as an edit there. Its end, which the plug-in leaves for 1.5 s after the last change, comes as the editor
/// closes, since what is left would come from another thread.
TEST_F(Vst3Editor, EndsTheEditOfAFollowedTempoAsItCloses) {
    HostedVst3Plugin plugin(ORDALIX_VST3_BUNDLE);
    int tempo = -1;
    for (const Vst3Parameter& parameter : plugin.parameters())
        if (parameter.title == "InternalBpm")
            tempo = static_cast<int>(parameter.id);
    plugin.start();
    plugin.openEditor();
    plugin.tempo = 128.0;
    plugin.process(bothChannels(silence(64)));

    std::vector<HostEvent> edits;
    ASSERT_TRUE(plugin.idleUntil([&] {
        std::ranges::copy(plugin.takeEdits(), std::back_inserter(edits));
        return edits.size() >= 2;
    }));
    plugin.closeEditor();
    std::ranges::copy(plugin.takeEdits(), std::back_inserter(edits));
    const std::vector<HostEvent> expected = {{HostEvent::beginGesture, tempo},
                                             {HostEvent::automate, tempo, (12800.0f - 4000.0f) / 95999.0f},
                                             {HostEvent::endGesture, tempo}};
    EXPECT_EQ(edits, expected);
}

#ifdef ORDALIX_X_HANDLER_AUDITOR

// In a process of its own, in which nothing has opened a display yet, nor set a handler: the auditor has to tell Xlib's
// first XOpenDisplay, which sets both handlers to its default, from a program that sets one.

/// The functions named by the lines that a process printed that start so, in their order.
std::vector<std::string> functionsNamed(const std::string& printed, std::string_view start) {
    std::istringstream stream(printed);
    std::vector<std::string> found;
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with(start))
            found.push_back(line.substr(start.size(), line.find(',') - start.size()));
    return found;
}

MATCHER_P2(ReportsReplaced, replaced, defaulted, "") {
    return testing::ExplainMatchResult(testing::ElementsAreArray(replaced), functionsNamed(arg, handlerReplacedLine),
                                       result_listener) &&
           testing::ExplainMatchResult(testing::ElementsAreArray(defaulted), functionsNamed(arg, defaultHandlerLine),
                                       result_listener);
}

/// Runs `host` in a process that this program starts afresh, with the auditor, and that ends as `host` returns, failing
/// when `host` had a failure.
[[noreturn]] void inAFreshProcess(const std::function<void()>& host) {
    host();
    std::exit(testing::Test::HasFailure() ? 1 : 0);
}

template <typename Parameter>
struct InAFreshProcess : testing::TestWithParam<Parameter> {
    // A new start of the program, not a copy of this process, whose Xlib has been at work already.
    InAFreshProcess() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

int ignoreLoss(Display*) {
    return 0;
}

void openAndCloseADisplay() {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XCloseDisplay(display);
}

struct HandlerCase {
    const char* name;
    void (*host)();  // on a display that nothing has connected to through Xlib
    std::vector<std::string> replaced, defaulted;
};

void PrintTo(const HandlerCase& handlerCase, std::ostream* stream) {
    *stream << handlerCase.name;
}

struct XHandlerAuditor : InAFreshProcess<HandlerCase> {};

TEST_P(XHandlerAuditor, TellsXlibsOwnDefaultsFromEachReplacement) {
    const HandlerCase& handlerCase = GetParam();
    EXPECT_EXIT(inAFreshProcess([&] {
                    const LibraryFolder scratch;  // for the server's log
                    const OwnDisplay display(scratch.dataHome, HostConnects::later);
                    handlerCase.host();
                }),
                testing::ExitedWithCode(0), ReportsReplaced(handlerCase.replaced, handlerCase.defaulted));
}

const std::vector<std::string> none, both{"XSetErrorHandler", "XSetIOErrorHandler"};

INSTANTIATE_TEST_SUITE_P(WhenAProcess, XHandlerAuditor,
                         testing::Values(HandlerCase{"OpensDisplays",
                                                     [] {
                                                         openAndCloseADisplay();
                                                         openAndCloseADisplay();  // finds both handlers set
                                                     },
                                                     none, both},
                                         HandlerCase{"SetsAHandlerBeforeItsFirstDisplay",
                                                     [] {
                                                         XSetErrorHandler(ignoreErrors);
                                                         openAndCloseADisplay();
                                                     },
                                                     {"XSetErrorHandler"},
                                                     {"XSetIOErrorHandler"}},
                                         HandlerCase{"AsksForTheDefaultBeforeItsFirstDisplay",
                                                     [] {
                                                         XSetIOErrorHandler(nullptr);
                                                         openAndCloseADisplay();
                                                     },
                                                     {"XSetIOErrorHandler"},
                                                     {"XSetErrorHandler"}},
                                         HandlerCase{"SwapsAHandlerForAMomentWhileADisplayIsOpen",
                                                     [] {
                                                         Display* display = XOpenDisplay(nullptr);
                                                         ASSERT_NE(display, nullptr);
                                                         XSetIOErrorHandler(XSetIOErrorHandler(ignoreLoss));
                                                         XCloseDisplay(display);
                                                     },
                                                     {"XSetIOErrorHandler", "XSetIOErrorHandler"},
                                                     both},
                                         HandlerCase{"SwapsAHandlerThroughDlsymAfterItsFirstDisplay",
                                                     [] {
                                                         openAndCloseADisplay();
                                                         void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
                                                         ASSERT_NE(xlib, nullptr);
                                                         const auto set = reinterpret_cast<decltype(&XSetErrorHandler)>(
                                                             dlsym(xlib, "XSetErrorHandler"));
                                                         set(set(ignoreErrors));
                                                         dlclose(xlib);
                                                     },
                                                     {"XSetErrorHandler", "XSetErrorHandler"},
                                                     both}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadedFirst : InAFreshProcess<Format> {};

/// The plug-in is loaded before the host has opened a display, and so its JUCE or the host's window opens the first.
TEST_P(LoadedFirst, ReplacesNoHandlerAsItAndTheHostOpenTheirDisplays) {
    const Format format = GetParam();
    EXPECT_EXIT(inAFreshProcess([format] {
                    const LibraryFolder libraries;
                    OwnDisplay display(libraries.dataHome, HostConnects::later);
                    AnyPlugin plugin(format);
                    plugin.openEditor();
                    ASSERT_TRUE(display.connect());
                    const std::uintptr_t window = plugin.editorWindow();
                    EXPECT_TRUE(plugin.idleUntil([&] { return display.colour(window, settingsButton) != black; }));
                    plugin.closeEditor();
                    plugin.expectToProcessAudio();
                }),
                testing::ExitedWithCode(0), ReportsReplaced(none, both));
}

INSTANTIATE_TEST_SUITE_P(OfEitherFormat, LoadedFirst, testing::Values(Format::vst2, Format::vst3),
                         [](const auto& info) { return nameOf(info.param); });

#endif

/// The checked requests that the plug-in's JUCE makes, here made by this program on a display of its own.
struct CheckedRequests : testing::Test {
    const LibraryFolder scratch;  // for the server's log
    const OwnDisplay display{scratch.dataHome};
    const CheckedXRequests requests{display.xlib()};
};

TEST_F(CheckedRequests, ToAWindowThatHasGoneAreRefusedToTheirCaller) {
    const ::Window gone = display.goneWindow();
    const long items[] = {1, 2};
    XSelectionEvent answer{};
    answer.requestor = gone;
    answer.selection = XA_PRIMARY;
    answer.target = XA_STRING;

    EXPECT_FALSE(requests.isViewable(gone).has_value());
    EXPECT_FALSE(requests.setInputFocus(gone, RevertToParent, CurrentTime));
    EXPECT_FALSE(requests.ancestryOf(gone).has_value());
    EXPECT_FALSE(requests.replaceProperty(gone, display.atom("ITEMS"), XA_CARDINAL, 32, items, 2));
    EXPECT_FALSE(requests.selectInput(gone, PropertyChangeMask));
    EXPECT_FALSE(requests.sendSelectionNotify(answer));
    EXPECT_FALSE(CheckedXRequests::Property(display.xlib(), gone, display.atom("ITEMS"), 0, 2, XA_CARDINAL).success);
    XSync(display.xlib(), False);  // any refusal that had reached Xlib would end the program here
}

TEST_F(CheckedRequests, FocusAWindowOnlyWhileItIsShown) {
    const ::Window window = display.newWindow();
    const auto focused = [&] {
        ::Window found = 0;
        int revertTo = 0;
        XGetInputFocus(display.xlib(), &found, &revertTo);
        return found;
    };
    EXPECT_EQ(requests.isViewable(window), false);
    EXPECT_FALSE(requests.setInputFocus(window, RevertToParent, CurrentTime));

    XMapWindow(display.xlib(), window);
    XSync(display.xlib(), False);
    EXPECT_EQ(requests.isViewable(window), true);
    EXPECT_TRUE(requests.setInputFocus(window, RevertToParent, CurrentTime));
    EXPECT_EQ(focused(), window);

    // As the host closes it.
    XUnmapWindow(display.xlib(), window);
    XSync(display.xlib(), False);
    EXPECT_FALSE(requests.setInputFocus(window, RevertToParent, CurrentTime));
    EXPECT_NE(focused(), window);
    XSync(display.xlib(), False);
}

TEST_F(CheckedRequests, ReadAndChangeAWindowThatIsThere) {
    Display* xlib = display.xlib();
    const ::Window parent = display.newWindow();
    const ::Window window = XCreateSimpleWindow(xlib, parent, 0, 0, 1, 1, 0, 0, 0);
    const std::optional<CheckedXRequests::Ancestry> ancestry = requests.ancestryOf(window);
    ASSERT_TRUE(ancestry.has_value());
    EXPECT_EQ(ancestry->parent, parent);
    EXPECT_EQ(ancestry->root, DefaultRootWindow(xlib));

    // Xlib gives and takes items of 32 bits as longs; the server has 4 bytes for each.
    const long items[] = {7, 0xffffffff};
    ASSERT_TRUE(requests.replaceProperty(window, display.atom("ITEMS"), XA_CARDINAL, 32, items, 2));
    const CheckedXRequests::Property read(xlib, window, display.atom("ITEMS"), 0, 2, XA_CARDINAL);
    ASSERT_TRUE(read.success);
    EXPECT_EQ(read.actualType, XA_CARDINAL);
    EXPECT_EQ(read.actualFormat, 32);
    EXPECT_EQ(read.numItems, 2u);
    EXPECT_EQ(read.bytesLeft, 0u);
    std::array<std::uint32_t, 2> sent{};
    std::memcpy(sent.data(), read.data, sizeof sent);
    EXPECT_EQ(sent, (std::array<std::uint32_t, 2>{7, 0xffffffff}));

    ASSERT_TRUE(requests.selectInput(window, PropertyChangeMask));
    ASSERT_TRUE(requests.replaceProperty(window, display.atom("TEXT"), XA_STRING, 8, "abcde", 5));
    XEvent event{};
    EXPECT_TRUE(XCheckTypedWindowEvent(xlib, window, PropertyNotify, &event));
    const CheckedXRequests::Property text(xlib, window, display.atom("TEXT"), 1, 1, XA_STRING);  // from the 5th byte
    ASSERT_TRUE(text.success);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data), text.numItems), "e");
    EXPECT_FALSE(CheckedXRequests::Property(xlib, window, display.atom("NOTHING"), 0, 1, AnyPropertyType).success);

    XSelectionEvent answer{};
    answer.requestor = window;
    answer.selection = XA_PRIMARY;
    answer.target = XA_STRING;
    answer.property = display.atom("TEXT");
    answer.time = 1234;
    ASSERT_TRUE(requests.sendSelectionNotify(answer));
    const std::optional<XSelectionEvent> arrived = display.answerTo(window);
    ASSERT_TRUE(arrived.has_value());
    EXPECT_TRUE(arrived->send_event);
    EXPECT_EQ(std::tuple(arrived->selection, arrived->target, arrived->property, arrived->time),
              std::tuple(answer.selection, answer.target, answer.property, answer.time));
}

}  // namespace
