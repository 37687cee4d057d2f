#pragma once
// The run's log file: every debug-output line of the tool goes into it.
#include <stdio.h>
#include <windows.h>

// Writes all of data to stream, retrying partial writes; stops at a stream
// error or a write that makes no progress. Returns the bytes written (0 for
// a null stream, null data or zero length).
size_t WriteFileAll(FILE* stream, const void* data, size_t length);

// Debug-output callback: writes each text into the stream given as user data.
void LogFileSink(void* userData, UINT_PTR level, const char* text, int length);

// Creates "Log" under the program folder and opens a new date-stamped log
// file "PARM707KT05_RB37TOOL_<stamp>.log" in it for writing (others may read
// it meanwhile). Null when it cannot be created.
FILE* OpenRunLogFile();
