#pragma once
// Constants of the module's serial protocol (docs/protocol.md). Shared by the
// device library and the module simulator: standard C++ only.
#include <cstddef>
#include <cstdint>

namespace radar {

// Command and answer frames: head, length (command word + payload), command
// word, payload, tail. Length and word are little-endian.
constexpr uint8_t kFrameHead[4] = {0xFD, 0xFC, 0xFB, 0xFA};
constexpr uint8_t kFrameTail[4] = {0x04, 0x03, 0x02, 0x01};
constexpr size_t kFrameOverhead = 12;            // head 4, length 2, word 2, tail 4
constexpr size_t kMaxFrameLength = 4096;         // largest length field accepted
constexpr size_t kMaxFrameSize = kMaxFrameLength + 10;   // the largest whole frame, 4106 bytes
constexpr size_t kMaxCommandPayload = kMaxFrameLength - 2; // 4094 bytes after the word
// The largest firmware packet frame that one frame carries with the last
// packet's padding of up to 3 bytes: a module's larger packet size counts as this.
constexpr size_t kMaxPacketFrame = kMaxFrameSize - 3;
constexpr uint16_t kAnswerFlag = 0x0100;         // answer word = command word | flag

// Data frames of the report stream (ABD mode and normal reporting).
constexpr uint8_t kDataHead[4] = {0xF4, 0xF3, 0xF2, 0xF1};
constexpr uint8_t kDataTail[4] = {0xF8, 0xF7, 0xF6, 0xF5};
constexpr size_t kAbdPayloadSize = 35;           // state, range cm, 16 gate energies
constexpr size_t kNormalPayloadSize = 3;         // state, range cm
constexpr int kGateCount = 16;

// Command words the library sends on its own.
constexpr uint16_t kCmdEnterCommandMode = 0x00FF; // payload u16 1; answer status, protocol, buffer size
constexpr uint16_t kCmdLeaveCommandMode = 0x00FE; // no payload; answer status
constexpr uint16_t kCmdReadVersion = 0x00A0;      // no payload; answer status, ASCII text
constexpr uint16_t kCmdReadSerialNumber = 0x00A1; // no payload; answer status, ASCII text
constexpr uint16_t kCmdSetReportMode = 0x0062;    // payload u16 mode; answer status
constexpr uint16_t kReportModeNormal = 0;
constexpr uint16_t kReportModeAbd = 1;
constexpr uint16_t kProtocolVersion = 1;

// Command words the tool passes through the library.
constexpr uint16_t kCmdSetParameters = 0x0007;    // payload (id u16, value u32) pairs; answer status
constexpr uint16_t kCmdGetParameters = 0x0008;    // payload ids u16; answer status, values u32
constexpr uint16_t kCmdSetFunctionMode = 0x0012;  // payload one pair (0x0000, mode); answer status
constexpr uint16_t kCmdGetRunningMode = 0x0070;   // firmware commands: answer status u16, value u32
constexpr uint16_t kCmdGetPartitionInfo = 0x0071;
constexpr uint16_t kCmdSendBinInfo = 0x0072;
constexpr uint16_t kCmdSendBinData = 0x0073;
constexpr uint16_t kCmdSoftReset = 0x0074;        // never answered
constexpr uint16_t kCmdGetDeviceId = 0x0075;

// Statuses in answers (first payload field).
constexpr uint16_t kStatusOk = 0;
constexpr uint16_t kStatusFailed = 1;
constexpr uint16_t kStatusUnknownCommand = 2;
constexpr uint16_t kStatusNotInCommandMode = 3;
constexpr uint16_t kStatusBadLength = 4;
constexpr uint16_t kStatusUnknownId = 5;
constexpr uint16_t kStatusBadValue = 6;

// Error codes in the value of a failed firmware answer.
constexpr uint32_t kFwErrorSerial = 0xE001;       // packet serial number out of order
constexpr uint32_t kFwErrorPacketChecksum = 0xE002;
constexpr uint32_t kFwErrorPacketLength = 0xE003;
constexpr uint32_t kFwErrorNoTransfer = 0xE004;   // data without a preceding announcement
constexpr uint32_t kFwErrorImageChecksum = 0xE005;
constexpr uint32_t kFwErrorPartition = 0xE006;
constexpr uint32_t kFwErrorNotBootLoader = 0xE007;

constexpr int kDefaultWriteBufferSize = 256;

} // namespace radar
