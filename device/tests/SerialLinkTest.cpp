// The library through a real COM port (Wine's mapping of a pseudo-terminal)
// onto the simulated module started by the radar_sim test fixture.
#include "VORN_DataProcess.h"
#include "VORN_Common.h"
#include "SimControlClient.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

typedef std::vector<uint8_t> Bytes;

namespace {

const unsigned short kGetParameters = 8;
const unsigned short kSetParameters = 7;
const unsigned short kSetFunctionMode = 0x12;
const unsigned short kGetRunningMode = 0x70;
const unsigned short kGetPartitionInfo = 0x71;
const unsigned short kSendBinInfo = 0x72;
const unsigned short kSendBinData = 0x73;
const unsigned short kSoftReset = 0x74;
const unsigned short kGetDeviceId = 0x75;

// Builds 5 + 16 + 16 = 37 ids. The tests rely on the order: index 0 is parameter 0 and index 1 is
// parameter 1.
std::vector<unsigned short> AllParameterIds()
{
    std::vector<unsigned short> ids = {0x0000, 0x0001, 0x0002, 0x0003, 0x0004};
    for (unsigned short i = 0; i < 16; ++i)
        ids.push_back(static_cast<unsigned short>(0x0010 + i));
    for (unsigned short i = 0; i < 16; ++i)
        ids.push_back(static_cast<unsigned short>(0x0020 + i));
    return ids;
}

// The firmware page's reading of a 6-byte answer: status, and the value.
unsigned short FirmwareAnswer(VORN_RADAR_HANDLE, const unsigned char* answer, int length, void* user)
{
    // With any other length the caller's value stays as it was, and the code returned here becomes
    // the result of the command, which the wrong-length test checks for.
    if (length != 6)
        return 0xA005;
    unsigned int value;
    // Copied rather than cast, because the value starts at offset 2 and may not be aligned. The
    // bytes are taken in host order, low byte first.
    memcpy(&value, answer + 2, 4);
    *static_cast<unsigned int*>(user) = value;
    return static_cast<unsigned short>(answer[0] | (answer[1] << 8));
}

// Report frames found in a byte stream.
struct StreamCount {
    int abd = 0;          // 35-byte payloads
    int normal = 0;       // other payload lengths
    int badTail = 0;
    int stray = 0;        // bytes outside any frame
    // Shows whether the stream fell back to ABD frames after the first normal one.
    int abdAfterNormal = 0;
};

// Walks the stream by the length field of each frame: 4 head bytes, 2 length bytes, the payload
// and 4 tail bytes, so a payload of 35 makes a frame of 45. A frame cut off by the end of the
// stream is left out of every count.
StreamCount CountFrames(const Bytes& s)
{
    StreamCount c;
    size_t pos = 0;
    while (pos + 10 <= s.size()) {
        // Without a head at this position the scan moves on by a single byte, so it finds the next
        // frame even after a cut one.
        if (!(s[pos] == 0xF4 && s[pos + 1] == 0xF3 && s[pos + 2] == 0xF2 && s[pos + 3] == 0xF1)) {
            ++c.stray;
            ++pos;
            continue;
        }
        size_t length = s[pos + 4] | (s[pos + 5] << 8);
        if (pos + length + 10 > s.size())
            break;
        const uint8_t* tail = &s[pos + 6 + length];
        if (!(tail[0] == 0xF8 && tail[1] == 0xF7 && tail[2] == 0xF6 && tail[3] == 0xF5)) {
            ++c.badTail;
            // Skips only head, length and payload, 41 bytes for an ABD frame. The four bytes in
            // the tail's place are scanned again, so a head that starts there is not missed;
            // otherwise they count as stray.
            pos += length + 6;
            continue;
        }
        if (length == 35) {
            ++c.abd;
            if (c.normal)
                ++c.abdAfterNormal;
        } else {
            ++c.normal;
        }
        // The 10 is the head, length and tail around the payload.
        pos += length + 10;
    }
    return c;
}

// Distances between the report heads of a stream: 45 for whole ABD frames.
std::vector<size_t> HeadGaps(const Bytes& s)
{
    std::vector<size_t> gaps;
    // The stream size stands for "no head yet"; a real head starts at least 4 bytes before the
    // end. The first head therefore adds no gap.
    size_t last = s.size();
    for (size_t pos = 0; pos + 4 <= s.size(); ++pos) {
        if (s[pos] == 0xF4 && s[pos + 1] == 0xF3 && s[pos + 2] == 0xF2 && s[pos + 3] == 0xF1) {
            if (last < s.size())
                gaps.push_back(pos - last);
            last = pos;
        }
    }
    return gaps;
}

// Collects whatever arrives for about the given time. The clock is checked only between reads, so
// a read in progress can run past it. A failed read ends the loop early and returns what was
// gathered so far.
Bytes ReadFor(VORN_RADAR_HANDLE h, DWORD ms)
{
    Bytes all;
    unsigned char buffer[256];
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps around.
    while (GetTickCount() - start < ms) {
        int n = VORN_Interface_RadarDevice_ReadData(h, buffer, sizeof(buffer), 2000, 0);
        if (n < 0)
            break;
        all.insert(all.end(), buffer, buffer + n);
    }
    return all;
}

class SerialLinkTest : public ::testing::Test {
protected:
    // Each test starts from a reset simulator and a new handle that is not open yet. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        m_nPort = CSimControlClient::ComPortFromEnvironment();
        m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
        ASSERT_NE(nullptr, m_hDevice);
    }
    void TearDown() override { VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice); }

    // This form talks to the module while opening: it fails if the module stays silent and leaves
    // command mode on when it succeeds. Tests that want the report stream must call StopCmdMode
    // afterwards.
    bool Connect() { return VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, m_nPort, 115200, 2, 1, 1, 1, 150) != 0; }
    // Opens the port without sending a command, so success says nothing about the module. Command
    // mode has to be started separately where it is needed.
    bool OpenForFirmware() { return VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, m_nPort, 115200, 2, 0, 0, 0, 50) != 0; }
    // Sends the command anew on each call, so the field shows the simulator's state at that
    // moment, seen past the library under test.
    std::string SimField(const std::string& command, const std::string& key)
    {
        return CSimControlClient::Field(m_sim.Command(command), key);
    }
    // Returns the status that FirmwareAnswer takes from the answer, or the library's own status
    // when no usable answer came. The value is written only for a 6-byte answer, so after a
    // failure it may still hold an earlier result.
    unsigned short Firmware(unsigned short word, const void* payload, int length, unsigned int* value,
                            int timeoutMs = 3500)
    {
        return VORN_Interface_RadarDevice_Protocol_SendCommand(m_hDevice, word, payload, length,
                                                               FirmwareAnswer, value, timeoutMs);
    }

    CSimControlClient m_sim;
    int m_nPort = 0;
    VORN_RADAR_HANDLE m_hDevice = nullptr;
};

} // namespace

