#include "LiveAllocations.h"

#include <cstdlib>
#include <new>
#include <set>

namespace {
bool g_tracking = false;
// Without this flag, inserting into the set would call operator new, which would call Track again
// without end.
bool g_busy = false;   // the tracker's own set is allocating
std::set<void*>* g_live = nullptr;

void Track(void* p)
{
    if (!g_tracking || g_busy || !p)
        return;
    g_busy = true;
    g_live->insert(p);
    g_busy = false;
}

void Untrack(void* p)
{
    if (!g_tracking || g_busy || !p)
        return;
    g_busy = true;
    // Erasing an address that is not in the set does nothing, so blocks older than the tracking
    // can be freed freely.
    g_live->erase(p);
    g_busy = false;
}

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which operator new would take for a failure.
    void* p = std::malloc(size ? size : 1);
    Track(p);
    return p;
}

void Free(void* p)
{
    Untrack(p);
    std::free(p);
}
}  // namespace

LiveAllocations::LiveAllocations()
{
    // The set is made before tracking starts, so it does not count itself.
    g_live = new std::set<void*>;
    g_tracking = true;
}

LiveAllocations::~LiveAllocations()
{
    g_tracking = false;
    delete g_live;
    g_live = nullptr;
}

std::size_t LiveAllocations::Count() const { return g_live->size(); }

bool LiveAllocations::Holds(const void* p) const { return g_live->count(const_cast<void*>(p)) != 0; }

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
