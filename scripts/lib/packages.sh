# shellcheck shell=bash disable=SC2034
# The Debian packages behind each job. juce-modules-source brings the development files of everything that JUCE itself
# compiles against: ALSA, FreeType, libpng, libjpeg, zlib and X11.

readonly common_packages=(cmake ninja-build ccache juce-modules-source fst-dev)
# libx11-xcb-dev has the headers of XCB and of its Xlib side, through which the plug-in makes the X requests that may be
# refused.
readonly linux_packages=("${common_packages[@]}" g++ pkgconf libx11-dev libx11-xcb-dev libxcursor-dev libxdamage-dev
    libgmock-dev)
readonly windows_packages=("${common_packages[@]}" dpkg-dev libz-mingw-w64-dev googletest)
readonly windows_x86_packages=("${windows_packages[@]}" g++-mingw-w64-i686-posix)
readonly windows_x64_packages=("${windows_packages[@]}" g++-mingw-w64-x86-64-posix)

readonly font_packages=(fonts-liberation)
readonly display_packages=("${font_packages[@]}" xvfb xauth xdotool)
# A 64-bit prefix runs the 32-bit programs through wine32, which Debian has for i386 only. They need a GL library of
# their own too, as the 64-bit ones have through xvfb: without one Wine makes no DXGI factory, which JUCE's editor uses
# unchecked.
readonly wine_packages=(wine wine64 wine32:i386 libgl1:i386)
readonly format_packages=(clang-format git)
readonly scanner_packages=(ardour)
readonly trace_packages=(strace)
readonly bench_packages=(dragonfly-reverb-vst)

# Cairo would quietly put another typeface in place of a missing one.
readonly artwork_packages=(cmake ninja-build g++ pkgconf libcairo2-dev fonts-roboto-unhinted fonts-league-spartan)

# Debian has no MinGW builds of these, so the Windows build compiles them. Folder under build/sources = source package.
readonly windows_source_packages=(libpng=libpng1.6 libjpeg=libjpeg-turbo)
