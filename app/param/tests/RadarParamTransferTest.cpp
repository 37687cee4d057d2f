// The parameter transfer through a real COM port onto the simulated module.
#include "RadarParamTransfer.h"
#include "SimControlClient.h"
#include "VORN_Common.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Filled by CollectLog and emptied in SetUp, so each test begins with no lines.
std::vector<std::string> g_logLines;

void CollectLog(void*, UINT_PTR, const char* text, int length)
{
    // Builds the string from the given length and does not depend on a terminator.
    g_logLines.emplace_back(text, static_cast<size_t>(length));
}

class RadarParamTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        m_hDevice = VORN_Interface_RadarDevice_Serial_Create();
        g_logLines.clear();
        DbgOutputSetTimeType(0);
        DbgOutputAddCallback(CollectLog, nullptr);
    }
    void TearDown() override
    {
        DbgOutputDelCallback(CollectLog);
        VORN_Interface_RadarDevice_Serial_Destroy(m_hDevice);
    }
    // Opens the port in command mode, the module announcing bufferSize; the
    // library uses at most what one frame carries (4106 bytes).
    void Open(int bufferSize)
    {
        ASSERT_TRUE(m_sim.Ok("config buffersize " + std::to_string(bufferSize)));
        ASSERT_TRUE(VORN_Interface_RadarDevice_Serial_OpenByPortNum(
            m_hDevice, CSimControlClient::ComPortFromEnvironment(), 115200, 2, 1, 1, 1, 150));
        ASSERT_EQ(VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(m_hDevice),
                  bufferSize < 4106 ? bufferSize : 4106);
    }
    int Commands() { return atoi(CSimControlClient::Field(m_sim.Command("state"), "commands").c_str()); }
    unsigned long SimParam(int id) { return strtoul(m_sim.Command("get " + std::to_string(id)).substr(3).c_str(), nullptr, 10); }

    CSimControlClient m_sim;
    VORN_RADAR_HANDLE m_hDevice = nullptr;
};

tagRadarParam Filled()
{
    tagRadarParam p;
    InitRadarParam(&p);
    // The values below differ from both the defaults and one another, so a field that is skipped
    // or swapped shows up in the comparison.
    p.Param0000 = 3;   // the module starts with 1
    p.GateMax = 11;
    p.TakeEffectFrameCount = 4;
    p.LoseEffectFrameCount = 9;
    p.ObjectDisappearDelayTime = 120;
    for (int g = 0; g < RADAR_GATE_COUNT; ++g) {
        p.TriggerGateThreshold[g] = 20.0 + g;   // raw 100, 126, 158, ...
        // Ten below the trigger of the same gate, so the two threshold arrays cannot be mistaken
        // for each other.
        p.HoldGateThreshold[g] = 10.0 + g;
    }
    return p;
}

// What a record reads back as after a write: thresholds pass through the
// module's raw values.
tagRadarParam AfterRoundTrip(const tagRadarParam& sent, uint32_t dataType)
{
    tagRadarParam p = sent;
    // Not transferred, so the expected value is whatever the receiving record held before the
    // read.
    p.DataType = dataType;
    for (int g = 0; g < RADAR_GATE_COUNT; ++g) {
        // Uses the same conversions as the transfer, which makes the expected double identical to
        // the bit, as the memcmp comparison requires.
        p.TriggerGateThreshold[g] = ThresholdRawToDb(ThresholdDbToRaw(sent.TriggerGateThreshold[g]));
        p.HoldGateThreshold[g] = ThresholdRawToDb(ThresholdDbToRaw(sent.HoldGateThreshold[g]));
    }
    return p;
}

} // namespace

// Whole records compare byte for byte: the record has no padding.
static_assert(sizeof(tagRadarParam) == 6 * sizeof(uint32_t) + 2 * RADAR_GATE_COUNT * sizeof(double),
              "tagRadarParam gained a field or padding");
