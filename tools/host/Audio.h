#pragma once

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