TEST_F(SerialLinkTest, PortIsListedAndOpensInBothForms)
{
    CPtrListCtrl names;
    EnumSerialPortNameW(&names);
    wchar_t wanted[16];
    _snwprintf(wanted, 16, L"COM%d", m_nPort);
    bool listed = false;
    for (int i = 0; i < names.GetCount(); ++i)
        listed = listed || _wcsicmp(static_cast<wchar_t*>(names.GetAt(i)), wanted) == 0;
    FreeSerialPortNameA(&names);
    EXPECT_TRUE(listed) << "the serial device map lacks the simulator's port";

    ASSERT_TRUE(Connect());
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    EXPECT_EQ("1", SimField("state", "cmdmode")) << "the connecting open leaves command mode on";
    CBaseStringA version, serial;
    ASSERT_TRUE(VORN_Interface_RadarDevice_GetVersion(m_hDevice, &version));
    ASSERT_TRUE(VORN_Interface_RadarDevice_GetSerialNumber(m_hDevice, &serial));
    EXPECT_STREQ("V2.04.23091518", version.GetString());
    EXPECT_STREQ("RB37A0015372", serial.GetString());
    EXPECT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    EXPECT_EQ("0", SimField("state", "cmdmode"));
    EXPECT_TRUE(VORN_Interface_RadarDevice_Serial_Close(m_hDevice));
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));

    // The command count is compared before and after the open, which catches any command, not just
    // the one that enters command mode.
    const std::string before = SimField("state", "commands");
    ASSERT_TRUE(OpenForFirmware());
    EXPECT_EQ(before, SimField("state", "commands")) << "the firmware open sends nothing";
    EXPECT_TRUE(VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 50));
    EXPECT_EQ("1", SimField("state", "cmdmode"));

    // The handle is open at this point. The failed open must leave it disconnected rather than on
    // the earlier port.
    EXPECT_FALSE(VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, 250, 115200, 2, 1, 1, 1, 150))
        << "a port that does not exist";
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
}

