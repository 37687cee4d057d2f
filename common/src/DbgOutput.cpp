#include "DbgOutput.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <atomic>
#include <string>
#include <vector>

// Registered callbacks live in a list guarded by one critical section. A call
// in progress holds a reference on its entry, so removing a callback can wait
// until every running call of it has returned.
//
// Removal takes an entry out of the list (no new references after that) into
// the retiring list, where it stays until no call holds it and no remover
// waits for it; whichever of them lets go last frees it. Every remover of a
// callback waits for the calls of it running on other threads, also one that
// comes while an earlier remover is still waiting for the same entry; only
// references of the remover's own thread (a callback removing callbacks) can
// remain, and the last of those dispatches frees the entry.
namespace {

struct CallbackEntry {
    DbgOutputCallback callback;
    void* userData;
    int busy;                   // references of running dispatches
    std::atomic<bool> removed;  // read by dispatches without the lock
    int waiters;                // removers waiting for its calls
};

struct DebugOutputState {
    CRITICAL_SECTION lock;
    CONDITION_VARIABLE idle;
    std::vector<CallbackEntry*> entries;
    std::vector<CallbackEntry*> retiring;   // removed, still held or waited for
    DbgOutputWaitObserver waitObserver;
    void* waitObserverContext;
    char tag[64];
    int timeType;
    int includeIds;

    DebugOutputState() : waitObserver(nullptr), waitObserverContext(nullptr), timeType(0), includeIds(0)
    {
        InitializeCriticalSection(&lock);
        InitializeConditionVariable(&idle);
        tag[0] = 0;
    }
};

DebugOutputState& State()
{
    static DebugOutputState* state = new DebugOutputState();   // lives for the process
    return *state;
}

// The entries that the dispatches running on this thread hold: one frame per
// dispatch, the innermost first (a callback may log again).
struct HeldFrame {
    const std::vector<CallbackEntry*>* targets;
    HeldFrame* outer;
};
thread_local HeldFrame* t_held = nullptr;

int HeldByThisThread(CallbackEntry* entry)
{
    int count = 0;
    for (HeldFrame* frame = t_held; frame; frame = frame->outer)
        for (CallbackEntry* held : *frame->targets)
            count += held == entry ? 1 : 0;
    return count;
}

// Frees a removed entry once nothing holds it; the lock is held.
void FreeIfUnused(DebugOutputState& state, CallbackEntry* entry)
{
    if (entry->busy != 0 || entry->waiters != 0)
        return;
    for (size_t i = 0; i < state.retiring.size(); ++i) {
        if (state.retiring[i] == entry) {
            state.retiring.erase(state.retiring.begin() + static_cast<long>(i));
            break;
        }
    }
    delete entry;
}

void AppendFormatV(std::string& out, const char* format, va_list args)
{
    va_list probe;
    va_copy(probe, args);
    int length = _vscprintf(format, probe);
    va_end(probe);
    if (length <= 0)
        return;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(length) + 1);
    _vsnprintf(&out[start], static_cast<size_t>(length) + 1, format, args);
    out.resize(start + static_cast<size_t>(length));
}

void AppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(out, format, args);
    va_end(args);
}

} // namespace

VORN_COMMON_C void DbgOutputA(int level, const char* format, ...)
{
    if (!format)
        return;
    DebugOutputState& state = State();
    std::string text;
    EnterCriticalSection(&state.lock);
    std::string tag = state.tag;
    int timeType = state.timeType;
    int includeIds = state.includeIds;
    LeaveCriticalSection(&state.lock);

    if (!tag.empty())
        text += "[" + tag + "] ";
    if (timeType == 1) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        AppendFormat(text, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", now.wYear, now.wMonth, now.wDay,
                     now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    }
    if (includeIds)
        AppendFormat(text, "[%lu:%lu] ", static_cast<unsigned long>(GetCurrentProcessId()),
                     static_cast<unsigned long>(GetCurrentThreadId()));
    va_list args;
    va_start(args, format);
    AppendFormatV(text, format, args);
    va_end(args);

    OutputDebugStringA(text.c_str());

    std::vector<CallbackEntry*> targets;
    EnterCriticalSection(&state.lock);
    for (CallbackEntry* entry : state.entries) {
        ++entry->busy;
        targets.push_back(entry);
    }
    LeaveCriticalSection(&state.lock);

    HeldFrame frame = {&targets, t_held};
    t_held = &frame;
    for (CallbackEntry* entry : targets) {
        if (!entry->removed)
            entry->callback(entry->userData, static_cast<UINT_PTR>(level), text.c_str(),
                            static_cast<int>(text.size()));
    }
    t_held = frame.outer;

    EnterCriticalSection(&state.lock);
    for (CallbackEntry* entry : targets) {
        --entry->busy;
        if (entry->removed)
            FreeIfUnused(state, entry);
    }
    LeaveCriticalSection(&state.lock);
    WakeAllConditionVariable(&state.idle);
}

