/*
 * Opens the date-stamped log file of a run and supplies the callback that writes each debug text
 * into it.
 */
#include "LogFile.h"

#include "FileUtils.h"

#include <share.h>

void LogFileSink(void* userData, UINT_PTR, const char* text, int length)
{
    FILE* stream = static_cast<FILE*>(userData);
    // The stream is null when no log could be opened; the texts are then dropped.
    if (stream && length > 0)
        WriteFileAll(stream, text, static_cast<size_t>(length));
}

FILE* OpenRunLogFile()
{
    wchar_t program[MAX_PATH], folder[MAX_PATH], name[MAX_PATH], path[MAX_PATH];
    if (!GetProgramPathW(GetCurrentProcessId(), program) || !CombinePathNameW(folder, program, L"Log"))
        return nullptr;
    if (!IsFileExistW(folder))
        RecursiveCreateDirectoryW(folder);
    if (!GetFileNameByDateW(name, L".log", L"PARM707KT05_RB37TOOL_", L"", 0, 1, 0) ||
        !CombinePathNameW(path, folder, name))
        return nullptr;
    return _wfsopen(path, L"wb", _SH_DENYWR);
}