TEST_F(SerialLinkTest, ConnectFailsWhenTheModuleDoesNotAnswer)
{
    // The fault covers a limited number of answers, so the same handle can be used to show that a
    // failed connect does not block a later one.
    ASSERT_TRUE(m_sim.Ok("fault noanswer 2"));
    EXPECT_FALSE(Connect());
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    EXPECT_TRUE(Connect()) << "the next attempt finds the module";
}

class SerialParameters : public SerialLinkTest, public ::testing::WithParamInterface<int> {};

// Moves all parameters through the library in pieces that fit the module's buffer, and checks each
// direction against a second source: reads against the simulator's control port, writes by reading
// them back.
TEST_P(SerialParameters, ReadAndWriteAllThirtySevenInChunks)
{
    const int bufferSize = GetParam();
    ASSERT_TRUE(m_sim.Ok("config buffersize " + std::to_string(bufferSize)));
    ASSERT_TRUE(Connect());
    const int size = VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_hDevice);
    EXPECT_EQ(bufferSize, size);

    std::vector<unsigned short> ids = AllParameterIds();
    // The filler makes an entry that no chunk has written stand out in the comparison below.
    std::vector<unsigned int> values(ids.size(), 0xDEADBEEF);
    // Each value in an answer takes 4 bytes, and 12 bytes are kept back for the rest of the frame.
    // A buffer of 256 gives 61 values per read, a buffer of 64 gives 13, so 37 ids go as 13, 13
    // and 11.
    const int readChunk = (size - 12) / 4;
    for (size_t at = 0; at < ids.size(); at += readChunk) {
        int n = static_cast<int>(std::min<size_t>(readChunk, ids.size() - at));
        ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, n,
                                                                     &ids[at], &values[at], 2000));
    }
    // Asks the simulator directly, so an error that the library made in both directions could not
    // hide.
    for (size_t i = 0; i < ids.size(); ++i) {
        char cmd[32];
        snprintf(cmd, sizeof(cmd), "get 0x%04x", ids[i]);
        EXPECT_EQ("OK " + std::to_string(values[i]), m_sim.Command(cmd)) << cmd;
    }

    std::vector<unsigned int> written(ids.size());
    // The values differ from one another (1000, 12, 1014, 1021 and so on), so a swapped or shifted
    // entry is noticed.
    for (size_t i = 0; i < ids.size(); ++i)
        written[i] = i == 1 ? 12 : static_cast<unsigned int>(1000 + 7 * i);
    // A write carries a 2-byte id and a 4-byte value for each parameter, so fewer fit: 40 at a
    // buffer size of 256, but 8 at 64, which sends 8, 8, 8, 8 and 5.
    const int writeChunk = (size - 12) / 6;
    for (size_t at = 0; at < ids.size(); at += writeChunk) {
        int n = static_cast<int>(std::min<size_t>(writeChunk, ids.size() - at));
        ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_SetParameter(m_hDevice, kSetParameters, n,
                                                                     &ids[at], &written[at], 2000));
    }
    std::vector<unsigned int> reread(ids.size());
    for (size_t at = 0; at < ids.size(); at += readChunk) {
        int n = static_cast<int>(std::min<size_t>(readChunk, ids.size() - at));
        ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, n,
                                                                     &ids[at], &reread[at], 2000));
    }
    EXPECT_EQ(written, reread);

    // The same id 0 under another command word must reach a different setting. Parameter 0 still
    // holds 1000 from the writes above, so a mix-up with 100 would show.
    const unsigned short modeId = 0x0000;
    const unsigned int mode = 100;
    EXPECT_TRUE(VORN_Interface_RadarDevice_Protocol_SetParameter(m_hDevice, kSetFunctionMode, 1, &modeId, &mode, 2000));
    EXPECT_EQ("100", SimField("state", "function"));
    // Dropping three characters removes the "OK " before the number.
    EXPECT_EQ(std::to_string(written[0]), m_sim.Command("get 0").substr(3)) << "function mode is not parameter 0";

    // One id more than fits, 14 at a buffer size of 64, has to be refused.
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, readChunk + 1,
                                                                  ids.data(), reread.data(), 2000));
}

