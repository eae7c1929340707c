#pragma once

// The X requests of the plug-in's windows that the server may refuse through no fault of theirs: those that name
// another program's window, which may have gone by the time the server reads them, and those that meet a window of
// ours while the host closes it. Xlib hands every refusal to the process's X error handler, which in a plug-in is the
// host's, and by default ends the host. These requests go out as XCB's checked requests on the same connection instead,
// and a refusal comes back to the caller.
//
// XCB and its Xlib side are looked up at run time, as JUCE looks up Xlib, so that the plug-in links no X library. Where
// they are missing, each request reports itself refused and is not made: a window goes without the focus rather than
// take the host down.

#include <X11/Xlib-xcb.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

/// The few XCB functions that the checked requests need, looked up once.
class XcbFunctions {
public:
    /// Null when XCB or its Xlib side cannot be loaded.
    static const XcbFunctions* find() {
        static const XcbFunctions functions;
        return functions.complete ? &functions : nullptr;
    }

    decltype(&XGetXCBConnection) connectionOf = nullptr;
    decltype(&xcb_request_check) requestCheck = nullptr;
    decltype(&xcb_get_window_attributes) getWindowAttributes = nullptr;
    decltype(&xcb_get_window_attributes_reply) getWindowAttributesReply = nullptr;
    decltype(&xcb_set_input_focus_checked) setInputFocus = nullptr;
    decltype(&xcb_query_tree) queryTree = nullptr;
    decltype(&xcb_query_tree_reply) queryTreeReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_change_property_checked) changeProperty = nullptr;
    decltype(&xcb_change_window_attributes_checked) changeWindowAttributes = nullptr;
    decltype(&xcb_send_event_checked) sendEvent = nullptr;

private:
    XcbFunctions() {
        resolve(xlibSide, connectionOf, "XGetXCBConnection");
        resolve(xcb, requestCheck, "xcb_request_check");
        resolve(xcb, getWindowAttributes, "xcb_get_window_attributes");
        resolve(xcb, getWindowAttributesReply, "xcb_get_window_attributes_reply");
        resolve(xcb, setInputFocus, "xcb_set_input_focus_checked");
        resolve(xcb, queryTree, "xcb_query_tree");
        resolve(xcb, queryTreeReply, "xcb_query_tree_reply");
        resolve(xcb, getProperty, "xcb_get_property");
        resolve(xcb, getPropertyReply, "xcb_get_property_reply");
        resolve(xcb, propertyValue, "xcb_get_property_value");
        resolve(xcb, changeProperty, "xcb_change_property_checked");
        resolve(xcb, changeWindowAttributes, "xcb_change_window_attributes_checked");
        resolve(xcb, sendEvent, "xcb_send_event_checked");
    }

    struct Library {
        explicit Library(const char* name) : handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
        ~Library() {
            if (handle != nullptr)
                dlclose(handle);
        }
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;

        void* const handle;
    };

    template <typename Function>
    void resolve(const Library& library, Function& function, const char* name) {
        function = library.handle != nullptr ? reinterpret_cast<Function>(dlsym(library.handle, name)) : nullptr;
        complete = complete && function != nullptr;
    }

    const Library xcb{"libxcb.so.1"}, xlibSide{"libX11-xcb.so.1"};
    bool complete = true;
};

