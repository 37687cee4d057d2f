#include "ABDFrameScanner.h"

#include "DbgOutput.h"

#include <string.h>

namespace {

uint32_t ReadU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int ReadU16(const unsigned char* p)
{
    return p[0] | p[1] << 8;
}

// Offset of the first data frame (length 35, good tail) that starts at or
// after from and whose 45 bytes all lie in start[0, avail); -1 when none.
int FindCompleteDataFrame(const unsigned char* start, int avail, int from)
{
    const int last = avail - static_cast<int>(sizeof(ABDFrame));   // the last offset a whole frame fits at
    int at = from;
    while (at <= last) {
        const void* next = memchr(start + at, 0xF4, static_cast<size_t>(last - at + 1));
        if (!next)
            return -1;
        at = static_cast<int>(static_cast<const unsigned char*>(next) - start);
        if (ReadU32(start + at) == ABD_FRAME_HEAD && ReadU16(start + at + 4) == ABD_FRAME_PAYLOAD_LENGTH &&
            ReadU32(start + at + ABD_FRAME_HEADER_SIZE + ABD_FRAME_PAYLOAD_LENGTH) == ABD_FRAME_TAIL)
            return at;
        ++at;
    }
    return -1;
}

} // namespace

void ScanABDFrames(CBaseBuffer& pending, const unsigned char* data, int count,
                   const volatile int& stop, ABDFrameHandler handler, void* context)
{
    if (data && count > 0)
        pending.AppendBuffer(data, static_cast<unsigned int>(count));

    const unsigned char* start = pending.GetBuffer();
    const int avail = static_cast<int>(pending.GetAvailSize());
    int pos = 0;
    while (!stop) {
        if (pos + ABD_FRAME_OVERHEAD > avail)
            break;   // not even an empty frame fits yet
        if (ReadU32(start + pos) != ABD_FRAME_HEAD) {
            // Resynchronise byte by byte. Bytes without an F4 cannot start a
            // head, so jump to the next F4, but no further than the byte-wise
            // walk would go: the last nine bytes always stay for the next chunk.
            const void* next = memchr(start + pos + 1, 0xF4, static_cast<size_t>(avail - pos - 1));
            int target = next ? static_cast<int>(static_cast<const unsigned char*>(next) - start) : avail;
            int walkEnd = avail - (ABD_FRAME_OVERHEAD - 1);
            if (walkEnd < pos + 1)
                walkEnd = pos + 1;
            pos = target < walkEnd ? target : walkEnd;
            continue;
        }
        const int length = ReadU16(start + pos + 4);
        if (pos + length + ABD_FRAME_OVERHEAD > avail) {
            // Not complete yet. A data frame is waited for; a head claiming
            // another length may be a damaged length byte, whose claim would
            // hold back every frame behind it: a whole data frame already
            // here behind it proves it bad.
            if (length == ABD_FRAME_PAYLOAD_LENGTH)
                break;
            const int next = FindCompleteDataFrame(start, avail, pos + 1);
            if (next < 0)
                break;
            DbgOutputA(2, "Tailer TAG Invalid!\r\n");
            pos = next;
            continue;
        }
        if (ReadU32(start + pos + ABD_FRAME_HEADER_SIZE + length) != ABD_FRAME_TAIL) {
            // The head or its length is wrong: only these four bytes are
            // known not to start a frame, so the search goes on behind them.
            DbgOutputA(2, "Tailer TAG Invalid!\r\n");
            pos += 4;
            continue;
        }
        if (length == ABD_FRAME_PAYLOAD_LENGTH && handler)
            handler(context, start + pos + ABD_FRAME_HEADER_SIZE);
        pos += length + ABD_FRAME_OVERHEAD;
    }
    if (start)
        pending.SetBuffer(start + pos, static_cast<unsigned int>(avail - pos));
}
