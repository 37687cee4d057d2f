#pragma once
// Cuts the module's ABD-mode byte stream into frames, whatever the chunking.
#include "ABDFrame.h"
#include "BaseBuffer.h"

// Called for every frame with a 35-byte payload, on the scanning thread,
// before the scan goes on. payload is valid only during the call.
typedef void (*ABDFrameHandler)(void* context, const unsigned char* payload);

// Appends the chunk (count > 0 bytes) to pending, hands every complete data
// frame found in it to handler in stream order, and keeps in pending the
// bytes that do not form a whole frame yet. Bytes before a head are dropped
// one by one (the last nine stay); frames of other lengths are skipped.
// A bad tail costs at most its own frame: a whole frame whose tail is wrong
// writes "Tailer TAG Invalid!\r\n" to the debug output and the search goes
// on 4 bytes after its head; a head of another length than 35 that is not
// complete yet is dropped the same way, with the bytes up to it, as soon as
// a whole data frame (45 bytes, length 35, good tail) lies behind it, the
// first such frame winning; otherwise it is waited for.
// stop is read before every step: once it is nonzero the scan ends and the
// unscanned bytes stay pending. pending belongs to one worker run.
void ScanABDFrames(CBaseBuffer& pending, const unsigned char* data, int count,
                   const volatile int& stop, ABDFrameHandler handler, void* context);
