#pragma once

#include "tools/Patches.h"

inline constexpr int performanceRate = 44100;  // Hz

/// Some twenty seconds as a DJ might play them: drums, gate and roll, a build-up on the scene knob, and two releases.
Audio playPassage(const std::filesystem::path& pluginFile);

/// One bar through one patch, on an instance of its own.
Audio playPatch(const std::filesystem::path& pluginFile, const Patch&);

/// `playPatch` for each solo patch in turn.
Audio playTour(const std::filesystem::path& pluginFile);
