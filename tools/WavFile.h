#pragma once

#include "tools/host/Audio.h"

#include <filesystem>

// Stereo WAV files of 32-bit floats. Failures throw `std::runtime_error`.

void writeWav(const std::filesystem::path&, const Audio&, int sampleRate);

/// Reads what `writeWav` wrote, and no other layout.
Audio readWav(const std::filesystem::path&);