// The larger buffer takes all parameters in one call each way; the smaller one forces the split
// into chunks.
INSTANTIATE_TEST_SUITE_P(BufferSizes, SerialParameters, ::testing::Values(256, 64));

TEST_F(SerialLinkTest, ParameterCallsOutsideCommandModeFail)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    const unsigned short id = 1;
    unsigned int value = 0;
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &id, &value, 2000));
    // A refused command is not a lost link, so the handle must stay connected.
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
}

TEST_F(SerialLinkTest, StreamsAbdFramesForASecondAndSwitchesBack)
{
    ASSERT_TRUE(Connect());
    // The report mode is chosen in command mode, and the stream is read only after command mode
    // has been left.
    ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice));
    ASSERT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    ReadFor(m_hDevice, 300);   // whatever was on the line before the switch
    unsigned char buffer[256];
    const DWORD asked = GetTickCount();
    const int first = VORN_Interface_RadarDevice_ReadData(m_hDevice, buffer, sizeof(buffer), 2000, 0);
    EXPECT_GT(first, 0);
    // A result below the buffer size, together with the time check, proves that the read did not
    // wait until 256 bytes had come.
    EXPECT_LT(first, static_cast<int>(sizeof(buffer)));
    EXPECT_LT(GetTickCount() - asked, 1000u) << "ReadData must return the first bytes, not wait for a full buffer";
    ASSERT_TRUE(m_sim.Ok("fault badtail 1"));
    Bytes stream = ReadFor(m_hDevice, 1000);
    StreamCount abd = CountFrames(stream);
    // Allows ten frames in the second, give or take three. The frame with the broken tail is
    // counted apart.
    EXPECT_GE(abd.abd, 7);
    EXPECT_LE(abd.abd, 13);
    EXPECT_EQ(1, abd.badTail) << "the frame with the broken tail arrives as it was sent";
    EXPECT_LE(abd.stray, 45) << "bytes outside frames: only a cut first frame";

    // A frame with a broken head, then one cut in half: both arrive as sent,
    // nothing of the frames around them is lost.
    Bytes damaged = ReadFor(m_hDevice, 300);   // whole frames before the damaged ones
    ASSERT_TRUE(m_sim.Ok("fault corrupt 1"));
    ASSERT_TRUE(m_sim.Ok("fault truncate 1"));
    Bytes more = ReadFor(m_hDevice, 1000);
    // Joined before the search, so a frame split between the two reads is still measured as one.
    damaged.insert(damaged.end(), more.begin(), more.end());
    std::vector<size_t> gaps = HeadGaps(damaged);
    // Only distances that differ from a whole frame are kept, in stream order. A head broken at 45
    // is not seen, so the gap runs from 0 to 90; the next frame is cut to 22 bytes, so the head
    // after it follows 22 later.
    std::vector<size_t> odd;
    size_t at = 0;
    for (size_t i = 0; i < gaps.size(); ++i)
        if (gaps[i] != 45) {
            odd.push_back(gaps[i]);
            at = i;
        }
    EXPECT_EQ((std::vector<size_t>{90, 22}), odd) << "the broken head hides one frame, the cut one is 22 bytes";
    EXPECT_GE(gaps.size(), 6u);
    EXPECT_GT(at, 0u);

    ASSERT_TRUE(VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 150));
    ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(m_hDevice));
    ASSERT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    EXPECT_EQ("normal", SimField("state", "report"));
    StreamCount normal = CountFrames(ReadFor(m_hDevice, 600));
    EXPECT_GE(normal.normal, 3);
    // ABD frames still on the line before the first normal frame are allowed; later ones are not.
    EXPECT_EQ(0, normal.abdAfterNormal);
}

