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
// one by one; a frame whose tail is wrong writes "Tailer TAG Invalid!\r\n"
// to the debug output and the scan goes on where its tail was expected.
// stop is read before every step: once it is nonzero the scan ends and the
// unscanned bytes stay pending. pending belongs to one worker run.
void ScanABDFrames(CBaseBuffer& pending, const unsigned char* data, int count,
                   const volatile int& stop, ABDFrameHandler handler, void* context);
