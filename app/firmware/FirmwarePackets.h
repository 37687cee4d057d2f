#pragma once
// Firmware download: command words, the two payloads and their checksums,
// and the module's answer. All fields are little-endian. Window-free.
#include <cstdint>
#include <functional>

class CBaseBuffer;

enum {
    CMD_GET_RUNNING_MODE = 0x0070,    // answer: 1 boot loader, 2 App0, 4 App1
    CMD_GET_PARTITION_INFO = 0x0071,  // answer: bit mask of the application partitions
    CMD_SEND_BIN_INFO = 0x0072,       // BinFileInfo; answer: low 16 bits = largest packet
    CMD_SEND_BIN_DATA = 0x0073,       // BinDataPacket
    CMD_SOFT_RESET = 0x0074,          // no answer
    CMD_GET_DEVICE_ID = 0x0075        // answer: device id
};

const int FIRMWARE_CMD_TIMEOUT_MS = 3500;
const int FIRMWARE_BIN_INFO_TIMEOUT_MS = 10000;
const unsigned int FIRMWARE_RESET_PAUSE_MS = 2000;
// Status of an answer that is not 6 bytes long.
const unsigned short FIRMWARE_STATUS_BAD_ANSWER = 0xA005;
// Bytes of a packet that carry no file data: the module wants m - 20 data bytes.
const unsigned int BIN_PACKET_OVERHEAD = 20;
// The largest packet m that the device library carries: a command payload
// holds at most 4094 bytes, and the last packet adds up to 3 bytes of
// padding to its m - 20 data bytes. A module announcing more is sent this.
const unsigned int BIN_PACKET_LARGEST = 4103;

#pragma pack(push, 1)
// The payload of CMD_SEND_BIN_INFO.
struct BinFileInfo {
    uint32_t nPartitionTag;   // 1 App0, 2 App1
    uint32_t nFileSize;       // without padding
    uint32_t nFileChecksum;   // BinFileChecksum
};
// The head of a CMD_SEND_BIN_DATA payload; n data bytes and p bytes 0xFF follow.
struct BinDataPacket {
    uint32_t nSerial;         // 0 for the first packet
    uint32_t nChecksum;       // BinPacketChecksum
};
#pragma pack(pop)
static_assert(sizeof(BinFileInfo) == 12, "BinFileInfo is 12 bytes");
static_assert(sizeof(BinDataPacket) == 8, "BinDataPacket head is 8 bytes");

// The packet size m for the value of the answer to CMD_SEND_BIN_INFO: its
// low 16 bits, at most BIN_PACKET_LARGEST.
unsigned int BinPacketSize(uint32_t answerValue);

// 0xFF bytes that make size a multiple of 4.
unsigned int BinFilePadding(unsigned int size);
// Sum of the bytes plus 0xFF for each padding byte (wrapping).
uint32_t BinChecksum(const unsigned char* data, unsigned int size, unsigned int padding);
// Sum of the file's bytes and of its padding.
uint32_t BinFileChecksum(const unsigned char* data, unsigned int size);

// Sizes the buffer to 8 + n + p bytes (storage and available size) and fills
// it as a BinDataPacket. FALSE when memory ran out.
int BuildBinDataPacket(CBaseBuffer* buffer, uint32_t serial, const unsigned char* data,
                       unsigned int n, unsigned int p);

// The next packet: with remaining file bytes and chunk data bytes a packet,
// *n data bytes and *p padding bytes (the padding only in the packet that
// carries the end of the file). false when nothing remains.
bool NextBinPacket(unsigned int remaining, unsigned int chunk, unsigned int pad, unsigned int* n,
                   unsigned int* p);

// The download's packets: the file cut into packets of chunk data bytes
// (NextBinPacket), numbered from 0, the last one padded, each built with
// BuildBinDataPacket and given to send, which returns true when the module
// took it; after each packet taken, progress gets the file bytes sent so far.
// Ends at the first packet not taken (or not built): false, with its serial
// number in *failedSerial. true when the whole file went out.
bool SendBinPackets(const unsigned char* data, unsigned int size, unsigned int chunk,
                    const std::function<bool(const unsigned char* packet, unsigned int length)>& send,
                    const std::function<void(unsigned int sent)>& progress, unsigned int* failedSerial);

// The device library's answer callback: an answer of 6 bytes stores its
// value into *(uint32_t*)userData and returns its status; any other length
// returns FIRMWARE_STATUS_BAD_ANSWER and leaves the value.
unsigned short DownloadAckCallback(void* context, const unsigned char* answer, int length,
                                   void* userData);
