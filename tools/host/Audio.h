#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

/// Two channels of equal length.
struct Audio {
    std::vector<float> left, right;

    int length() const { return static_cast<int>(left.size()); }

    void append(const Audio& more) {
        left.insert(left.end(), more.left.begin(), more.left.end());
        right.insert(right.end(), more.right.begin(), more.right.end());
    }

    bool operator==(const Audio&) const = default;
};

/// Cuts the audio into blocks of `blockSize`, the last perhaps shorter, for `processBlock` to work on in place.
template <typename ProcessBlock>
Audio inBlocks(Audio audio, int blockSize, ProcessBlock processBlock) {
    if (audio.left.size() != audio.right.size())
        throw std::runtime_error("the channels differ in length");
    for (int start = 0; start < audio.length(); start += blockSize) {
        const int length = std::min(blockSize, audio.length() - start);
        processBlock(std::span(audio.left).subspan(start, length), std::span(audio.right).subspan(start, length));
    }
    return audio;
}
