#pragma once

/// Counts the calling thread's allocations and frees while it lives, those inside the plug-in included.
class HeapWatch {
public:
    HeapWatch();
    ~HeapWatch();

    int calls() const;
};
