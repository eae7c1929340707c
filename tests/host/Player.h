#pragma once

#include "core/Parameters.h"
#include "tests/host/HostRig.h"

#include <cstring>

// Works the built plug-in in the parameters' own units.

inline void set(HostedPlugin& plugin, HostParam param, int value) {
    plugin.setParameter(static_cast<int>(param), specOf(param).normalise(value));
}

/// A chunk with one internal parameter changed: a host has no other way to reach those.
inline Chunk withValue(Chunk chunk, InternalParam param, int value) {
    constexpr std::size_t internalValuesAt = 144;
    const auto before = std::span(internalParameterTable).first(static_cast<std::size_t>(param));
    const float normalised = specOf(param).normalise(value);
    std::memcpy(&chunk.at(internalValuesAt + sizeof normalised * std::ranges::count_if(before, &ParamSpec::isSaved)),
                &normalised, sizeof normalised);
    return chunk;
}