// Exact comparison of bits, without tolerance: even 0.0 and -0.0 would count as different.
static bool operator==(const tagRadarParam& a, const tagRadarParam& b) { return memcmp(&a, &b, sizeof(a)) == 0; }
// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison of
// records fails, instead of raw bytes.
static void PrintTo(const tagRadarParam& p, std::ostream* os)
{
    *os << "{" << p.DataType << ", " << p.Param0000 << ", " << p.GateMax << ", " << p.TakeEffectFrameCount << ", "
        << p.LoseEffectFrameCount << ", " << p.ObjectDisappearDelayTime << ", trigger";
    for (double v : p.TriggerGateThreshold)
        *os << " " << v;
    *os << ", hold";
    for (double v : p.HoldGateThreshold)
        *os << " " << v;
    *os << "}";
}

TEST(RadarParamChunks, SizesFromTheWriteBuffer)
{
    struct Case { int size, read, write; };
    // 18 is the smallest size that holds one pair (12 + 6) and 16 the smallest that holds one id
    // (12 + 4). At 0 the division gives a negative count, which becomes 0.
    const Case cases[] = {{256, 61, 40}, {64, 13, 8}, {18, 1, 1}, {17, 1, 0}, {16, 1, 0}, {15, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RadarParamReadChunkSize(c.size), c.read) << c.size;
        EXPECT_EQ(RadarParamWriteChunkSize(c.size), c.write) << c.size;
    }
}

TEST_F(RadarParamTransferTest, NotConnectedSendsNothing)
{
    tagRadarParam p = Filled();
    EXPECT_EQ(ReadSetting_RadarOperatorConfig(m_hDevice, &p), RADAR_TRANSFER_NOT_CONNECTED);
    EXPECT_EQ(WriteSetting_RadarOperatorConfig(m_hDevice, &p), RADAR_TRANSFER_NOT_CONNECTED);
    // The connection check returns before the log call, so even the failure line is absent.
    EXPECT_TRUE(g_logLines.empty());
    EXPECT_EQ(p.GateMax, 11u);
}