VORN_COMMON_C BOOL DbgOutputAddCallback(DbgOutputCallback callback, void* userData)
{
    if (!callback)
        return FALSE;
    DebugOutputState& state = State();
    EnterCriticalSection(&state.lock);
    for (CallbackEntry* entry : state.entries) {
        if (entry->callback == callback && entry->userData == userData) {
            LeaveCriticalSection(&state.lock);
            return TRUE;
        }
    }
    CallbackEntry* entry = new (std::nothrow) CallbackEntry{callback, userData, 0, {false}, 0};
    if (entry)
        state.entries.push_back(entry);
    LeaveCriticalSection(&state.lock);
    return entry != nullptr;
}

VORN_COMMON_C BOOL DbgOutputDelCallback(DbgOutputCallback callback)
{
    DebugOutputState& state = State();
    BOOL found = FALSE;
    EnterCriticalSection(&state.lock);
    for (size_t i = 0; i < state.entries.size();) {
        CallbackEntry* entry = state.entries[i];
        if (entry->callback == callback) {
            entry->removed = true;
            state.retiring.push_back(entry);
            state.entries.erase(state.entries.begin() + static_cast<long>(i));
            found = TRUE;
        } else {
            ++i;
        }
    }
    // Wait for calls running on other threads, of the entries removed now and
    // of those an earlier removal took out and still waits for. A callback
    // that removes itself (this thread is inside a dispatch) cannot wait for
    // its own call.
    std::vector<CallbackEntry*> waited;
    for (CallbackEntry* entry : state.retiring)
        if (entry->callback == callback) {
            ++entry->waiters;
            waited.push_back(entry);
        }
    for (CallbackEntry* entry : waited) {
        const int own = HeldByThisThread(entry);
        if (entry->busy > own && state.waitObserver)
            state.waitObserver(state.waitObserverContext);
        while (entry->busy > own)
            SleepConditionVariableCS(&state.idle, &state.lock, INFINITE);
    }
    for (CallbackEntry* entry : waited) {
        --entry->waiters;
        FreeIfUnused(state, entry);
    }
    LeaveCriticalSection(&state.lock);
    return found;
}

VORN_COMMON_C void DbgOutputSetWaitObserver(DbgOutputWaitObserver observer, void* context)
{
    DebugOutputState& state = State();
    EnterCriticalSection(&state.lock);
    state.waitObserver = observer;
    state.waitObserverContext = context;
    LeaveCriticalSection(&state.lock);
}

VORN_COMMON_C void DbgOutputSetTag(const char* tag, int /*reserved*/)
{
    DebugOutputState& state = State();
    EnterCriticalSection(&state.lock);
    if (tag) {
        strncpy(state.tag, tag, sizeof(state.tag) - 1);
        state.tag[sizeof(state.tag) - 1] = 0;
    } else {
        state.tag[0] = 0;
    }
    LeaveCriticalSection(&state.lock);
}

VORN_COMMON_C void DbgOutputSetTimeType(int type)
{
    DebugOutputState& state = State();
    EnterCriticalSection(&state.lock);
    state.timeType = type;
    LeaveCriticalSection(&state.lock);
}

VORN_COMMON_C void DbgOutputSetIncludePIDTID(int include)
{
    DebugOutputState& state = State();
    EnterCriticalSection(&state.lock);
    state.includeIds = include;
    LeaveCriticalSection(&state.lock);
}
