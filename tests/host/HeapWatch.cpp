#include "tests/host/HeapWatch.h"

#include <cstddef>

namespace {

thread_local bool watching = false;
thread_local int heapCalls = 0;

void countHeapCall() {
    heapCalls += watching;
}

}  // namespace

HeapWatch::HeapWatch() {
    heapCalls = 0;
    watching = true;
}

HeapWatch::~HeapWatch() {
    watching = false;
}

int HeapWatch::calls() const {
    return heapCalls;
}

#pragma GCC visibility push(default)
extern "C" {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// A sanitizer brings its own heap, and tells its hooks of every call.
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*));

[[maybe_unused]] static const int hooks = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t) { countHeapCall(); }, [](const volatile void*) { countHeapCall(); });

#else

// Defined in the program, these take the place of the C library's for every file that it loads.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    countHeapCall();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    countHeapCall();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    countHeapCall();
    return __libc_realloc(memory, size);
}

void free(void* memory) {
    if (memory != nullptr)
        countHeapCall();
    __libc_free(memory);
}

#endif
}
#pragma GCC visibility pop
