#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <optional>

namespace juce {
// JUCE's one way to turn its message loop by hand without modal loops. It has no public header.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}  // namespace juce

/// Keeps JUCE initialised, with the main thread as its message thread, in every test program that includes this file.
class JuceEnvironment : public testing::Environment {
    void SetUp() override { juce.emplace(); }
    void TearDown() override { juce.reset(); }

    std::optional<juce::ScopedJuceInitialiser_GUI> juce;
};

inline const testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment(new JuceEnvironment);

/// Delivers every message that is waiting, and those that they post in turn.
inline void deliverMessages() {
    while (juce::dispatchNextMessageOnSystemQueue(true)) {
    }
}