TEST_F(SerialLinkTest, FirmwareQueryAndDownload)
{
    // The query, as the firmware page runs it.
    ASSERT_TRUE(OpenForFirmware());
    EXPECT_TRUE(VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 50));
    unsigned int value = 0;
    EXPECT_EQ(0, Firmware(kGetRunningMode, nullptr, 0, &value));
    // The mode reads 2 here and must read 1 after the soft reset further down, which is how the
    // test knows that the boot loader is running.
    EXPECT_EQ(2u, value);
    EXPECT_EQ(0, Firmware(kGetDeviceId, nullptr, 0, &value));
    EXPECT_EQ(0x27050001u, value);
    EXPECT_EQ(0, Firmware(kGetPartitionInfo, nullptr, 0, &value));
    EXPECT_EQ(3u, value);
    EXPECT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);

    // An image of 1002 bytes: the last packet carries two padding bytes.
    Bytes image(1002);
    // The sum adds up every image byte as stored, after the cut to 8 bits: 7, 138, 13 and so on.
    // The assignment inside the addition yields that stored byte.
    unsigned int fileSum = 0;
    for (size_t i = 0; i < image.size(); ++i)
        fileSum += image[i] = static_cast<uint8_t>((i * 131 + 7) & 0xFF);
    // 1002 % 4 is 2, so pad is 2. The outer % 4 turns 4 into 0 for a size that is already a
    // multiple of four.
    const unsigned int pad = (4 - image.size() % 4) % 4;
    // The padding counts in the announced sum, 2 * 255 = 510 here, though not in the announced
    // size.
    fileSum += 0xFF * pad;

    ASSERT_TRUE(OpenForFirmware());
    VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 50);
    EXPECT_NE(0, Firmware(kSendBinInfo, nullptr, 0, &value)) << "no announcement outside the boot loader";
    // Sent without waiting for an answer; the pause that follows gives the module time to restart
    // before the port is opened again.
    EXPECT_TRUE(VORN_Interface_RadarDevice_Protocol_SendCommand_NoCheckAck(m_hDevice, kSoftReset, nullptr, 0));
    Sleep(600);
    ASSERT_TRUE(OpenForFirmware()) << "reopening an open handle";
    EXPECT_EQ(0, Firmware(kGetRunningMode, nullptr, 0, &value));
    EXPECT_EQ(1u, value);

    // Three 4-byte words, the second being the size without padding and the third the sum with it.
    unsigned int info[3] = {1, static_cast<unsigned int>(image.size()), fileSum};
    ASSERT_EQ(0, Firmware(kSendBinInfo, info, sizeof(info), &value, 10000));
    // The low 16 bits of the answer limit the packet size. Of the 20 bytes taken off, 8 go to the
    // serial number and sum that precede the data.
    const unsigned int chunk = (value & 0xFFFF) - 20;
    // With a chunk of 0 the loop below would never advance.
    ASSERT_GT(chunk, 0u);
    unsigned int serial = 0;
    for (size_t offset = 0; offset < image.size(); ++serial) {
        size_t n = std::min<size_t>(chunk, image.size() - offset);
        // Only the packet that reaches the end of the image is padded.
        size_t p = offset + n == image.size() ? pad : 0;
        // Filled with 0xFF from the start, so the padding bytes are already in place once the
        // header and data are copied over the front.
        Bytes packet(8 + n + p, 0xFF);
        // The packet sum covers data and padding but not the 8 header bytes. With two padding
        // bytes it starts at 510.
        unsigned int sum = 0xFF * static_cast<unsigned int>(p);
        for (size_t i = 0; i < n; ++i)
            sum += packet[8 + i] = image[offset + i];
        memcpy(&packet[0], &serial, 4);
        memcpy(&packet[4], &sum, 4);
        if (serial == 1) {   // one damaged packet is refused and changes nothing
            Bytes damaged = packet;
            // Flips one bit in the second data byte and leaves the sum as it was, so the two no
            // longer agree. The intact packet then goes out with the same serial number and must
            // still be accepted.
            damaged[9] ^= 0x01;
            EXPECT_NE(0, Firmware(kSendBinData, damaged.data(), static_cast<int>(damaged.size()), &value));
            // The refusal is itself a 6-byte answer, so the value is filled in although the status
            // is not 0.
            EXPECT_EQ(0xE002u, value);
        }
        ASSERT_EQ(0, Firmware(kSendBinData, packet.data(), static_cast<int>(packet.size()), &value)) << serial;
        offset += n;
    }
    std::string reply = m_sim.Command("image");
    EXPECT_EQ("1", CSimControlClient::Field(reply, "complete")) << reply;
    EXPECT_EQ("1", CSimControlClient::Field(reply, "partition"));

    std::string path = CSimControlClient::ToWindowsPath(CSimControlClient::Field(reply, "path"));
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, f) << path;
    // The 16 spare bytes let a file that is too long show up as a difference instead of being cut
    // to the expected size. The comparison also proves that the padding was not stored.
    Bytes received(image.size() + 16);
    received.resize(fread(received.data(), 1, received.size(), f));
    fclose(f);
    EXPECT_EQ(image, received);
}

