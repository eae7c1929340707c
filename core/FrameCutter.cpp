/*
 * Moves samples into the input frame and out of the output frame for `processFrames`.
 */
#include "core/FrameCutter.h"

std::size_t FrameCutter::fillInputFrame(std::span<const Stereo> in) {
    const bool stretches = passesThrough() && completesFrame(in.size());
    // While frames pass through, one sample is held back and the last repeated: with 20 of 32
    // filled, it takes 11, not 12.
    const std::size_t count = std::min(in.size(), (stretches ? frameSize - 1 : frameSize) - inputFill);
    std::copy_n(in.begin(), count, inputFrame.begin() + inputFill);
    inputFill += count;

    if (stretches) {
        inputFrame[frameSize - 1] = inputFrame[frameSize - 2];
        inputFill = frameSize;
    }
    return count;
}

std::size_t FrameCutter::deliverPending(std::span<Stereo> out) {
    const std::size_t count = std::min(out.size(), pendingOutput);
    std::copy_n(outputFrame.end() - pendingOutput, count, out.begin());
    pendingOutput -= count;
    return count;
}