TEST_F(RadarParamTransferTest, WritesAndReadsBackInChunksOfTheBufferSize)
{
    // size → calls of one read and of one write of all 37 parameters
    struct Case { int size, readCalls, writeCalls; };
    const Case cases[] = {{256, 1, 1}, {64, 3, 5}, {18, 37, 37}, {8192, 1, 1}, {65535, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(m_sim.Ok("reset"));
        Open(c.size);
        tagRadarParam sent = Filled();
        int before = Commands();
        ASSERT_EQ(WriteSetting_RadarOperatorConfig(m_hDevice, &sent), RADAR_TRANSFER_OK);
        EXPECT_EQ(Commands() - before, c.writeCalls);
        EXPECT_EQ(SimParam(0x0001), 11u);
        EXPECT_EQ(SimParam(0x0004), 120u);
        EXPECT_EQ(SimParam(0x0010), 100u);    // 20 dB
        EXPECT_EQ(SimParam(0x002F), 316u);    // 25 dB
        tagRadarParam read;
        InitRadarParam(&read);
        read.DataType = 77;
        before = Commands();
        ASSERT_EQ(ReadSetting_RadarOperatorConfig(m_hDevice, &read), RADAR_TRANSFER_OK);
        EXPECT_EQ(Commands() - before, c.readCalls);
        EXPECT_EQ(read, AfterRoundTrip(sent, 77)) << "every field read back; DataType never sent, never read";
        for (int g = 0; g < RADAR_GATE_COUNT; ++g) {
            EXPECT_NEAR(read.TriggerGateThreshold[g], 20.0 + g, 0.05);
            EXPECT_NEAR(read.HoldGateThreshold[g], 10.0 + g, 0.2);
        }
        VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    }
    EXPECT_EQ(g_logLines.size(), 10u);
    EXPECT_EQ(g_logLines.front(), "WriteSetting_RadarOperatorConfig, result: Success\r\n");
    EXPECT_EQ(g_logLines.back(), "ReadSetting_RadarOperatorConfig, result: Success\r\n");
}

TEST_F(RadarParamTransferTest, BuffersTooSmallForAChunkFailWithoutSending)
{
    struct Case { int size; int readResult; int writeResult; };
    // 17 bytes leave 5 after the 12 set aside, enough for an id of 4 but not for a pair of 6. 14
    // bytes leave 2, enough for neither.
    const Case cases[] = {{17, RADAR_TRANSFER_OK, RADAR_TRANSFER_FAILED}, {14, RADAR_TRANSFER_FAILED, RADAR_TRANSFER_FAILED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(m_sim.Ok("reset"));
        Open(c.size);
        // Emptied in each round, so that the count below covers just this write.
        g_logLines.clear();
        tagRadarParam p = Filled();
        int before = Commands();
        EXPECT_EQ(WriteSetting_RadarOperatorConfig(m_hDevice, &p), c.writeResult);
        EXPECT_EQ(Commands(), before) << "nothing sent";
        ASSERT_EQ(g_logLines.size(), 1u);
        EXPECT_EQ(g_logLines[0], "WriteSetting_RadarOperatorConfig, result: Failed\r\n");
        EXPECT_EQ(ReadSetting_RadarOperatorConfig(m_hDevice, &p), c.readResult);
        if (c.readResult == RADAR_TRANSFER_FAILED) {
            EXPECT_EQ(g_logLines.back(), "ReadSetting_RadarOperatorConfig, result: Failed.\r\n");
        }
        VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    }
}

TEST_F(RadarParamTransferTest, FailedThirdWriteChunkLeavesTheFirstTwoWritten)
{
    // Writes go out 8 pairs at a time: indices 0..7, 8..15, 16..23 and so on.
    Open(64);
    ASSERT_TRUE(m_sim.Ok("fault refuse 7 1 2"));   // the third CMD_SET_PARAMETERS fails
    // Hold gate 0 is index 21 and so belongs to the third chunk, the one refused.
    unsigned long untouchedHold = SimParam(0x0020);
    tagRadarParam p = Filled();
    int before = Commands();
    EXPECT_EQ(WriteSetting_RadarOperatorConfig(m_hDevice, &p), RADAR_TRANSFER_FAILED);
    // The refused command counts as well: two accepted and one refused make 3.
    EXPECT_EQ(Commands() - before, 3) << "nothing is sent after the failed chunk";
    EXPECT_EQ(SimParam(0x0001), 11u) << "first chunk written";
    EXPECT_EQ(SimParam(0x0012), 158u) << "second chunk (indices 8..15) written";
    EXPECT_EQ(SimParam(0x0020), untouchedHold) << "later chunks not written";
    ASSERT_EQ(g_logLines.size(), 1u);
    EXPECT_EQ(g_logLines[0], "WriteSetting_RadarOperatorConfig, result: Failed\r\n");
}

TEST_F(RadarParamTransferTest, FailedReadChunkLeavesTheRecordUnchanged)
{
    Open(64);
    // Chunks of 13 ids mean 26 values have already arrived when the third read is refused, yet
    // none may reach the record.
    ASSERT_TRUE(m_sim.Ok("fault refuse 8 1 2"));   // the last of three reads fails
    tagRadarParam p = Filled();
    tagRadarParam before = p;
    EXPECT_EQ(ReadSetting_RadarOperatorConfig(m_hDevice, &p), RADAR_TRANSFER_FAILED);
    EXPECT_EQ(memcmp(&p, &before, sizeof(p)), 0);
    ASSERT_EQ(g_logLines.size(), 1u);
    EXPECT_EQ(g_logLines[0], "ReadSetting_RadarOperatorConfig, result: Failed.\r\n");
}
