#pragma once
// Counts the C++ allocations of this program that are still alive, from the
// moment an object of this class is made (one at a time). The test program
// replaces the global operator new and delete for it.
#include <cstddef>

class LiveAllocations {
public:
    LiveAllocations();
    ~LiveAllocations();
    LiveAllocations(const LiveAllocations&) = delete;
    LiveAllocations& operator=(const LiveAllocations&) = delete;
    // Allocations made since construction and not freed yet.
    std::size_t Count() const;
    // Whether p is the start of such an allocation.
    bool Holds(const void* p) const;
};
