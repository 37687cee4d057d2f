// Packets, checksums and the answer callback of the firmware download.
#include "FirmwarePackets.h"

#include "BaseBuffer.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Copies raw memory into a vector, so that a struct or buffer can be compared with a byte list and
// a mismatch prints both sides.
std::vector<unsigned char> Bytes(const void* data, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(p, p + size);
}

std::vector<unsigned char> FileOf(unsigned int size)
{
    // The bytes run 3, 10, 17 and so on modulo 256. Neighbours differ and the pattern repeats only
    // after 256 bytes, so a chunk taken from a slightly wrong offset is noticed.
    std::vector<unsigned char> file(size);
    for (unsigned int i = 0; i < size; ++i)
        file[i] = static_cast<unsigned char>(i * 7 + 3);
    return file;
}

}  // namespace

TEST(BinFile, FiveBytesGiveTheExampleInfoAndPacket)
{
    const unsigned char file[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(BinFilePadding(5), 3u);
    // The padding counts as 0xFF bytes: 1+2+3+4+5 = 15, plus 3 * 255 = 765, gives 780 = 0x30C.
    const uint32_t checksum = BinFileChecksum(file, 5);
    EXPECT_EQ(checksum, 0x30Cu);

    BinFileInfo info = {1, 5, checksum};
    // Comparing raw bytes pins the field order, the little-endian layout and the absence of gaps
    // between the three fields.
    EXPECT_EQ(Bytes(&info, sizeof(info)),
              (std::vector<unsigned char>{0x01, 0, 0, 0, 0x05, 0, 0, 0, 0x0C, 0x03, 0, 0}));

    CBaseBuffer packet;
    ASSERT_TRUE(BuildBinDataPacket(&packet, 0, file, 5, 3));
    // 8 header bytes (serial, checksum), 5 data bytes and 3 padding bytes.
    EXPECT_EQ(packet.GetAvailSize(), 16u);
    EXPECT_EQ(packet.GetBufferSize(), 16u);
    EXPECT_EQ(Bytes(packet.GetBuffer(), packet.GetAvailSize()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0x0C, 0x03, 0, 0, 1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF}));
}

TEST(BinFile, PaddingAndChecksumBySize)
{
    const struct { unsigned int size; unsigned int pad; } cases[] = {
        {1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 3}, {8, 0}, {236, 0}, {500, 0}, {501, 3},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> file = FileOf(c.size);
        EXPECT_EQ(BinFilePadding(c.size), c.pad) << c.size;
        const uint32_t plain = std::accumulate(file.begin(), file.end(), 0u);
        // Each padding byte adds 255, so size 501 with padding 3 gives the plain sum plus 765.
        EXPECT_EQ(BinFileChecksum(file.data(), c.size), plain + 0xFFu * c.pad) << c.size;
    }
}

TEST(BinFile, ChecksumWrapsAt32Bits)
{
    std::vector<unsigned char> big(0x1010102, 0xFF);   // 0xFF * size passes 2^32
    // The sum is taken in 64 bits to keep the carry that the function drops. The size leaves 2
    // over a multiple of 4, so 2 padding bytes join in: 255 * 16843012 = 2^32 + 764, and 764 must
    // remain.
    const uint64_t exact = 0xFFull * (big.size() + BinFilePadding(static_cast<unsigned int>(big.size())));
    EXPECT_EQ(BinFileChecksum(big.data(), static_cast<unsigned int>(big.size())),
              static_cast<uint32_t>(exact));
}

TEST(BinPackets, SizesFromTheAnnouncedPacketSize)
{
    const struct {
        unsigned int size, largest;
        std::vector<unsigned int> data, padding;
    } cases[] = {
        {500, 256, {236, 236, 28}, {0, 0, 0}},
        {472, 256, {236, 236}, {0, 0}},               // the end fills the last chunk exactly
        {5, 26, {5}, {3}},
        {7, 26, {6, 1}, {0, 1}},
        {6, 26, {6}, {2}},                             // remaining = chunk: last, padded
        {1, 21, {1}, {3}},
    };
    for (const auto& c : cases) {
        // A largest packet of 26 leaves 6 data bytes. A 7-byte file then goes out as 6 and 1, and
        // its single padding byte comes with the last packet only.
        const unsigned int chunk = c.largest - BIN_PACKET_OVERHEAD;
        const unsigned int pad = BinFilePadding(c.size);
        std::vector<unsigned int> data, padding;
        unsigned int remaining = c.size, n = 0, p = 0;
        while (NextBinPacket(remaining, chunk, pad, &n, &p)) {
            data.push_back(n);
            padding.push_back(p);
            remaining -= n;
        }
        EXPECT_EQ(data, c.data) << c.size << "/" << c.largest;
        EXPECT_EQ(padding, c.padding) << c.size << "/" << c.largest;
    }
}

