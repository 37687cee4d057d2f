#pragma once
// Writing a whole block into a C stream, for the log and capture files.
#include <stddef.h>
#include <stdio.h>

// Writes all of data to stream, retrying partial writes; stops at a stream
// error or a write that makes no progress. Returns the bytes written (0 for
// a null stream, null data or zero length).
size_t WriteFileAll(FILE* stream, const void* data, size_t length);
