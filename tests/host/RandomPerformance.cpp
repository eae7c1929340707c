/*
 * Plays a plug-in the way an erratic host would, with odd block lengths, wild automation, a
 * jumping transport and damaged saved states. Each choice draws on the one generator, so adding,
 * dropping or reordering a draw changes all that follows for a given seed. playBlock() records how
 * long its block lasts, and interrupt() scales its chances by that, so it does nothing before the
 * first block.
 */
#include "tests/host/RandomPerformance.h"

std::array<std::span<const float>, 2> RandomPerformance::playBlock() {
    const AudioSetup& setup = plugin.setup();
    // About one block in 200 draws its length from 0 to 4096, whatever block size was announced.
    const int length = oneIn(4) ? between(0, oneIn(50) ? longestBlock : setup.blockSize) : setup.blockSize;
    // Set before the first timesPerSecond(): 480 samples at 48 kHz last 0.01 s, so a rate of 4.0
    // gives a chance of 0.04.
    blockSeconds = length / setup.sampleRate;

    // Changes come in flurries, with time between them for echoes to build up.
    if (timesPerSecond(4.0))
        for (int count = between(1, 6); count > 0; --count)
            automate();
    if (timesPerSecond(0.5))
        moveTransport();
    if (timesPerSecond(0.3))
        inputLevel = pick({0.0f, 1e-30f, 0.1f, 0.5f, 1.0f, 8.0f});

    const std::span first = std::span(left).first(length), second = std::span(right).first(length);
    fillWithInput(first);
    fillWithInput(second);
    plugin.processBlock(first, second);
    return {first, setup.channels == 2 ? second : first};
}

void RandomPerformance::fillWithInput(std::span<float> samples) {
    // The generator yields 1 to 2^31 - 2, which this scales to between -1 and 1.
    for (float& sample : samples)
        sample = inputLevel * (static_cast<float>(random()) * 0x1p-30f - 1.0f);
    // The empty check comes first, since between(0, -1) is not a valid range.
    if (!samples.empty() && timesPerSecond(0.1))
        samples[between(0, static_cast<int>(samples.size()) - 1)] = pick({NAN, INFINITY, -INFINITY, 3e38f, -1e12f});
}

void RandomPerformance::automate() {
    using enum HostParam;
    if (oneIn(40))
        return plugin.setParameter(between(-2, 33), pick({NAN, INFINITY, -1.0f, 2.0f, 1e30f}));

    const HostParam param = oneIn(3) ? pick({RytmKnobRot, RytmKnobPush, ScnKnobRot, ScnKnobPush})
                                     : allHostParams[between(0, allHostParams.size() - 1)];
    const ParamSpec& spec = specOf(param);
    if (param == RlsOn)
        set(plugin, param, oneIn(4));  // held, it hides all else
    else
        set(plugin, param, oneIn(4) ? pick({spec.minimum, spec.maximum}) : between(spec.minimum, spec.maximum));
}

void RandomPerformance::moveTransport() {
    using Optional = std::optional<double>;
    if (oneIn(20))
        return plugin.transport.reset();

    Transport transport = plugin.transport.value_or(Transport{});
    if (oneIn(2))
        transport.tempo =
            oneIn(4) ? pick<Optional>({{}, NAN, 0.0, 20.0, 40.0, 999.99, 1e9}) : between(4000, 30000) / 100.0;
    // With no position to go back from, the loop starts from 0 and lands on -4.
    if (oneIn(2))  // a loop, a count-in, a jump
        transport.position = pick<Optional>(
            {transport.position.value_or(0.0) - 4.0, 0.0, -8.0, between(0, 99999) / 7.0, {}, NAN, 1e300});
    transport.playing = !oneIn(5);
    plugin.transport = transport;
}

void RandomPerformance::saveOrRestore() {
    if (oneIn(3)) {
        saved = plugin.chunk();
        return;
    }

    for (int count = between(0, 12); count > 0; --count)
        if (const InternalParam param = allInternalParams[between(0, allInternalParams.size() - 1)];
            specOf(param).isSaved())
            saved = withValue(saved, param, between(specOf(param).minimum, specOf(param).maximum));

    // Damage goes into a copy, so that `saved` stays fit for withValue() next time.
    Chunk chunk = saved;
    for (int count = oneIn(3) ? between(1, 20) : 0; count > 0; --count)
        chunk[between(0, static_cast<int>(chunk.size()) - 1)] = static_cast<std::uint8_t>(random());
    // Resizing comes last, because it may leave no byte for the loop above to overwrite.
    if (oneIn(10))
        chunk.resize(between(0, 400));
    plugin.setChunk(chunk);
}

void RandomPerformance::interrupt() {
    if (timesPerSecond(0.3))
        saveOrRestore();
    if (timesPerSecond(0.02)) {
        plugin.suspend();
        plugin.resume();
    }
    // Repeated rates are drawn more often: 48000 three times in 13. Block sizes must stay within
    // longestBlock, the length of the buffers.
    if (timesPerSecond(0.05))
        plugin.start({.sampleRate = pick({8000.0, 11025.0, 22050.0, 44056.0, 44100.0, 44100.0, 48000.0, 48000.0,
                                          48000.0, 88200.0, 96000.0, 192000.0, 384000.0}),
                      .blockSize = oneIn(8) ? between(1, 16) : between(17, 2048),
                      .channels = oneIn(5) ? 1 : 2});
}
