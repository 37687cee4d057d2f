#pragma once
// The run's log file: every debug-output line of the tool goes into it.
#include "WriteFileAll.h"

#include <stdio.h>
#include <windows.h>

// Debug-output callback: writes each text into the stream given as user data.
void LogFileSink(void* userData, UINT_PTR level, const char* text, int length);

// Creates "Log" under the program folder and opens a new date-stamped log
// file "PARM707KT05_RB37TOOL_<stamp>.log" in it for writing (others may read
// it meanwhile). Null when it cannot be created.
FILE* OpenRunLogFile();
