#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iterator>

// The linker sends every call to close in this program through __wrap_close.
extern "C" int __real_close(int descriptor);

namespace {

std::atomic<int> closesOfNoDescriptor = 0;

long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

}  // namespace

extern "C" int __wrap_close(int descriptor) {
    const int result = __real_close(descriptor);
    if (result != 0 && errno == EBADF)
        ++closesOfNoDescriptor;
    return result;
}

// A number that is closed twice may by then be another thread's file.
TEST(ChildProcess, ClosesItsPipeOnceWhetherItsOutputIsReadOrNot) {
    for (const bool readOutput : {true, false}) {
        SCOPED_TRACE(readOutput ? "read" : "not read");
        const long descriptors = openDescriptors();
        const int closesBefore = closesOfNoDescriptor;
        {
            juce::ChildProcess child;
            ASSERT_TRUE(child.start("echo hello"));
            if (readOutput)
                EXPECT_EQ(child.readAllProcessOutput(), "hello\n");
            else
                EXPECT_TRUE(child.waitForProcessToFinish(60000));
        }
        EXPECT_EQ(openDescriptors(), descriptors);
        EXPECT_EQ(closesOfNoDescriptor, closesBefore);
    }
}
