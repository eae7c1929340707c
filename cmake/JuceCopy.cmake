# Stands in for find_package(JUCE): Debian's JUCE 7.0.5, copied into the build folder with the amendments below, for
# every target alike.
include(AmendedCopy)

file(GLOB juce_config /usr/lib/*/cmake/JUCE-7.0.5/JUCEConfig.cmake)
if(NOT juce_config)
    message(FATAL_ERROR "JUCE 7.0.5 (Debian's juce-modules-source) is not installed")
endif()
cmake_path(GET juce_config PARENT_PATH juce_config_dir)
set(juce_modules /usr/share/juce/modules)
set(juce_copy "${PROJECT_BINARY_DIR}/juce")

# The amended files are left out of the plain copy, which would otherwise date them anew at every configuration.
file(COPY "${juce_modules}" DESTINATION "${juce_copy}"
     PATTERN juce_win32_ComSmartPtr.h EXCLUDE PATTERN juce_JPEGLoader.cpp EXCLUDE
     PATTERN juce_win32_Windowing.cpp EXCLUDE PATTERN juce_linux_XWindowSystem.cpp EXCLUDE
     PATTERN juce_StandaloneFilterApp.cpp EXCLUDE PATTERN juce_posix_SharedCode.h EXCLUDE
     PATTERN juce_VST3_Wrapper.cpp EXCLUDE)

# JUCE's own __uuidof must take expressions as well as types. It must also know the interfaces of the system's headers:
# it would ask for those with an id of zero. Both word sizes take this road, so that the build we run tests it.
set(file juce_core/native/juce_win32_ComSmartPtr.h)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "(JUCE_MINGW && JUCE_32BIT)" "JUCE_MINGW"
    "UUIDGetter<x>::get()" "UUIDGetter<__typeof(x)>::get()"
    "jassertfalse; return {};" "return __mingw_uuidof<Type>();")

# JUCE's child processes, such as the gsettings that its desktop asks for the theme as it starts unless the display
# names one:
# - The child of a process with other threads may allocate nothing until it runs its program: another thread may have
#   held the allocator's lock at the moment of the fork, and in the child nobody ever lets it go. So the program's
#   arguments, which JUCE made in the child, are made before the fork.
# - The output is read through a stream on the pipe, and closing the stream closes the pipe. JUCE then closed the pipe's
#   number a second time, which another thread may have been given meanwhile for a file of its own: the host's, another
#   plug-in's or ours.
set(file juce_core/native/juce_posix_SharedCode.h)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    [[        int pipeHandles[2] = {};
]]
    [[        Array<char*> argv;

        for (auto& arg : arguments)
            if (arg.isNotEmpty())
                argv.add (const_cast<char*> (arg.toRawUTF8()));

        argv.add (nullptr);

        int pipeHandles[2] = {};
]]
    [[                close (pipeHandles[1]);

                Array<char*> argv;

                for (auto& arg : arguments)
                    if (arg.isNotEmpty())
                        argv.add (const_cast<char*> (arg.toRawUTF8()));

                argv.add (nullptr);

]]
    [[                close (pipeHandles[1]);

]]
    [[if (readHandle != nullptr)
            fclose (readHandle);

        if (pipeHandle != 0)
            close (pipeHandle);]]
    [[if (readHandle != nullptr)
            fclose (readHandle);
        else if (pipeHandle != 0)
            close (pipeHandle);]])

# Windows has a `boolean` already.
set(file juce_graphics/image_formats/juce_JPEGLoader.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "JUCE_WINDOWS && (JUCE_MSVC || JUCE_CLANG)" "JUCE_WINDOWS")

# JUCE holds every repaint back until the display's next vertical blank. Where none is reported, as under Wine, the
# panel would keep its first picture for ever; Windows gathers repaints by itself.
set(deferral "deferredRepaints.add ((area.toDouble() * getPlatformScaleFactor()).getSmallestIntegerContainer())")
set(file juce_gui_basics/native/juce_win32_Windowing.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    "${deferral}" "${deferral}, dispatchDeferredRepaints()")

# Inside a plug-in JUCE installs no X error handler, so any request that the server refuses ends the host.
# - Only a window manager makes the ICCCM atoms, and JUCE named them as properties unchecked: every window would then
#   end the host on a display that has none. Xlib's own ICCCM calls make them as they go, and so do we.
# - A KDE window type is set only where the standard window type property exists too.
# - With no display named, JUCE would take :0, which may be anybody's. The plug-in stays headless instead.
# - Drags and drops, which the plug-in has no use for, have JUCE ask about other programs' windows and answer them,
#   while they may have gone. Its windows neither say that they take drops nor read the messages of a drag, and no drag
#   leaves them.
# - What remains to ask or tell of a window that may have gone, or that the host may be closing, goes as a checked
#   request (platform/CheckedXRequests.h), whose refusal comes back to JUCE: the focus, the windows above the plug-in's,
#   the settings daemon's window, and a program that asks for what JUCE put on the clipboard.
set(file juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    [[namespace juce
{]]
    "#include \"${PROJECT_SOURCE_DIR}/platform/CheckedXRequests.h\"\n\nnamespace juce\n{"
    [[    const GetXProperty prop { display,
                              settingsWindow,
                              settingsAtom,
                              0L,
                              std::numeric_limits<long>::max(),
                              false,
                              settingsAtom };]]
    [[    // The settings daemon's window, which may have gone.
    const CheckedXRequests::Property prop { display,
                                            settingsWindow,
                                            settingsAtom,
                                            0L,
                                            std::numeric_limits<long>::max(),
                                            settingsAtom };]]
    [[                X11Symbols::getInstance()->xChangeProperty (evt.display, evt.requestor,
                                                            evt.property, evt.target,
                                                            propertyFormat, PropModeReplace,
                                                            reinterpret_cast<const unsigned char*> (data.getData()), (int) numDataItems);
                reply.property = evt.property; // " == success"
            }
        }

        X11Symbols::getInstance()->xSendEvent (evt.display, evt.requestor, 0, NoEventMask, (XEvent*) &reply);]]
    [[                // The requestor is another program's window, which may have gone.
                if (CheckedXRequests (evt.display).replaceProperty (evt.requestor, evt.property, evt.target, propertyFormat,
                                                                   data.getData(), (int) numDataItems))
                    reply.property = evt.property; // " == success"
            }
        }

        CheckedXRequests (evt.display).sendSelectionNotify (reply);]]
    [[    // Set drag and drop flags
    xchangeProperty (windowH, atoms.XdndTypeList, XA_ATOM, 32, atoms.allowedMimeTypes, numElementsInArray (atoms.allowedMimeTypes));
    xchangeProperty (windowH, atoms.XdndActionList, XA_ATOM, 32, atoms.allowedActions, numElementsInArray (atoms.allowedActions));
    xchangeProperty (windowH, atoms.XdndActionDescription, XA_STRING, 8, "", 0);

    auto dndVersion = XWindowSystemUtilities::Atoms::DndVersion;
    xchangeProperty (windowH, atoms.XdndAware, XA_ATOM, 32, &dndVersion, 1);
]]
    [[    // It takes no drops, and so does not say that it would.
]]
    [[    XWindowAttributes atts;
    XWindowSystemUtilities::ScopedXLock xLock;

    if (windowH != 0
        && X11Symbols::getInstance()->xGetWindowAttributes (display, windowH, &atts)
        && atts.map_state == IsViewable
        && ! isFocused (windowH))
    {
        X11Symbols::getInstance()->xSetInputFocus (display, getFocusWindow (windowH), RevertToParent, (::Time) getUserTime (windowH));
        return true;
    }]]
    [[    // The host may be closing the window meanwhile.
    XWindowSystemUtilities::ScopedXLock xLock;
    const CheckedXRequests requests (display);

    if (windowH != 0
        && requests.isViewable (windowH).value_or (false)
        && ! isFocused (windowH))
    {
        return requests.setInputFocus (getFocusWindow (windowH), RevertToParent, (::Time) getUserTime (windowH));
    }]]
    [[bool XWindowSystem::externalDragFileInit (LinuxComponentPeer* peer, const StringArray& files, bool, std::function<void()>&& callback) const
{
    auto& dragState = dragAndDropStateMap[peer];

    if (dragState.isDragging())
        return false;

    StringArray uriList;

    for (auto& f : files)
    {
        if (f.matchesWildcard ("?*://*", false))
            uriList.add (f);
        else
            uriList.add ("file://" + f);
    }

    return dragState.externalDragInit ((::Window) peer->getNativeHandle(), false, uriList.joinIntoString ("\r\n"), std::move (callback));
}

bool XWindowSystem::externalDragTextInit (LinuxComponentPeer* peer, const String& text, std::function<void()>&& callback) const
{
    auto& dragState = dragAndDropStateMap[peer];

    if (dragState.isDragging())
        return false;

    return dragState.externalDragInit ((::Window) peer->getNativeHandle(), true, text, std::move (callback));
}]]
    [[// No drag leaves a window of ours: it would ask about the windows that it passes, and tell them, while they may go.
bool XWindowSystem::externalDragFileInit (LinuxComponentPeer*, const StringArray&, bool, std::function<void()>&&) const
{
    return false;
}

bool XWindowSystem::externalDragTextInit (LinuxComponentPeer*, const String&, std::function<void()>&&) const
{
    return false;
}]]
    [[    Window* windowList = nullptr;
    uint32 windowListSize = 0;
    Window parent, root;

    XWindowSystemUtilities::ScopedXLock xLock;
    const auto result = X11Symbols::getInstance()->xQueryTree (display, w, &root, &parent, &windowList, &windowListSize);
    const auto deleter = makeXFreePtr (windowList);

    if (result == 0)
        return 0;

    if (parent == root)
        return w;

    return findTopLevelWindowOf (parent);]]
    [[    // Its ancestors are the host's windows, which may be closing.
    XWindowSystemUtilities::ScopedXLock xLock;
    const auto ancestry = CheckedXRequests (display).ancestryOf (w);

    if (! ancestry)
        return 0;

    if (ancestry->parent == ancestry->root)
        return w;

    return findTopLevelWindowOf (ancestry->parent);]]
    [[    Window* windowList = nullptr;
    uint32 windowListSize = 0;
    Window parent, root;

    XWindowSystemUtilities::ScopedXLock xLock;
    const auto result = X11Symbols::getInstance()->xQueryTree (display, possibleChild, &root, &parent, &windowList, &windowListSize);
    const auto deleter = makeXFreePtr (windowList);

    if (result == 0 || parent == root)
        return false;

    return isParentWindowOf (windowH, parent);]]
    [[    // The window that has the focus may be another program's, and the host's windows may be closing.
    XWindowSystemUtilities::ScopedXLock xLock;
    const auto ancestry = CheckedXRequests (display).ancestryOf (possibleChild);

    if (! ancestry || ancestry->parent == ancestry->root)
        return false;

    return isParentWindowOf (windowH, ancestry->parent);]]
    [[    XWindowSystemUtilities::GetXProperty prop (display, windowH, atoms.userTime, 0, 65536, false, XA_CARDINAL);

    if (! prop.success)
        return 0;

    long result = 0;
    std::memcpy (&result, prop.data, sizeof (long));

    return result;]]
    [[    // Asked as the window takes the focus, while the host may be closing it.
    const CheckedXRequests::Property prop (display, windowH, atoms.userTime, 0, 1, XA_CARDINAL);

    if (! prop.success || prop.actualFormat != 32 || prop.numItems == 0)
        return 0;

    uint32 result = 0; // as the server sent it
    std::memcpy (&result, prop.data, sizeof (result));

    return (long) result;]]
    [[    if (xSettings != nullptr)
        X11Symbols::getInstance()->xSelectInput (display,
                                                 xSettings->getSettingsWindow(),
                                                 StructureNotifyMask | PropertyChangeMask);]]
    [[    // The settings daemon's window may have gone already, and with it the settings.
    if (xSettings != nullptr
        && ! CheckedXRequests (display).selectInput (xSettings->getSettingsWindow(), StructureNotifyMask | PropertyChangeMask))
        xSettings = nullptr;]]
    [[        case SelectionNotify:       dragAndDropStateMap[peer].handleDragAndDropSelection (event);      break;
        case ConfigureNotify:       handleConfigureNotifyEvent (peer, event.xconfigure);               break;
        case ReparentNotify:
        case GravityNotify:         handleGravityNotify (peer);                                        break;
        case SelectionClear:        dragAndDropStateMap[peer].handleExternalSelectionClear();          break;
        case SelectionRequest:      dragAndDropStateMap[peer].handleExternalSelectionRequest (event);  break;]]
    [[        // Its windows own no selection, since they give no drags, and ask for none, since they take no drops.
        case ConfigureNotify:       handleConfigureNotifyEvent (peer, event.xconfigure);               break;
        case ReparentNotify:
        case GravityNotify:         handleGravityNotify (peer);                                        break;]]
    [[                XWindowAttributes atts;

                XWindowSystemUtilities::ScopedXLock xLock;
                if (clientMsg.window != 0
                     && X11Symbols::getInstance()->xGetWindowAttributes (display, clientMsg.window, &atts))
                {
                    if (atts.map_state == IsViewable)
                    {
                        auto windowH = (::Window) peer->getNativeHandle();

                        X11Symbols::getInstance()->xSetInputFocus (display, (clientMsg.window == windowH ? getFocusWindow (windowH)
                                                                                                         : clientMsg.window),
                                                                   RevertToParent, (::Time) clientMsg.data.l[1]);
                    }
                }]]
    [[                // The window manager's word may come as the host closes the window.
                XWindowSystemUtilities::ScopedXLock xLock;
                const CheckedXRequests requests (display);

                if (clientMsg.window != 0 && requests.isViewable (clientMsg.window).value_or (false))
                {
                    auto windowH = (::Window) peer->getNativeHandle();

                    requests.setInputFocus ((clientMsg.window == windowH ? getFocusWindow (windowH) : clientMsg.window),
                                            RevertToParent, (::Time) clientMsg.data.l[1]);
                }]]
    [[    else if (clientMsg.message_type == atoms.XdndEnter)
    {
        dragAndDropStateMap[peer].handleDragAndDropEnter (clientMsg, peer);
    }
    else if (clientMsg.message_type == atoms.XdndLeave)
    {
        dragAndDropStateMap[peer].handleDragAndDropExit();
    }
    else if (clientMsg.message_type == atoms.XdndPosition)
    {
        dragAndDropStateMap[peer].handleDragAndDropPosition (clientMsg, peer);
    }
    else if (clientMsg.message_type == atoms.XdndDrop)
    {
        dragAndDropStateMap[peer].handleDragAndDropDrop (clientMsg, peer);
    }
    else if (clientMsg.message_type == atoms.XdndStatus)
    {
        dragAndDropStateMap[peer].handleExternalDragAndDropStatus (clientMsg);
    }
    else if (clientMsg.message_type == atoms.XdndFinished)
    {
        dragAndDropStateMap[peer].externalResetDragAndDrop();
    }
]]
    [[    // Drag-and-drop messages are not read: they name another program's window, and would be answered there.
]]
    [[getIfExists (display, "WM_PROTOCOLS")]] [[getCreating (display, "WM_PROTOCOLS")]]
    [[getIfExists (display, "WM_TAKE_FOCUS")]] [[getCreating (display, "WM_TAKE_FOCUS")]]
    [[getIfExists (display, "WM_DELETE_WINDOW")]] [[getCreating (display, "WM_DELETE_WINDOW")]]
    [[getIfExists (display, "WM_CHANGE_STATE")]] [[getCreating (display, "WM_CHANGE_STATE")]]
    [[getIfExists (display, "WM_STATE")]] [[getCreating (display, "WM_STATE")]]
    [[hints = XWindowSystemUtilities::Atoms::getIfExists (display, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");

    if (hints != None)]]
    [[hints = XWindowSystemUtilities::Atoms::getIfExists (display, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE");

    if (hints != None && atoms.windowType != None)]]
    [[displayName = ":0.0";]] [[return false;]])

# The VST3 rules have the host's component handler called on the host's UI thread. On Linux, while no editor has given
# the host's run loop, JUCE's message thread is one that it starts itself, and JUCE called the host from there: the
# restarts that came on the host's thread, such as the new delay of an activation, and the edits of the plug-in's
# timers, such as the tempo that it follows. They reached the host at any moment, even as it took its handler away and
# freed it.
# - A restart that comes on the host's thread, the one that gave the handler or the message thread of a run loop that
#   it gave, reaches the host at once, as it does wherever that thread is JUCE's message thread. One that comes
#   elsewhere waits for the next on the host's thread. Taking the handler away, or terminating, drops what waits.
# - An edit reaches the host only on the message thread of its run loop; a value changed elsewhere reaches it through
#   the processor's output, as one changed on the audio thread does. The host is told of an end only after a begin, and
#   of the end of each edit still under way as the editor goes, since the message thread may then become JUCE's own.
# A host that pre-rolls from the top of its time line gives a negative sample position for the pre-roll, as exact as
# anywhere else, while its musical position there is rounded. JUCE gave 0 for all of it, which left the plug-in only the
# rounded position from which to place the first beats: in another frame at each block size.
set(file juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    [[        audioProcessor = nullptr;

        return EditController::terminate();
    }
]]
    [[        audioProcessor = nullptr;

       #if JUCE_LINUX || JUCE_BSD
        hostThread = nullptr;
        pendingRestartFlags = 0;
        hostEdits.clear();
       #endif

        return EditController::terminate();
    }

   #if JUCE_LINUX || JUCE_BSD
    tresult PLUGIN_API setComponentHandler (Vst::IComponentHandler* handler) override
    {
        hostThread = handler != nullptr ? Thread::getCurrentThreadId() : nullptr;
        pendingRestartFlags = 0;
        hostEdits.clear();
        return EditController::setComponentHandler (handler);
    }
   #endif
]]
    [[    void beginGesture (Vst::ParamID vstParamId)
    {
        if (! inSetState && MessageManager::getInstance()->isThisTheMessageThread())
            beginEdit (vstParamId);
    }

    void endGesture (Vst::ParamID vstParamId)
    {
        if (! inSetState && MessageManager::getInstance()->isThisTheMessageThread())
            endEdit (vstParamId);
    }

    void paramChanged (Steinberg::int32 parameterIndex, Vst::ParamID vstParamId, double newValue)
    {
        if (inParameterChangedCallback || inSetState)
            return;

        if (MessageManager::getInstance()->isThisTheMessageThread())
        {]]
    [[   #if JUCE_LINUX || JUCE_BSD
    static bool mayEditHere()
    {
        return MessageManager::getInstance()->isThisTheMessageThread() && ! isJucesOwnMessageThread();
    }

    void beginGesture (Vst::ParamID vstParamId)
    {
        if (inSetState || ! mayEditHere())
            return;

        hostEdits.push_back (vstParamId);
        beginEdit (vstParamId);
    }

    void endGesture (Vst::ParamID vstParamId)
    {
        if (inSetState || ! mayEditHere())
            return;

        const auto begun = std::find (hostEdits.begin(), hostEdits.end(), vstParamId);

        if (begun == hostEdits.end())
            return;

        hostEdits.erase (begun);
        endEdit (vstParamId);
    }

    void endHostEdits()
    {
        for (const auto vstParamId : std::exchange (hostEdits, {}))
            endEdit (vstParamId);
    }

    // The edits under way at the host, once for each begin that it was told of. Only the host's thread touches them.
    std::vector<Vst::ParamID> hostEdits;
   #else
    static bool mayEditHere()
    {
        return MessageManager::getInstance()->isThisTheMessageThread();
    }

    void beginGesture (Vst::ParamID vstParamId)
    {
        if (! inSetState && mayEditHere())
            beginEdit (vstParamId);
    }

    void endGesture (Vst::ParamID vstParamId)
    {
        if (! inSetState && mayEditHere())
            endEdit (vstParamId);
    }
   #endif

    void paramChanged (Steinberg::int32 parameterIndex, Vst::ParamID vstParamId, double newValue)
    {
        if (inParameterChangedCallback || inSetState)
            return;

        if (mayEditHere())
        {]]
    [[           #if JUCE_LINUX || JUCE_BSD
            eventHandler->unregisterHandlerForFrame (plugFrame);
           #endif]]
    [[           #if JUCE_LINUX || JUCE_BSD
            owner->endHostEdits();
            eventHandler->unregisterHandlerForFrame (plugFrame);
           #endif]]
    [[        if (inSetupProcessing)
            flags &= Vst::kLatencyChanged;

        componentRestarter.restart (flags);]]
    [[        if (inSetupProcessing)
            flags &= Vst::kLatencyChanged;

       #if JUCE_LINUX || JUCE_BSD
        if (flags != 0 && isHostThread())
        {
            restartComponentOnMessageThread (flags);
            return;
        }
       #endif

        componentRestarter.restart (flags);]]
    [[    void restartComponentOnMessageThread (int32 flags) override
    {
]]
    [[   #if JUCE_LINUX || JUCE_BSD
    // JUCE's own message thread is none of the host's, even where it is the message thread.
    static bool isJucesOwnMessageThread()
    {
        return dynamic_cast<MessageThread*> (Thread::getCurrentThread()) != nullptr;
    }

    bool isHostThread() const
    {
        return ! isJucesOwnMessageThread()
               && (MessageManager::getInstance()->isThisTheMessageThread() || Thread::getCurrentThreadId() == hostThread.load());
    }

    // The thread that gave the handler, while the host holds it.
    std::atomic<Thread::ThreadID> hostThread { nullptr };
    std::atomic<int32> pendingRestartFlags { 0 };
   #endif

    void restartComponentOnMessageThread (int32 flags) override
    {
       #if JUCE_LINUX || JUCE_BSD
        if (! isHostThread())
        {
            pendingRestartFlags.fetch_or (flags);
            return;
        }

        flags |= pendingRestartFlags.exchange (0);
       #endif

]]
    [[info.setTimeInSamples (jmax ((juce::int64) 0, processContext.projectTimeSamples));]]
    [[info.setTimeInSamples (processContext.projectTimeSamples);]])

# Without a display the standalone program would make its window all the same, and crash. It says why it ends instead.
set(file juce_audio_plugin_client/Standalone/juce_StandaloneFilterApp.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
    [[void initialise (const String&) override
    {
]]
    [[void initialise (const String&) override
    {
        if (Desktop::getInstance().isHeadless())
        {
            std::cerr << getApplicationName() << ": no display could be opened" << std::endl;
            setApplicationReturnValue (1);
            quit();
            return;
        }

]])

# The package's version check refuses a 32-bit target, and its module folder is fixed. Each mention of that folder
# becomes one of the copy's, and each of the file's own folder one of the package's, which holds the files it includes.
ordalix_amended_copy("${juce_config}" "${juce_copy}/JUCEConfig.cmake"
    EVERY "${juce_modules}" "${juce_copy}/modules"
    EVERY "\${CMAKE_CURRENT_LIST_DIR}" "${juce_config_dir}")
include("${juce_copy}/JUCEConfig.cmake")
