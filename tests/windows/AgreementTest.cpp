#include "tests/host/HostRig.h"
#include "tools/Performances.h"
#include "tools/WavFile.h"

#include <gtest/gtest.h>

namespace {

// Both builds do the same arithmetic in the same order, but their maths libraries may round the last bit differently.
constexpr double toleranceDb = -80.0;  // of full scale, for any one sample

TEST(WindowsBuild, EveryEffectAndDrumSoundsAsOnLinux) {
    const Audio onLinux = readWav(ORDALIX_LINUX_TOUR);
    const Audio untouched = playPatch(pluginFile(), {"nothing"});
    const int length = untouched.length();
    ASSERT_EQ(onLinux.length(), length * std::ssize(soloPatches()));

    float worst = 0.0f;
    for (int start = 0; const Patch& patch : soloPatches()) {
        const Audio onWindows = playPatch(pluginFile(), patch);
        const float difference = std::max(largestDifference(onWindows.left, slice(onLinux.left, start, length)),
                                          largestDifference(onWindows.right, slice(onLinux.right, start, length)));
        EXPECT_LT(decibels(difference), toleranceDb) << patch.name;
        EXPECT_GT(decibels(largestDifference(onWindows.left, untouched.left)), -40.0) << patch.name << " is not heard";
        worst = std::max(worst, difference);
        start += length;
    }
    std::printf("The largest difference from the Linux build is %.1f dBFS.\n", decibels(worst));
}

}  // namespace
