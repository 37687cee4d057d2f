// The device's exchanges over an in-process link whose far end is scripted.
#include "RadarBytes.h"
#include "RadarDevice.h"
#include "RadarProtocol.h"
#include "ScriptedLink.h"
#include "VORN_DataProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace radar;
typedef std::vector<uint8_t> Bytes;
typedef std::chrono::steady_clock Clock;

namespace {

// Measured on the steady clock, so a change of the system time cannot upset the limits checked by
// the tests.
long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Starts with F4 F3 F2 F1 and not with the FD FC FB FA of a command frame, so the device has to
// hand these 13 bytes to ReadData instead of taking them for an answer.
const Bytes kStreamA = {0xF4, 0xF3, 0xF2, 0xF1, 0x03, 0x00, 0x01, 0x2C, 0x01, 0xF8, 0xF7, 0xF6, 0xF5};
const Bytes kStreamB = {0x00, 0xFD, 0x13};   // noise, including a lone head byte

// Each test gets a fresh link and a device that is not open yet. SetUp installs the well-behaved
// module; a test that wants a silent or faulty one replaces the responder before the open or after
// it, depending on which exchange is meant to fail.
class RadarDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { m_link.SetResponder(CScriptedLink::WellBehaved()); }

    bool OpenInCommandMode(int attempts = 2, int timeoutMs = 150)
    {
        CRadarDevice::OpenOptions options;
        options.nCmdAttempts = attempts;
        options.nCmdTimeoutMs = timeoutMs;
        options.bEnterCmdMode = true;
        return m_device.Open(m_link.MakeTransport(), options);
    }

    CScriptedLink m_link;     // declared first: outlives the device
    CRadarDevice m_device;
};

} // namespace

struct BufferSize {
    uint16_t announced;
    int used;   // what one frame can carry at most: 4106 bytes
};

void PrintTo(const BufferSize& s, std::ostream* os) { *os << s.announced; }

class BufferSizeTable : public RadarDeviceTest, public ::testing::WithParamInterface<BufferSize> {};

TEST_P(BufferSizeTable, ParameterCallsFitTheBufferTheModuleAnnounced)
{
    const uint16_t announced = GetParam().announced;
    const int size = GetParam().used;
    m_link.SetResponder(CScriptedLink::WellBehaved(announced));
    ASSERT_TRUE(OpenInCommandMode());
    EXPECT_EQ(size, m_device.WriteBufferSize());

    std::vector<uint16_t> ids(static_cast<size_t>(size));
    std::vector<uint32_t> values(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<uint16_t>(i);
    const int reads = (size - 12) / 4;
    EXPECT_TRUE(m_device.GetParameter(kCmdGetParameters, reads, ids.data(), values.data(), 500));
    EXPECT_EQ(static_cast<uint32_t>(ids[reads - 1] * 10), values[reads - 1]);

    const int writes = (size - 12) / 6;
    if (writes > 0) {
        EXPECT_TRUE(m_device.SetParameter(kCmdSetParameters, writes, ids.data(), values.data(), 500));
    }
    const size_t sent = m_link.ReceivedCount();
    EXPECT_FALSE(m_device.GetParameter(kCmdGetParameters, reads + 1, ids.data(), values.data(), 500));
    EXPECT_FALSE(m_device.SetParameter(kCmdSetParameters, writes + 1, ids.data(), values.data(), 500));
    EXPECT_EQ(sent, m_link.ReceivedCount()) << "an oversized chunk must not reach the wire";

    std::vector<Frame> frames = m_link.Received();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_LE(frames[1].payload.size() + kFrameOverhead, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferSizeTable,
                         ::testing::Values(BufferSize{256, 256}, BufferSize{64, 64}, BufferSize{16, 16},
                                           BufferSize{4106, 4106}, BufferSize{8192, 4106},
                                           BufferSize{65535, 4106}));

TEST_F(RadarDeviceTest, OpenFailsAfterItsAttemptsWhenTheModuleIsSilent)
{
    m_link.SetResponder([](const Frame&) { return Bytes(); });
    auto start = Clock::now();
    EXPECT_FALSE(OpenInCommandMode(2, 100));
    // Two attempts of 100 ms take about 200 ms; the rest of the limit is slack for a busy machine.
    EXPECT_LT(MsSince(start), 1500);
    EXPECT_FALSE(m_device.IsConnected());
    EXPECT_EQ(2u, m_link.ReceivedCount());
}

TEST_F(RadarDeviceTest, OpenWithoutCommandModeSendsNothing)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    EXPECT_TRUE(m_device.IsConnected());
    EXPECT_EQ(0u, m_link.ReceivedCount());
}

TEST_F(RadarDeviceTest, VersionAndSerialNumberReadAtOpenAreKept)
{
    CRadarDevice::OpenOptions options;
    options.bEnterCmdMode = options.bReadVersion = options.bReadSerialNumber = true;
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), options));
    const size_t sent = m_link.ReceivedCount();
    // One command each for command mode, version and serial number. The getters below must answer
    // from the stored texts, so the count may not grow.
    EXPECT_EQ(3u, sent);
    std::string version, serial;
    EXPECT_TRUE(m_device.GetVersion(&version));
    EXPECT_TRUE(m_device.GetSerialNumber(&serial));
    EXPECT_EQ("V1.0", version);
    EXPECT_EQ("SN42", serial);
    EXPECT_EQ(sent, m_link.ReceivedCount());
}

