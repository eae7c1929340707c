#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>

// The linker sends every call to these in this program through the wrappers below.
extern "C" {
int __real_close(int descriptor);
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
}

namespace {

std::atomic<int> closesOfNoDescriptor = 0;

// Set in the child of every fork.
bool isForkedChild = false;
const int forkHandler = pthread_atfork(nullptr, nullptr, [] { isForkedChild = true; });

/// The exit status of a child that allocated before it ran its program.
constexpr int allocatedInChild = 99;

void refuseInChild() {
    if (isForkedChild)
        _exit(allocatedInChild);
}

long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

}  // namespace

extern "C" {

int __wrap_close(int descriptor) {
    const int result = __real_close(descriptor);
    if (result != 0 && errno == EBADF)
        ++closesOfNoDescriptor;
    return result;
}

void* __wrap_malloc(std::size_t size) {
    refuseInChild();
    return __real_malloc(size);
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
    refuseInChild();
    return __real_calloc(count, size);
}

void* __wrap_realloc(void* block, std::size_t size) {
    refuseInChild();
    return __real_realloc(block, size);
}
}

// With other threads about, an allocator's lock may be taken at the moment of the fork, and stay taken in the child.
TEST(ChildProcess, RunsItsProgramWithoutAllocatingAfterTheFork) {
    ASSERT_EQ(forkHandler, 0);
    juce::ChildProcess child;
    ASSERT_TRUE(child.start("echo one two"));
    EXPECT_EQ(child.readAllProcessOutput(), "one two\n");
    ASSERT_TRUE(child.waitForProcessToFinish(60000));
    EXPECT_EQ(child.getExitCode(), 0u);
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