/// What XCB allocates for a reply or an error, which the caller frees.
struct FreedByCaller {
    void operator()(void* allocated) const { std::free(allocated); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreedByCaller>;

/// Checked requests on the XCB connection of an Xlib display. Each says whether the server carried it out.
class CheckedXRequests {
public:
    explicit CheckedXRequests(Display* display)
        : xcb(XcbFunctions::find()), connection(xcb != nullptr ? xcb->connectionOf(display) : nullptr) {}

    /// Whether the window is mapped and all its ancestors are. Empty when the window has gone.
    std::optional<bool> isViewable(Window window) const {
        if (connection == nullptr)
            return {};
        const XcbReply<xcb_get_window_attributes_reply_t> attributes{
            reply(xcb->getWindowAttributesReply, xcb->getWindowAttributes(connection, window))};
        if (attributes == nullptr)
            return {};
        return attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    /// As XSetInputFocus.
    bool setInputFocus(Window window, int revertTo, Time time) const {
        return connection != nullptr &&
               carriedOut(xcb->setInputFocus(connection, static_cast<std::uint8_t>(revertTo),
                                             static_cast<xcb_window_t>(window), static_cast<xcb_timestamp_t>(time)));
    }

    struct Ancestry {
        Window root, parent;
    };

    /// Empty when the window has gone.
    std::optional<Ancestry> ancestryOf(Window window) const {
        if (connection == nullptr)
            return {};
        const XcbReply<xcb_query_tree_reply_t> tree{reply(xcb->queryTreeReply, xcb->queryTree(connection, window))};
        if (tree == nullptr)
            return {};
        return Ancestry{tree->root, tree->parent};
    }

    /// As XChangeProperty in PropModeReplace, which takes items of 32 bits as longs.
    bool replaceProperty(Window window, Atom property, Atom type, int format, const void* items, int count) const {
        if (connection == nullptr)
            return false;
        std::vector<std::uint32_t> narrowed;  // as they go to the server
        if (format == 32) {
            const auto* wide = static_cast<const long*>(items);
            narrowed.assign(wide, wide + count);
            items = narrowed.data();
        }
        return carriedOut(xcb->changeProperty(connection, XCB_PROP_MODE_REPLACE, window, property, type,
                                              static_cast<std::uint8_t>(format), static_cast<std::uint32_t>(count),
                                              items));
    }

    /// As XSendEvent with the answer to a selection request, to the client that made the requestor, which sees it
    /// whatever it has selected.
    bool sendSelectionNotify(const XSelectionEvent& answer) const {
        if (connection == nullptr)
            return false;
        xcb_selection_notify_event_t event{};
        event.response_type = XCB_SELECTION_NOTIFY;
        event.time = static_cast<xcb_timestamp_t>(answer.time);
        event.requestor = static_cast<xcb_window_t>(answer.requestor);
        event.selection = static_cast<xcb_atom_t>(answer.selection);
        event.target = static_cast<xcb_atom_t>(answer.target);
        event.property = static_cast<xcb_atom_t>(answer.property);
        char sent[32] = {};  // every event takes 32 bytes on the wire
        std::memcpy(sent, &event, sizeof event);
        return carriedOut(xcb->sendEvent(connection, false, event.requestor, XCB_EVENT_MASK_NO_EVENT, sent));
    }

    /// As XSelectInput.
    bool selectInput(Window window, long events) const {
        const auto mask = static_cast<std::uint32_t>(events);
        return connection != nullptr &&
               carriedOut(xcb->changeWindowAttributes(connection, window, XCB_CW_EVENT_MASK, &mask));
    }

    /// As XGetWindowProperty, which leaves the property in place. It has not succeeded when the window has gone or the
    /// property does not exist. Unlike Xlib's, its data are as the server sent them: an item of 32 bits takes 4 bytes.
    class Property {
    public:
        Property(Display* display, Window window, Atom property, long offset, long length, Atom requestedType) {
            const CheckedXRequests requests(display);
            if (requests.connection == nullptr)
                return;
            const auto inUnits = [](long count) {  // of 32 bits, as the server takes them
                return static_cast<std::uint32_t>(std::clamp<long>(count, 0, UINT32_MAX));
            };
            value.reset(requests.reply(requests.xcb->getPropertyReply,
                                       requests.xcb->getProperty(requests.connection, false, window, property,
                                                                 requestedType, inUnits(offset), inUnits(length))));
            if (value == nullptr || value->type == XCB_NONE)
                return;
            success = true;
            actualType = value->type;
            actualFormat = value->format;
            numItems = value->value_len;
            bytesLeft = value->bytes_after;
            data = static_cast<unsigned char*>(requests.xcb->propertyValue(value.get()));
        }

        bool success = false;
        Atom actualType = None;
        int actualFormat = 0;
        unsigned long numItems = 0, bytesLeft = 0;
        unsigned char* data = nullptr;

    private:
        XcbReply<xcb_get_property_reply_t> value;
    };

private:
    /// Waits for the reply, or for the error that takes its place.
    template <typename Reply, typename Cookie>
    Reply* reply(Reply* (*wait)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) const {
        xcb_generic_error_t* refusal = nullptr;
        Reply* got = wait(connection, cookie, &refusal);
        std::free(refusal);
        return got;
    }

    /// Waits until the server has carried out the request or refused it.
    bool carriedOut(xcb_void_cookie_t cookie) const {
        return XcbReply<xcb_generic_error_t>{xcb->requestCheck(connection, cookie)} == nullptr;
    }

    const XcbFunctions* xcb;
    xcb_connection_t* connection;
};
