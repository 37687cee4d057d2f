#pragma once
// Debug output: formatted lines handed to registered callbacks (the tool's
// log file) and to the debugger.
#include "VORN_CommonApi.h"

// (user data, the line's level, text, length in bytes)
typedef void (*DbgOutputCallback)(void* userData, UINT_PTR level, const char* text, int length);

// Formats and emits one text at level (the tool uses 2 throughout).
VORN_COMMON_C void DbgOutputA(int level, const char* format, ...);
// Registers a callback; the same callback and user data twice is one entry.
VORN_COMMON_C BOOL DbgOutputAddCallback(DbgOutputCallback callback, void* userData);
// Removes every registration of callback; returns only once no call of it
// is still running on another thread, also when another removal of it is
// under way. TRUE when this call found a registration to remove.
VORN_COMMON_C BOOL DbgOutputDelCallback(DbgOutputCallback callback);
// For tests: observer(context) is called, inside the library's lock (it may
// not call back into debug output), each time a removal starts waiting for a
// running call; NULL stops it.
typedef void (*DbgOutputWaitObserver)(void* context);
VORN_COMMON_C void DbgOutputSetWaitObserver(DbgOutputWaitObserver observer, void* context);
// A tag put before every text (NULL or empty: none); the second argument is reserved.
VORN_COMMON_C void DbgOutputSetTag(const char* tag, int reserved);
// 0: no time stamp; 1: local date and time "YYYY-MM-DD HH:MM:SS.mmm " before each text.
VORN_COMMON_C void DbgOutputSetTimeType(int type);
// Nonzero: "[pid:tid] " before each text.
VORN_COMMON_C void DbgOutputSetIncludePIDTID(int include);
