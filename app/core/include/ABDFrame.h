#pragma once
// The data frame of the module's ABD-mode stream. In the byte stream (and in
// capture files) a frame is:
//   head F4 F3 F2 F1 | payload length L (u16 LE) | L payload bytes | tail F8 F7 F6 F5
// so it takes L + 10 bytes and may start at any offset. Only frames with a
// 35-byte payload carry data; all multi-byte fields are little-endian.
#include <stdint.h>

#pragma pack(push, 1)

// The 35-byte payload. Fields are unaligned; copy the payload into this
// record (memcpy) rather than casting a stream pointer.
struct ABDFramePayload {
    uint8_t TargetState;      // 0 no target, 1 target present
    uint16_t TargetRange;     // centimetres
    uint16_t GateEnergy[16];  // raw energy of range gate i (gate i lies at i x 0.7 m)
};

// A whole frame with a data payload, as it lies in the stream.
struct ABDFrame {
    uint32_t Head;            // ABD_FRAME_HEAD
    uint16_t Length;          // ABD_FRAME_PAYLOAD_LENGTH for data frames
    ABDFramePayload Payload;
    uint32_t Tail;            // ABD_FRAME_TAIL
};

#pragma pack(pop)

enum : uint32_t {
    ABD_FRAME_HEAD = 0xF1F2F3F4,   // the bytes F4 F3 F2 F1 read little-endian
    ABD_FRAME_TAIL = 0xF5F6F7F8,   // the bytes F8 F7 F6 F5 read little-endian
};

enum : int {
    ABD_FRAME_HEADER_SIZE = 6,     // head and length
    ABD_FRAME_OVERHEAD = 10,       // head, length and tail: the smallest frame
    ABD_FRAME_PAYLOAD_LENGTH = 35,
    ABD_FRAME_GATE_COUNT = 16,
};

static_assert(sizeof(ABDFramePayload) == ABD_FRAME_PAYLOAD_LENGTH, "payload layout");
static_assert(sizeof(ABDFrame) == ABD_FRAME_PAYLOAD_LENGTH + ABD_FRAME_OVERHEAD, "frame layout");