TEST_F(SerialLinkTest, FaultyAnswersEndCommandsWithFailures)
{
    ASSERT_TRUE(Connect());
    unsigned int value = 0;
    const unsigned short id = 1;

    // Each fault is set right before the command it should hit and covers one answer, so the
    // faults in this test do not mix.
    ASSERT_TRUE(m_sim.Ok("fault noanswer 1"));
    const DWORD start = GetTickCount();
    EXPECT_EQ(VORN_RADAR_STATUS_TIMEOUT, Firmware(kGetRunningMode, nullptr, 0, &value, 500));
    EXPECT_LT(GetTickCount() - start, 2000u);

    ASSERT_TRUE(m_sim.Ok("fault wronglength 1"));
    EXPECT_EQ(0xA005, Firmware(kGetRunningMode, nullptr, 0, &value)) << "a 7-byte answer reaches the callback";
    // The same fault again, this time through GetParameter, which has to reject the wrong length
    // by itself because no callback of the test sees the answer.
    ASSERT_TRUE(m_sim.Ok("fault wronglength 1"));
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &id, &value, 2000));

    ASSERT_TRUE(m_sim.Ok("fault answerbadtail 1"));
    EXPECT_EQ(VORN_RADAR_STATUS_MALFORMED, Firmware(kGetRunningMode, nullptr, 0, &value, 500));

    // Sent with no fault pending: a failed command must leave nothing behind that spoils the next
    // one.
    EXPECT_EQ(0, Firmware(kGetRunningMode, nullptr, 0, &value)) << "the link recovers after the faults";
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
}

TEST_F(SerialLinkTest, ALinkDroppedMidStreamEndsTheReadWithinItsTimeOut)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice));
    ASSERT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    ASSERT_GT(CountFrames(ReadFor(m_hDevice, 400)).abd, 0);

    ASSERT_TRUE(m_sim.Ok("fault drop 1500"));
    const DWORD start = GetTickCount();
    unsigned char buffer[256];
    int n = 0;
    // Reads that return data or nothing go on; only a negative result or the 5-second limit ends
    // the loop. The limit keeps a missed link loss from hanging the test.
    while (GetTickCount() - start < 5000 && (n = VORN_Interface_RadarDevice_ReadData(m_hDevice, buffer, sizeof(buffer), 2000, 0)) >= 0) {
    }
    EXPECT_LT(n, 0);
    // The read's own time-out of 2000 ms plus some slack.
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    // Once the loss is known, later calls must not wait again: both together stay below 200 ms
    // although the read was given 2000.
    const DWORD failed = GetTickCount();
    EXPECT_FALSE(VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 150));
    EXPECT_LT(VORN_Interface_RadarDevice_ReadData(m_hDevice, buffer, sizeof(buffer), 2000, 0), 0);
    EXPECT_LT(GetTickCount() - failed, 200u) << "calls on a lost link fail at once";

    bool back = false;
    // Tries the same handle up to 50 times with 100 ms before each try, which gives the port at
    // least 5 seconds to return.
    for (int i = 0; i < 50 && !back; ++i) {
        Sleep(100);
        back = Connect();
    }
    EXPECT_TRUE(back) << "the port comes back once the link is restored";
}