TEST(BinPackets, EveryPacketFitsOneCommandWhateverSizeTheModuleAnnounces)
{
    // The announced value's low 16 bits, capped where one command payload
    // (4094 bytes) still holds a full chunk and the last packet's padding.
    const struct { uint32_t value; unsigned int packet; } sizes[] = {
        {21, 21}, {256, 256}, {0x10100, 256}, {4103, 4103}, {4104, 4103}, {4106, 4103}, {8192, 4103}, {65535, 4103},
    };
    for (const auto& s : sizes) {
        const unsigned int m = BinPacketSize(s.value);
        EXPECT_EQ(m, s.packet) << s.value;
        const unsigned int chunk = m - BIN_PACKET_OVERHEAD;
        // Files that end a chunk exactly or just short of it, with every padding.
        for (unsigned int size : {chunk, 3 * chunk, 3 * chunk - 1, 3 * chunk - 2, 3 * chunk - 3, 2 * chunk + 1}) {
            const unsigned int pad = BinFilePadding(size);
            unsigned int remaining = size, n = 0, p = 0, largest = 0;
            while (NextBinPacket(remaining, chunk, pad, &n, &p)) {
                largest = std::max(largest, 8 + n + p);
                remaining -= n;
            }
            EXPECT_LE(largest, 4094u) << s.value << ", file of " << size;
        }
    }
}

TEST(BinPackets, PacketChecksumsAddUpToTheFileChecksum)
{
    for (unsigned int size : {1u, 5u, 64u, 500u, 1001u}) {
        std::vector<unsigned char> file = FileOf(size);
        const unsigned int pad = BinFilePadding(size);
        uint32_t total = 0;
        unsigned int offset = 0, serial = 0, n = 0, p = 0;
        CBaseBuffer packet;
        // The helper keeps no position: the caller passes what is left, and the loop ends when
        // nothing is. For 64 bytes the chunks are 30, 30 and 4.
        while (NextBinPacket(size - offset, 30, pad, &n, &p)) {
            ASSERT_TRUE(BuildBinDataPacket(&packet, serial, file.data() + offset, n, p));
            ASSERT_EQ(packet.GetAvailSize(), 8 + n + p);
            BinDataPacket head;
            memcpy(&head, packet.GetBuffer(), sizeof(head));
            EXPECT_EQ(head.nSerial, serial);
            EXPECT_EQ(0, memcmp(packet.GetBuffer() + 8, file.data() + offset, n));
            for (unsigned int i = 0; i < p; ++i)
                EXPECT_EQ(packet.GetBuffer()[8 + n + i], 0xFF);
            total += head.nChecksum;
            offset += n;
            ++serial;
        }
        EXPECT_EQ(offset, size);
        // This holds only because the padding is sent, and summed, exactly once.
        EXPECT_EQ(total, BinFileChecksum(file.data(), size)) << size;
    }
}

TEST(BinPackets, ARebuiltBufferTakesTheNewSize)
{
    const unsigned char big[40] = {};
    const unsigned char small[2] = {9, 9};
    CBaseBuffer packet;
    ASSERT_TRUE(BuildBinDataPacket(&packet, 0, big, 40, 0));
    // The buffer held 48 bytes before; now it must report 2 + 2 + 8 = 12, with no rest of the
    // longer packet. The checksum is 9 + 9 + 255 + 255 = 528 = 0x210.
    ASSERT_TRUE(BuildBinDataPacket(&packet, 1, small, 2, 2));
    EXPECT_EQ(packet.GetAvailSize(), 12u);
    EXPECT_EQ(Bytes(packet.GetBuffer(), 12),
              (std::vector<unsigned char>{1, 0, 0, 0, 0x10, 0x02, 0, 0, 9, 9, 0xFF, 0xFF}));
}

