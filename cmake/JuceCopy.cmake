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
     PATTERN juce_StandaloneFilterApp.cpp EXCLUDE PATTERN juce_posix_SharedCode.h EXCLUDE)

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
set(file juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp)
ordalix_amended_copy("${juce_modules}/${file}" "${juce_copy}/modules/${file}"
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