// One thread reads the stream while two others send different commands over the same handle. Their
// correct answers differ, 0x27050001 and 2, so an answer handed to the wrong thread is seen as a
// wrong value.
TEST_F(SerialLinkTest, ThreadsSharingAHandleEachGetTheirOwnAnswers)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice));
    ASSERT_TRUE(VORN_Interface_RadarDevice_StopCmdMode(m_hDevice));
    std::atomic<bool> stop(false);
    std::atomic<int> readFailures(0), frames(0);
    std::thread reader([&] {
        Bytes all;
        unsigned char buffer[256];
        while (!stop) {
            int n = VORN_Interface_RadarDevice_ReadData(m_hDevice, buffer, sizeof(buffer), 2000, 0);
            if (n < 0)
                ++readFailures;
            else
                all.insert(all.end(), buffer, buffer + n);
        }
        // Stored once at the end; the main thread reads it after join, when the count is complete.
        frames = CountFrames(all).abd;
    });
    std::atomic<int> wrong(0);
    std::thread other([&] {
        for (int i = 0; i < 25; ++i) {
            unsigned int value = 0;
            // Failures are counted here and checked by the main thread after the join.
            if (Firmware(kGetDeviceId, nullptr, 0, &value) != 0 || value != 0x27050001u)
                ++wrong;
        }
    });
    for (int i = 0; i < 25; ++i) {
        unsigned int value = 0;
        EXPECT_EQ(0, Firmware(kGetRunningMode, nullptr, 0, &value));
        EXPECT_EQ(2u, value);
    }
    other.join();
    // Leaves the reader some time with no commands running, so frames can arrive undisturbed
    // before it is stopped.
    Sleep(300);
    // The reader sees the flag only when its current ReadData returns, so the join may take a
    // moment.
    stop = true;
    reader.join();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(0, readFailures.load());
    EXPECT_GT(frames.load(), 0);
}

// SetUp creates the handle but does not open it, so these calls meet a valid handle without a
// port, and then a null one. All of them together must finish within 200 ms, although some are
// given time-outs of seconds.
TEST_F(SerialLinkTest, CallsOnAHandleThatIsNotOpenFailAtOnce)
{
    unsigned char buffer[16];
    unsigned int value = 0;
    const unsigned short id = 1;
    CBaseStringA text;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    EXPECT_FALSE(VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 150));
    EXPECT_FALSE(VORN_Interface_RadarDevice_GetVersion(m_hDevice, &text));
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &id, &value, 2000));
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_SetABDMode(m_hDevice));
    EXPECT_LT(VORN_Interface_RadarDevice_ReadData(m_hDevice, buffer, sizeof(buffer), 2000, 0), 0);
    EXPECT_NE(0, Firmware(kGetRunningMode, nullptr, 0, &value));
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(nullptr));
    EXPECT_EQ(0, VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(nullptr));
    EXPECT_LT(VORN_Interface_RadarDevice_ReadData(nullptr, buffer, sizeof(buffer), 2000, 0), 0);
    EXPECT_LT(GetTickCount() - start, 200u);
}

struct AnswerFaultCase {
    const char* name;
    std::vector<std::string> faults;   // for the first read
    bool firstSucceeds;
};

// GoogleTest finds this overload through the type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const AnswerFaultCase& c, std::ostream* os) { *os << c.name; }

class SerialAnswerFaults : public SerialLinkTest, public ::testing::WithParamInterface<AnswerFaultCase> {};