TEST(AnswerCallback, OnlySixByteAnswersCarryStatusAndValue)
{
    // Little-endian: 34 12 is the status 0x1234, and the next four bytes are the value 0x12345678.
    // The seventh byte is there so that length 7 stays inside the array.
    const unsigned char answer[7] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEE};
    const struct { int length; unsigned short status; uint32_t value; } cases[] = {
        {6, 0x1234, 0x12345678},
        {0, 0xA005, 0xCAFEBABE},
        {5, 0xA005, 0xCAFEBABE},
        {7, 0xA005, 0xCAFEBABE},
    };
    for (const auto& c : cases) {
        // A preset value shows whether the callback wrote: with a wrong length it must stay
        // untouched while 0xA005 is returned.
        uint32_t value = 0xCAFEBABE;
        // The first argument is no real object, so the callback must work without following it.
        EXPECT_EQ(DownloadAckCallback(reinterpret_cast<void*>(1), answer, c.length, &value), c.status)
            << c.length;
        EXPECT_EQ(value, c.value) << c.length;
    }
    const unsigned char ok[6] = {0, 0, 0, 1, 0, 0};
    uint32_t value = 0;
    EXPECT_EQ(DownloadAckCallback(nullptr, ok, 6, &value), 0);
    EXPECT_EQ(value, 0x100u);
}

namespace {

// A module that takes every packet but the one numbered `refuse`, keeping
// what it took.
struct RecordingModule {
    uint32_t refuse = 0xFFFFFFFFu;
    std::vector<unsigned int> lengths;
    std::vector<unsigned char> data;   // the data bytes of the packets taken, padding included
    std::vector<unsigned int> progress;

    bool Take(const unsigned char* packet, unsigned int length)
    {
        lengths.push_back(length);
        BinDataPacket head;
        memcpy(&head, packet, sizeof(head));
        if (head.nSerial != lengths.size() - 1 || head.nSerial == refuse)
            return false;
        data.insert(data.end(), packet + 8, packet + length);
        return true;
    }
    bool Send(const std::vector<unsigned char>& file, unsigned int chunk, unsigned int* failed)
    {
        return SendBinPackets(
            file.data(), static_cast<unsigned int>(file.size()), chunk,
            [this](const unsigned char* packet, unsigned int length) { return Take(packet, length); },
            [this](unsigned int sent) { progress.push_back(sent); }, failed);
    }
};

}  // namespace

TEST(BinDownload, SendsTheFileInNumberedPacketsAndReportsEachOne)
{
    const struct {
        unsigned int size, largest;
        std::vector<unsigned int> lengths, progress;
    } cases[] = {
        {500, 256, {244, 244, 36}, {236, 472, 500}},
        {5, 26, {16}, {5}},
        // The largest packet whose packets fit one command of the device
        // library (4094 payload bytes), the last one padded.
        {12249, 4103, {4091, 4091, 4094}, {4083, 8166, 12249}},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> file = FileOf(c.size);
        RecordingModule module;
        unsigned int failed = 0xABCD;
        EXPECT_TRUE(module.Send(file, c.largest - BIN_PACKET_OVERHEAD, &failed)) << c.size;
        EXPECT_EQ(failed, 0xABCDu) << c.size;
        EXPECT_EQ(module.lengths, c.lengths) << c.size;
        EXPECT_EQ(module.progress, c.progress) << c.size;
        std::vector<unsigned char> padded = file;
        padded.resize(c.size + BinFilePadding(c.size), 0xFF);
        EXPECT_EQ(module.data, padded) << c.size;
    }
}

TEST(BinDownload, ARefusedPacketEndsTheDownloadWithItsSerialNumber)
{
    const std::vector<unsigned char> file = FileOf(500);
    RecordingModule module;
    module.refuse = 1;
    unsigned int failed = 0;
    EXPECT_FALSE(module.Send(file, 236, &failed));
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(module.lengths.size(), 2u);   // nothing after the refused packet, nothing sent twice
    EXPECT_EQ(module.progress, (std::vector<unsigned int>{236}));
}