namespace {

struct Seen {
    Bytes answer;
    void* context = nullptr;
};

// Copies the answer so the test can compare it after SendCommand has returned. The result 0x1234
// is neither 0 nor a status the module sent, so seeing it come out of SendCommand proves that the
// handler's result is passed through.
unsigned short RecordAnswer(void* context, const unsigned char* answer, int length, void* user)
{
    Seen* seen = static_cast<Seen*>(user);
    seen->answer.assign(answer, answer + length);
    seen->context = context;
    return 0x1234;
}

} // namespace

TEST_F(RadarDeviceTest, SendCommandGivesTheCallbackExactlyTheAnswerPayload)
{
    const Bytes payload = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
    m_link.SetResponder([&](const Frame& f) { return CScriptedLink::AnswerFrame(f.word, payload); });
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    // The elements not listed are zero, so all 12 bytes are defined and can be compared with what
    // arrived at the far end.
    const uint8_t info[12] = {1, 0, 0, 0, 5};
    Seen seen;
    // Serves by its address alone: the handler must get this very pointer back as its context,
    // separate from the user data.
    int context = 0;
    EXPECT_EQ(0x1234, m_device.SendCommand(kCmdSendBinInfo, info, sizeof(info), RecordAnswer,
                                           &context, &seen, 500));
    EXPECT_EQ(payload, seen.answer);
    EXPECT_EQ(&context, seen.context);
    std::vector<Frame> frames = m_link.Received();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(kCmdSendBinInfo, frames[0].word);
    EXPECT_EQ(Bytes(info, info + sizeof(info)), frames[0].payload);
}

// One way for an exchange to go wrong: what the module replies, when the link is cut, and whether
// a handler is given. The moment of the cut matters because a command may fail before it is
// written or while its answer is awaited.
struct CommandCase {
    const char* name;
    std::function<Bytes(const Frame&)> respond;
    enum { kLinkStays, kCutBeforeTheWrite, kCutAfterTheWrite } cut;
    bool withCallback;
    uint16_t expected;
};

// Found by GoogleTest through the argument's type; a failing case is then reported by its name
// instead of a dump of its bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class SendCommandFailures : public RadarDeviceTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SendCommandFailures, EndWithANonZeroStatusWithinTheTimeOut)
{
    const CommandCase& c = GetParam();
    if (c.cut == CommandCase::kCutAfterTheWrite)
        m_link.SetResponder([&](const Frame& f) {   // the command went out, then the port vanished
            // The responder runs once the link has the command, so cutting here leaves the write
            // successful and makes the wait for the answer fail.
            m_link.Cut();
            return c.respond(f);
        });
    else
        m_link.SetResponder(c.respond);
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    // Cut after the open, which has to succeed for the command itself to be the call that meets
    // the dead link.
    if (c.cut == CommandCase::kCutBeforeTheWrite)
        m_link.Cut();
    Seen seen;
    auto start = Clock::now();
    uint16_t status = m_device.SendCommand(kCmdGetRunningMode, nullptr, 0,
                                           c.withCallback ? RecordAnswer : nullptr, nullptr, &seen, 200);
    EXPECT_EQ(c.expected, status);
    // The time-out of 200 ms plus a second of slack.
    EXPECT_LT(MsSince(start), 1200);
    EXPECT_TRUE(seen.answer.empty()) << "the callback must not see a failed exchange";
    // A time-out or a malformed answer leaves the device connected; of these cases, those that cut
    // the link are the ones that end the connection.
    EXPECT_EQ(c.cut == CommandCase::kLinkStays, m_device.IsConnected());
    if (c.cut == CommandCase::kCutAfterTheWrite) {
        EXPECT_EQ(1u, m_link.ReceivedCount()) << "the command was written";
    }
}