TEST_P(SerialAnswerFaults, EndOnlyTheirOwnCommandAndTheNextGetsItsAnswer)
{
    const AnswerFaultCase& c = GetParam();
    ASSERT_TRUE(Connect());
    // Several faults may be set for one answer, as in the last case, where it is both cut and
    // late.
    for (const std::string& fault : c.faults)
        ASSERT_TRUE(m_sim.Ok(fault)) << fault;
    std::vector<unsigned short> ids = AllParameterIds();
    std::vector<unsigned int> values(ids.size(), 0);
    DWORD start = GetTickCount();
    // The time-out of 300 ms is shorter than the 400 ms delay of the late cases, so their answer
    // arrives after this call has given up.
    EXPECT_EQ(c.firstSucceeds, VORN_Interface_RadarDevice_Protocol_GetParameter(
                                   m_hDevice, kGetParameters, static_cast<int>(ids.size()), ids.data(),
                                   values.data(), 300) != 0);
    EXPECT_LT(GetTickCount() - start, 1000u);
    if (c.firstSucceeds) {
        EXPECT_EQ(8u, values[1]) << "GateMax";
    }

    // The module's GateMax changes; an answer still on its way (8) must not
    // pass for the next read's.
    ASSERT_TRUE(m_sim.Ok("set 1 12"));
    // Long enough for the late answer to arrive, so its bytes are already waiting when the next
    // read starts and must be told apart from the new answer.
    Sleep(500);
    const unsigned short gateMax = 1;
    unsigned int value = 0;
    start = GetTickCount();
    EXPECT_TRUE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &gateMax, &value, 2000));
    // Well under the 2000 ms time-out: the old bytes must not hold up the right answer.
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(12u, value);
    EXPECT_TRUE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
}

// Only the junk case succeeds at once, since a whole answer follows the junk. The names become
// part of the test names, so they use letters and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, SerialAnswerFaults, ::testing::Values(
    AnswerFaultCase{"junk_and_a_false_head_before_the_answer", {"fault junk 1"}, true},
    AnswerFaultCase{"answer_cut_in_half", {"fault cutanswer 1"}, false},
    AnswerFaultCase{"answer_after_the_time_out", {"fault late 400 1"}, false},
    AnswerFaultCase{"half_an_answer_after_the_time_out", {"fault cutanswer 1", "fault late 400 1"}, false}),
    [](const ::testing::TestParamInfo<AnswerFaultCase>& info) { return std::string(info.param.name); });

TEST_F(SerialLinkTest, AnAnswerBegunBeforeTheNextReadIsNotTakenForItsAnswer)
{
    ASSERT_TRUE(Connect());
    // The first read's answer (GateMax 8): its first half after the read's
    // time-out, its rest just before the next read's answer.
    ASSERT_TRUE(m_sim.Ok("fault latehalf 400"));
    const unsigned short gateMax = 1;
    unsigned int value = 0;
    EXPECT_FALSE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &gateMax, &value, 300));
    // Wait until the first half is on the line.
    const DWORD start = GetTickCount();
    while (SimField("state", "late") != "0" && GetTickCount() - start < 5000)
        Sleep(10);
    ASSERT_EQ("0", SimField("state", "late"));
    ASSERT_TRUE(m_sim.Ok("set 1 12"));
    EXPECT_TRUE(VORN_Interface_RadarDevice_Protocol_GetParameter(m_hDevice, kGetParameters, 1, &gateMax, &value, 2000));
    EXPECT_EQ(12u, value) << "the half-received late answer was taken";
}

TEST_F(SerialLinkTest, APortLostAfterTheCommandWasWrittenEndsTheCommandAsLinkLost)
{
    ASSERT_TRUE(Connect());
    // Taken before the fault, so that the single command below accounts for the difference of one.
    const std::string before = SimField("state", "commands");
    ASSERT_TRUE(m_sim.Ok("fault dropafter 1500"));
    unsigned int value = 0;
    const DWORD start = GetTickCount();
    EXPECT_EQ(VORN_RADAR_STATUS_LINK_LOST, Firmware(kGetRunningMode, nullptr, 0, &value, 3500));
    EXPECT_LT(GetTickCount() - start, 2000u) << "the lost port ends the wait, not the time-out";
    EXPECT_FALSE(VORN_Interface_RadarDevice_IsConnected(m_hDevice));
    // Asked over the control port, which does not depend on the lost serial port. It proves that
    // the loss came after the write and not before it.
    EXPECT_EQ(std::to_string(std::stoi(before) + 1), SimField("state", "commands")) << "the command arrived";

    bool back = false;
    for (int i = 0; i < 50 && !back; ++i) {
        Sleep(100);
        back = Connect();
    }
    EXPECT_TRUE(back);
}
