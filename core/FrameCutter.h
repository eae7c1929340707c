#pragma once

#include "engine/dsp/Frame.h"

#include <span>

/// Cuts a stream of any block length into engine frames, at the cost of one frame's delay. It does not open with a gap:
/// its first 32 frames pass unprocessed, each stretched by one sample, until the delay has built up.
class FrameCutter {
public:
    /// Once the pass-through frames are over, whatever lengths the blocks had.
    static constexpr int delay = frameSize;  // samples

    /// Whether that many more samples will fill a frame.
    bool completesFrame(std::size_t count) const { return inputFill + count >= frameSize; }

    /// Where, among the samples still to come, the next frame that `runFrame` processes begins: negative when it began
    /// before them.
    int nextProcessedFrame() const {
        const int passingThrough = frameSize - std::min(passThroughFrames, frameSize);
        return (frameSize - 1) * passingThrough - static_cast<int>(inputFill);
    }

    /// Whether that many more samples complete it.
    bool completesProcessedFrame(std::size_t count) const {
        return nextProcessedFrame() + frameSize <= static_cast<int>(count);
    }

    /// True until the first sample comes in.
    bool isUnused() const { return passThroughFrames == 0 && inputFill == 0 && pendingOutput == 0; }

    /// In place of the frames passed through: the path opens with one frame of silence, and the frames that follow are
    /// processed. Right after a reset, where the host's time line begins with the next sample and so nothing before it
    /// is heard.
    void openWithSilence() {
        passThroughFrames = frameSize;
        outputFrame = {};
        pendingOutput = frameSize;
    }

    /// `in` and `out` are equally long and do not overlap. `runFrame(input, output)` processes one frame.
    void processFrames(std::span<const Stereo> in, std::span<Stereo> out, auto&& runFrame) {
        const std::span<const Stereo> wholeInput = in;
        do {
            in = in.subspan(fillInputFrame(in));
            out = out.subspan(deliverPending(out));
            if (inputFill < frameSize)
                continue;

            if (passesThrough()) {
                outputFrame = inputFrame;
                ++passThroughFrames;
            } else {
                runFrame(inputFrame, outputFrame);
            }
            inputFill = 0;
            pendingOutput = frameSize;  // surplus from the start-up that is still undelivered is dropped here
        } while (!in.empty());

        // Blocks that stay in step with the frames may never leave such a surplus at a frame's end, and the path would
        // hold it for good: the delay would depend on the lengths of the first blocks. From here on it holds exactly
        // one frame between blocks.
        if (!passesThrough())
            pendingOutput = std::min(pendingOutput, frameSize - inputFill);

        // Until the delay has built up there may be too little output; the input stands in for it.
        std::ranges::copy(wholeInput.last(out.size()), out.begin());
    }

private:
    bool passesThrough() const { return passThroughFrames < frameSize; }

    // Both return the number of samples moved.
    std::size_t fillInputFrame(std::span<const Stereo> in);
    std::size_t deliverPending(std::span<Stereo> out);

    Frame inputFrame{}, outputFrame{};
    std::size_t inputFill = 0;
    std::size_t pendingOutput = 0;  // samples at the end of `outputFrame`
    int passThroughFrames = 0;
};