// An answer to another command is passed over, so that case ends as a time-out, while a frame with
// a broken tail is reported as malformed. Without a handler the status comes from the first two
// payload bytes, low byte first: {5, 0} gives 5, and an empty payload has no status to give.
INSTANTIATE_TEST_SUITE_P(Cases, SendCommandFailures, ::testing::Values(
    CommandCase{"no_answer", [](const Frame&) { return Bytes(); }, CommandCase::kLinkStays, true, VORN_RADAR_STATUS_TIMEOUT},
    CommandCase{"answer_to_another_command",
                [](const Frame&) { return CScriptedLink::AnswerFrame(kCmdGetDeviceId, {0, 0, 1, 0, 0, 0}); },
                CommandCase::kLinkStays, true, VORN_RADAR_STATUS_TIMEOUT},
    CommandCase{"bad_tail", [](const Frame& f) {
                    Bytes b = CScriptedLink::AnswerFrame(f.word, {0, 0, 1, 0, 0, 0});
                    b.back() = 0x00;
                    return b; }, CommandCase::kLinkStays, true, VORN_RADAR_STATUS_MALFORMED},
    CommandCase{"link_cut", [](const Frame&) { return Bytes(); }, CommandCase::kCutBeforeTheWrite, true,
                VORN_RADAR_STATUS_LINK_LOST},
    CommandCase{"link_lost_after_the_write", [](const Frame&) { return Bytes(); },
                CommandCase::kCutAfterTheWrite, true, VORN_RADAR_STATUS_LINK_LOST},
    CommandCase{"no_callback_takes_the_status", [](const Frame& f) {
                    return CScriptedLink::AnswerFrame(f.word, {5, 0}); }, CommandCase::kLinkStays, false, 5},
    CommandCase{"no_callback_and_no_status", [](const Frame& f) {
                    return CScriptedLink::AnswerFrame(f.word, {}); }, CommandCase::kLinkStays, false,
                VORN_RADAR_STATUS_MALFORMED}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

struct ReadAnswerCase {
    const char* name;
    Bytes answer;
};

class GetParameterAnswers : public RadarDeviceTest, public ::testing::WithParamInterface<ReadAnswerCase> {};

// Two values need 2 status bytes and 2 * 4 value bytes, 10 in all. The cases bring 6, 9, 11, 10
// with status 5, and 0 bytes; each must fail as a whole, without storing the first value that did
// arrive.
TEST_P(GetParameterAnswers, SucceedOnlyWhenEveryValueArrived)
{
    const Bytes answer = GetParam().answer;
    ASSERT_TRUE(OpenInCommandMode());
    // Replaced after the open, so the handshake still gets a proper answer and the read is the
    // first call to meet the bad one.
    m_link.SetResponder([&](const Frame& f) { return CScriptedLink::AnswerFrame(f.word, answer); });
    const uint16_t ids[2] = {0x0001, 0x0010};
    // A value that no case's answer contains, so a partial store would show.
    uint32_t values[2] = {77, 77};
    EXPECT_FALSE(m_device.GetParameter(kCmdGetParameters, 2, ids, values, 200));
    EXPECT_EQ(77u, values[0]);
    EXPECT_EQ(77u, values[1]);
    EXPECT_TRUE(m_device.IsConnected()) << "a bad answer is no lost link";
}

INSTANTIATE_TEST_SUITE_P(Cases, GetParameterAnswers, ::testing::Values(
    ReadAnswerCase{"one_value_short", {0, 0, 8, 0, 0, 0}},
    ReadAnswerCase{"one_byte_short", {0, 0, 8, 0, 0, 0, 1, 0, 0}},
    ReadAnswerCase{"one_byte_long", {0, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0}},
    ReadAnswerCase{"failure_status", {5, 0, 8, 0, 0, 0, 1, 0, 0, 0}},
    ReadAnswerCase{"empty", {}}),
    [](const ::testing::TestParamInfo<ReadAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(RadarDeviceTest, StreamBytesMetDuringAnExchangeReachReadDataUnchanged)
{
    ASSERT_TRUE(OpenInCommandMode());
    // Queued before the command is written, so the device meets these bytes while it looks for old
    // answers to drop. It must keep them, ahead of what the exchange itself brings.
    m_link.Push(kStreamA);
    auto wellBehaved = CScriptedLink::WellBehaved();
    // Puts stream bytes on both sides of the answer in a single reply. The answer has to be cut
    // out and the rest joined in the order of arrival.
    m_link.SetResponder([&](const Frame& f) {
        Bytes out = kStreamB;
        Bytes answer = wellBehaved(f);
        out.insert(out.end(), answer.begin(), answer.end());
        out.insert(out.end(), kStreamA.begin(), kStreamA.end());
        return out;
    });
    const uint16_t id = 1;
    const uint32_t value = 5;
    ASSERT_TRUE(m_device.SetParameter(kCmdSetParameters, 1, &id, &value, 500));

    Bytes expected = kStreamA;
    expected.insert(expected.end(), kStreamB.begin(), kStreamB.end());
    expected.insert(expected.end(), kStreamA.begin(), kStreamA.end());
    Bytes got;
    uint8_t buffer[7];   // smaller than the backlog: it takes several reads
    // The expected 13 + 3 + 13 = 29 bytes need at least five reads of 7. The cap of 20 rounds
    // makes a lost byte end in a failed comparison instead of an endless loop.
    for (int i = 0; i < 20 && got.size() < expected.size(); ++i) {
        int n = m_device.ReadData(buffer, sizeof(buffer), 100);
        ASSERT_GE(n, 0);
        got.insert(got.end(), buffer, buffer + n);
    }
    EXPECT_EQ(expected, got);
}

TEST_F(RadarDeviceTest, ReadDataReturnsOnTheFirstBytesAndZeroOnTimeOut)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    uint8_t buffer[256];
    auto start = Clock::now();
    EXPECT_EQ(0, m_device.ReadData(buffer, sizeof(buffer), 150));
    // The limit is 10 ms below the time-out because the clocks involved may tick at different
    // steps.
    EXPECT_GE(MsSince(start), 140);

    std::thread module([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_link.Push(kStreamB);
    });
    start = Clock::now();
    int n = m_device.ReadData(buffer, sizeof(buffer), 5000);
    long long took = MsSince(start);
    // The time is taken before the join, so it covers ReadData alone; the join comes before the
    // checks so that the thread has ended whatever they find.
    module.join();
    EXPECT_EQ(static_cast<int>(kStreamB.size()), n);
    EXPECT_EQ(kStreamB, Bytes(buffer, buffer + 3));
    EXPECT_LT(took, 2500) << "ReadData waited for a full buffer instead of returning the bytes";
}

TEST_F(RadarDeviceTest, ALostLinkEndsReadsAndEveryLaterCallFails)
{
    ASSERT_TRUE(OpenInCommandMode());
    std::thread unplug([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_link.Cut();
    });
    uint8_t buffer[64];
    auto start = Clock::now();
    // The cut comes after about 100 ms, far from the 2000 ms time-out. A negative result tells a
    // lost link from the 0 of a quiet one.
    int n = m_device.ReadData(buffer, sizeof(buffer), 2000);
    unplug.join();
    EXPECT_LT(n, 0);
    EXPECT_LT(MsSince(start), 1500);
    EXPECT_FALSE(m_device.IsConnected());
    const uint16_t id = 1;
    uint32_t value = 0;
    // The loss must last: later calls find the device disconnected and fail, although the handle
    // was never closed.
    EXPECT_FALSE(m_device.GetParameter(kCmdGetParameters, 1, &id, &value, 2000));
    EXPECT_FALSE(m_device.StartCmdMode(2, 150));
}

TEST_F(RadarDeviceTest, CallsOnAClosedHandleFailAtOnceWithoutTouchingTheLink)
{
    ASSERT_TRUE(OpenInCommandMode());
    m_device.Close();
    const size_t sent = m_link.ReceivedCount();
    const uint16_t id = 1;
    uint32_t value = 0;
    uint8_t buffer[16];
    std::string text;
    auto start = Clock::now();
    EXPECT_FALSE(m_device.IsConnected());
    EXPECT_FALSE(m_device.StartCmdMode(2, 150));
    EXPECT_FALSE(m_device.StopCmdMode());
    EXPECT_FALSE(m_device.GetVersion(&text));
    EXPECT_FALSE(m_device.GetSerialNumber(&text));
    EXPECT_FALSE(m_device.GetParameter(kCmdGetParameters, 1, &id, &value, 2000));
    EXPECT_FALSE(m_device.SetParameter(kCmdSetParameters, 1, &id, &value, 2000));
    EXPECT_FALSE(m_device.SetReportMode(kReportModeAbd));
    EXPECT_LT(m_device.ReadData(buffer, sizeof(buffer), 2000), 0);
    EXPECT_NE(0, m_device.SendCommand(kCmdGetRunningMode, nullptr, 0, nullptr, nullptr, nullptr, 3500));
    EXPECT_FALSE(m_device.SendWithoutAnswer(kCmdSoftReset, nullptr, 0));
    // The time-outs passed above add up to several seconds, so staying below 500 ms shows that
    // none of the calls waited for an answer.
    EXPECT_LT(MsSince(start), 500);
    EXPECT_EQ(sent, m_link.ReceivedCount());
}

// Besides the reader and the writer the test's own thread reads parameters, so three callers
// compete for the link. An answer given to the wrong caller would fail that caller's decoding or
// its value check.
TEST_F(RadarDeviceTest, TwoThreadsNeverShareTheLinkAndEachGetsItsOwnAnswers)
{
    ASSERT_TRUE(OpenInCommandMode());
    std::atomic<bool> stop(false);
    std::atomic<int> failures(0);
    std::thread reader([&] {
        uint8_t buffer[256];
        // A result of 0 is fine here, as the others may hold the link for the whole 30 ms; a
        // negative one counts as a failure.
        while (!stop)
            if (m_device.ReadData(buffer, sizeof(buffer), 30) < 0)
                ++failures;
    });
    std::thread writer([&] {
        const uint16_t ids[3] = {1, 2, 3};
        const uint32_t values[3] = {4, 5, 6};
        for (int i = 0; i < 40; ++i)
            if (!m_device.SetParameter(kCmdSetParameters, 3, ids, values, 500))
                ++failures;
    });
    const uint16_t ids[2] = {0x0010, 0x0020};
    for (int i = 0; i < 40; ++i) {
        // Cleared in each round, so a value left from the round before cannot pass the check for
        // 0x20 * 10 = 320.
        uint32_t values[2] = {};
        EXPECT_TRUE(m_device.GetParameter(kCmdGetParameters, 2, ids, values, 500));
        EXPECT_EQ(0x20u * 10, values[1]);
    }
    writer.join();
    // Set after the writer has finished and the loop above is done, so the reader competes with
    // both for their whole run.
    stop = true;
    reader.join();
    EXPECT_EQ(0, failures.load());
    EXPECT_FALSE(m_link.SawOverlap());
}

TEST_F(RadarDeviceTest, CloseFromAnotherThreadEndsALongExchange)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    m_link.SetResponder([](const Frame&) { return Bytes(); });
    uint16_t status = 0;
    auto start = Clock::now();
    std::thread worker([&] {
        status = m_device.SendCommand(kCmdSendBinInfo, nullptr, 0, nullptr, nullptr, nullptr, 10000);
    });
    // Gives the worker time to get into its 10-second exchange. A slower worker would meet a
    // closed handle and also get a non-zero status, so the test does not fail by chance.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m_device.Close();
    worker.join();
    // The worker writes status, so it may be read here only because the join came first.
    EXPECT_NE(0, status);
    EXPECT_LT(MsSince(start), 2000);
}

TEST_F(RadarDeviceTest, ReadDataGivesUpWaitingForAnotherThreadsExchangeAtItsDeadline)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    m_link.SetResponder([](const Frame&) { return Bytes(); });
    std::thread firmware([&] {
        m_device.SendCommand(kCmdSendBinInfo, nullptr, 0, nullptr, nullptr, nullptr, 2000);
    });
    // Once the command has arrived, the other thread is inside its exchange and holds the lock, so
    // ReadData below really has to wait for it.
    while (m_link.ReceivedCount() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    uint8_t buffer[64];
    auto start = Clock::now();
    // Giving up on the lock counts as a time-out, 0, and not as an error: the link is still good.
    EXPECT_EQ(0, m_device.ReadData(buffer, sizeof(buffer), 200));
    long long took = MsSince(start);
    // Joined after the time was taken; otherwise the measurement would include the rest of the
    // 2-second exchange.
    firmware.join();
    EXPECT_GE(took, 150);
    EXPECT_LT(took, 1000) << "ReadData waited for the whole exchange of another thread";
    EXPECT_TRUE(m_device.IsConnected());
}

TEST_F(RadarDeviceTest, AnAnswerBegunBeforeTheCommandWasWrittenIsNotItsAnswer)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    auto runningMode = [](uint8_t mode) {
        return CScriptedLink::AnswerFrame(kCmdGetRunningMode, {0, 0, mode, 0, 0, 0});
    };
    m_link.SetResponder([](const Frame&) { return Bytes(); });
    EXPECT_EQ(VORN_RADAR_STATUS_TIMEOUT,
              m_device.SendCommand(kCmdGetRunningMode, nullptr, 0, nullptr, nullptr, nullptr, 100));

    // The late answer (App0) is half here when the next command goes out;
    // its rest comes just before that command's own answer (boot loader).
    const Bytes late = runningMode(2);
    const size_t half = late.size() / 2;
    m_link.Push(Bytes(late.begin(), late.begin() + half));
    m_link.SetResponder([&](const Frame&) {
        Bytes out(late.begin() + half, late.end());
        Bytes own = runningMode(1);
        out.insert(out.end(), own.begin(), own.end());
        return out;
    });
    Seen seen;
    EXPECT_EQ(0x1234, m_device.SendCommand(kCmdGetRunningMode, nullptr, 0, RecordAnswer, nullptr, &seen, 500));
    EXPECT_EQ((Bytes{0, 0, 1, 0, 0, 0}), seen.answer) << "the late answer was taken for this command's";
}

TEST_F(RadarDeviceTest, AnAnswerArrivingAfterItsTimeOutIsNotTakenForTheNextCommands)
{
    ASSERT_TRUE(m_device.Open(m_link.MakeTransport(), CRadarDevice::OpenOptions()));
    auto runningMode = [](uint8_t mode) {
        return CScriptedLink::AnswerFrame(kCmdGetRunningMode, {0, 0, mode, 0, 0, 0});
    };
    m_link.SetResponder([](const Frame&) { return Bytes(); });
    EXPECT_EQ(VORN_RADAR_STATUS_TIMEOUT,
              m_device.SendCommand(kCmdGetRunningMode, nullptr, 0, nullptr, nullptr, nullptr, 100));

    // The late answer (App0) arrives between stream bytes; the module has
    // since restarted into its boot loader.
    Bytes late = kStreamA;
    Bytes lateAnswer = runningMode(2);
    late.insert(late.end(), lateAnswer.begin(), lateAnswer.end());
    late.insert(late.end(), kStreamB.begin(), kStreamB.end());
    // Pushed while no exchange is running, so the old answer is already queued when the next
    // command starts. Both answers carry the same command word, so the word cannot tell them
    // apart; arriving before the write is what marks the old one.
    m_link.Push(late);
    m_link.SetResponder([&](const Frame&) { return runningMode(1); });
    Seen seen;
    EXPECT_EQ(0x1234, m_device.SendCommand(kCmdGetRunningMode, nullptr, 0, RecordAnswer, nullptr, &seen, 500));
    // The late answer says 2 and the new one 1, so the third byte shows which of them was used.
    EXPECT_EQ((Bytes{0, 0, 1, 0, 0, 0}), seen.answer) << "the late answer was taken for this command's";

    Bytes expected = kStreamA;
    expected.insert(expected.end(), kStreamB.begin(), kStreamB.end());
    uint8_t buffer[64];
    // All 13 + 3 = 16 stream bytes must come in one read, with the dropped answer leaving no trace
    // between them.
    int n = m_device.ReadData(buffer, sizeof(buffer), 100);
    ASSERT_GT(n, 0);
    EXPECT_EQ(expected, Bytes(buffer, buffer + n)) << "stream bytes around the late answer are kept";
}
