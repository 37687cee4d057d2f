#include "ABDFrameScanner.h"

#include "BaseLock.h"
#include "DbgOutput.h"

#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

const char kBadTailLine[] = "Tailer TAG Invalid!\r\n";

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A data frame whose range field carries marker, so tests can tell frames apart.
Bytes DataFrame(uint16_t marker)
{
    ABDFrame frame;
    frame.Head = ABD_FRAME_HEAD;
    frame.Length = ABD_FRAME_PAYLOAD_LENGTH;
    frame.Payload.TargetState = 1;
    frame.Payload.TargetRange = marker;
    // Gives the gates different values, so marker 9 yields 900 to 915.
    for (int i = 0; i < ABD_FRAME_GATE_COUNT; ++i)
        frame.Payload.GateEnergy[i] = static_cast<uint16_t>(marker * 100 + i);
    frame.Tail = ABD_FRAME_TAIL;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&frame);
    return Bytes(p, p + sizeof frame);
}

// A frame of any payload length and tail.
Bytes RawFrame(uint16_t length, const Bytes& payload, const Bytes& tail = {0xF8, 0xF7, 0xF6, 0xF5})
{
    // The length is written as claimed and not compared with the payload, so a test can announce
    // 200 bytes and supply 20, or pass an empty tail to cut the frame off.
    Bytes out = {0xF4, 0xF3, 0xF2, 0xF1, static_cast<unsigned char>(length & 0xFF),
                 static_cast<unsigned char>(length >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

Bytes Filler(size_t n, unsigned char value = 0x55) { return Bytes(n, value); }

// Collects the frames handed over and the debug lines written meanwhile.
class ScanFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // BadTailLines compares whole lines, so the output settings are fixed before the callback
        // starts to collect.
        DbgOutputSetTag(nullptr, 0);
        DbgOutputSetTimeType(0);
        DbgOutputSetIncludePIDTID(0);
        ASSERT_TRUE(DbgOutputAddCallback(&ScanFixture::OnDebugLine, this));
    }
    void TearDown() override { DbgOutputDelCallback(&ScanFixture::OnDebugLine); }

    // Stores the level in front of the text, so that one string comparison checks both. The list
    // is guarded by m_lock, which BadTailLines also takes.
    static void OnDebugLine(void* self, UINT_PTR level, const char* text, int length)
    {
        ScanFixture* me = static_cast<ScanFixture*>(self);
        CAutoBaseLock hold(me->m_lock);
        me->m_lines.push_back(std::to_string(level) + ":" + std::string(text, static_cast<size_t>(length)));
    }
    static void OnFrame(void* self, const unsigned char* payload)
    {
        ABDFramePayload frame;
        // Copied out because the payload is valid only during the call and its fields are
        // unaligned.
        memcpy(&frame, payload, sizeof frame);
        static_cast<ScanFixture*>(self)->m_markers.push_back(frame.TargetRange);
    }

    void Feed(const Bytes& chunk)
    {
        ScanABDFrames(m_pending, chunk.data(), static_cast<int>(chunk.size()), m_stop, &ScanFixture::OnFrame, this);
    }
    Bytes Pending() const
    {
        const unsigned char* p = m_pending.GetBuffer();
        return p ? Bytes(p, p + m_pending.GetAvailSize()) : Bytes();
    }
    int BadTailLines()
    {
        CAutoBaseLock hold(m_lock);
        int n = 0;
        for (const std::string& line : m_lines) {
            // A line with another level or text fails the test here, and is still counted.
            EXPECT_EQ(line, std::string("2:") + kBadTailLine);
            ++n;
        }
        return n;
    }

    // Carries an incomplete frame from one Feed to the next; a test that starts a new stream has
    // to empty it first.
    CBaseBuffer m_pending;
    volatile int m_stop = 0;
    std::vector<int> m_markers;
    CBaseLock m_lock;
    std::vector<std::string> m_lines;
};

struct ScanCase {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<int> frames;   // markers in the order handed over
    int badTails;
    Bytes pending;             // left for the next chunk
};

} // namespace

TEST_F(ScanFixture, FindsFramesInTheStream)
{
    // A 35-byte payload holding a head at offset 1 whose own tail would lie
    // inside the following frame: the scan must not look at it.
    Bytes trapPayload = Cat({Filler(1), {0xF4, 0xF3, 0xF2, 0xF1, 35, 0}, Filler(28)});
    Bytes badTailThenFrame = Cat({RawFrame(35, trapPayload, {}), DataFrame(9)});

    Bytes longClaim = RawFrame(200, Filler(20), {});   // only 26 of 210 bytes yet
    const Bytes f2 = DataFrame(2), f4 = DataFrame(4), f8 = DataFrame(8);

    const ScanCase cases[] = {
        {"two frames in one chunk, in stream order", {Cat({DataFrame(1), DataFrame(2)})}, {1, 2}, 0, {}},
        {"garbage and broken heads before a head are skipped",
         {Cat({{0x00, 0xF4, 0xF3, 0xF4, 0xF3, 0xF2, 0x00}, Filler(13), DataFrame(3)})}, {3}, 0, {}},
        {"fewer than 10 bytes stay pending", {{0xF4, 0xF3, 0xF2, 0xF1, 35, 0, 1, 2, 3}}, {}, 0,
         {0xF4, 0xF3, 0xF2, 0xF1, 35, 0, 1, 2, 3}},
        {"bytes without a head keep only the last nine", {Filler(30)}, {}, 0, Filler(9)},
        {"a head cut at the end of a chunk is found once the rest arrives",
         {Cat({Filler(12), {0xF4, 0xF3}}), Bytes(f4.begin() + 2, f4.end())}, {4}, 0, {}},
        {"a long claimed length waits for more data", {longClaim}, {}, 0, longClaim},
        {"a long claimed length proven bad by its tail", {longClaim, Cat({Filler(184), DataFrame(5)})}, {5}, 1, {}},
        {"length 0 and other lengths with a good tail are skipped silently",
         {Cat({RawFrame(0, {}), RawFrame(3, {1, 2, 3}), DataFrame(6)})}, {6}, 0, {}},
        // The trap head is looked at now: its frame is whole and its tail,
        // inside frame 9, is wrong too.
        {"a bad tail's bytes are searched again from 4 bytes after its head", {badTailThenFrame}, {9}, 2, {}},
        {"the remainder is carried into the next call",
         {Cat({DataFrame(7), Bytes(f8.begin(), f8.begin() + 20)}), Bytes(f8.begin() + 20, f8.end())},
         {7, 8}, 0, {}},
        {"a partial frame after the last whole one is kept",
         {Cat({DataFrame(1), Bytes(f2.begin(), f2.begin() + 30)})}, {1}, 0, Bytes(f2.begin(), f2.begin() + 30)},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pending.Delete();
        m_markers.clear();
        m_lines.clear();
        for (const Bytes& chunk : c.chunks)
            Feed(chunk);
        EXPECT_EQ(m_markers, c.frames);
        EXPECT_EQ(BadTailLines(), c.badTails);
        EXPECT_EQ(Pending(), c.pending);
    }
}

namespace {

// Frame marker with its length field set to length (the tail stays where 35 puts it).
Bytes WithLength(Bytes frame, uint16_t length)
{
    frame[4] = static_cast<unsigned char>(length & 0xFF);
    frame[5] = static_cast<unsigned char>(length >> 8);
    return frame;
}

Bytes WithBadTail(Bytes frame)
{
    frame.back() ^= 0xFF;
    return frame;
}

struct DamageCase {
    const char* name;
    Bytes stream;
    std::vector<int> frames;
    int badTails;
};

} // namespace

TEST_F(ScanFixture, DamageCostsAtMostTheFrameItHits)
{
    // A false head in the noise between frames, claiming 8000 bytes.
    const Bytes falseHead = {0x00, 0xF4, 0xF3, 0xF2, 0xF1, 0x40, 0x1F, 0x55, 0x17};
    // The end of a capture file: a head claiming 1024 bytes, then the file's
    // last two frames.
    const Bytes fileEnd = Cat({DataFrame(1), WithLength(DataFrame(2), 1024), DataFrame(3), DataFrame(4)});
    const DamageCase cases[] = {
        {"length byte low, claiming less (35 -> 3)",
         Cat({DataFrame(1), WithLength(DataFrame(2), 3), DataFrame(3), DataFrame(4)}), {1, 3, 4}, 1},
        // The claimed tail lies inside frame 3, which starts inside the claim.
        {"length byte low, claiming more (35 -> 50)",
         Cat({DataFrame(1), WithLength(DataFrame(2), 50), DataFrame(3), DataFrame(4)}), {1, 3, 4}, 1},
        {"length byte high (35 -> 0xFF23)",
         Cat({DataFrame(1), WithLength(DataFrame(2), 0xFF23), DataFrame(3), DataFrame(4)}), {1, 3, 4}, 1},
        // Both claims reach past the stream: one drop up to frame 3, one line.
        {"two damaged lengths in a row",
         Cat({WithLength(DataFrame(1), 0x0123), WithLength(DataFrame(2), 0x2300), DataFrame(3)}), {3}, 1},
        {"a damaged tail", Cat({DataFrame(1), WithBadTail(DataFrame(2)), DataFrame(3)}), {1, 3}, 1},
        {"a false head in the noise between frames",
         Cat({DataFrame(1), falseHead, DataFrame(2), DataFrame(3)}), {1, 2, 3}, 1},
        {"a head claiming more than the rest of a capture file", fileEnd, {1, 3, 4}, 1},
    };
    // Whole, byte by byte, and in the chunks of a live read and of a replay.
    const size_t chunkings[] = {0, 1, 7, 45, 256};
    for (const DamageCase& c : cases) {
        for (size_t chunk : chunkings) {
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            m_pending.Delete();
            m_markers.clear();
            m_lines.clear();
            const size_t step = chunk ? chunk : c.stream.size();
            for (size_t at = 0; at < c.stream.size(); at += step)
                Feed(Bytes(c.stream.begin() + at, c.stream.begin() + std::min(at + step, c.stream.size())));
            EXPECT_EQ(m_markers, c.frames);
            EXPECT_EQ(BadTailLines(), c.badTails);
            EXPECT_EQ(Pending(), Bytes());
        }
    }
}

TEST_F(ScanFixture, OneDamagedLengthInALiveStreamLosesOneFrame)
{
    // 3000 frames, one length byte hit (35 -> 0xFF23), read in 256-byte chunks.
    Bytes stream;
    for (int i = 0; i < 3000; ++i) {
        Bytes frame = DataFrame(static_cast<uint16_t>(i));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    stream[1000 * sizeof(ABDFrame) + 5] = 0xFF;
    for (size_t at = 0; at < stream.size(); at += 256)
        Feed(Bytes(stream.begin() + at, stream.begin() + std::min(at + 256, stream.size())));
    std::vector<int> expected;
    for (int i = 0; i < 3000; ++i)
        if (i != 1000)
            expected.push_back(i);
    EXPECT_EQ(m_markers, expected);
    EXPECT_EQ(BadTailLines(), 1);
}

TEST_F(ScanFixture, AnIncompleteHeadWaitsUntilAWholeDataFrameLiesBehindIt)
{
    // A claim of 1024 bytes, then a data frame arriving byte by byte: the
    // claim holds until the frame's last byte is here, and the frame comes
    // out at once then. A data frame's own head is waited for as before.
    const Bytes claim = WithLength(DataFrame(1), 1024);
    const Bytes next = DataFrame(2);
    Feed(claim);
    for (size_t i = 0; i + 1 < next.size(); ++i) {
        Feed({next[i]});
        ASSERT_TRUE(m_markers.empty()) << "after byte " << i;
    }
    EXPECT_EQ(Pending(), Cat({claim, Bytes(next.begin(), next.end() - 1)}));
    Feed({next.back()});
    EXPECT_EQ(m_markers, (std::vector<int>{2}));
    EXPECT_EQ(BadTailLines(), 1);

    // A frame of another length behind the claim proves nothing.
    m_pending.Delete();
    m_markers.clear();
    m_lines.clear();
    const Bytes waiting = Cat({claim, RawFrame(3, {1, 2, 3}), RawFrame(40, Filler(40))});
    Feed(waiting);
    EXPECT_TRUE(m_markers.empty());
    EXPECT_EQ(BadTailLines(), 0);
    EXPECT_EQ(Pending(), waiting);
}

// Cuts the same stream at many chunk sizes and checks after every feed that the number of frames
// handed over equals the number whose last byte has arrived, neither later nor twice.
TEST_F(ScanFixture, FrameSplitOverChunksIsHandedOverOnceWhenItsLastByteArrives)
{
    // The five F4 bytes before frame 3 each look like the start of a head, so the scan must step
    // over them without losing the real one.
    const Bytes stream = Cat({Filler(3), DataFrame(1), DataFrame(2), Filler(5, 0xF4), DataFrame(3)});
    // Where each frame's last byte lies in the stream.
    const size_t ends[] = {3 + 45, 3 + 90, 3 + 90 + 5 + 45};
    // Sizes 1 to 50 are all tried, which covers cuts at every position of a 45-byte frame; larger
    // sizes go in steps of 13 to save time.
    for (size_t chunkSize = 1; chunkSize <= stream.size(); chunkSize += (chunkSize < 50 ? 1 : 13)) {
        SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
        m_pending.Delete();
        m_markers.clear();
        for (size_t at = 0; at < stream.size(); at += chunkSize) {
            size_t n = std::min(chunkSize, stream.size() - at);
            Feed(Bytes(stream.begin() + at, stream.begin() + at + n));
            size_t expected = 0;
            // With chunks of 50 the frames end at 48, 93 and 143, so 1, 2 and 3 frames are
            // expected after 50, 100 and 143 bytes.
            for (size_t end : ends)
                expected += end <= at + n ? 1 : 0;
            ASSERT_EQ(m_markers.size(), expected) << "after byte " << at + n;
        }
        EXPECT_EQ(m_markers, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Pending(), Bytes());
    }
    // The lines are not cleared between chunk sizes, so this one check covers the whole loop.
    EXPECT_EQ(BadTailLines(), 0);
}

// With the flag raised beforehand the chunk is still appended to the pending bytes, but nothing in
// it is examined.
TEST_F(ScanFixture, StopFlagLeavesEveryByteUnscanned)
{
    m_stop = 1;
    const Bytes chunk = Cat({DataFrame(1), DataFrame(2)});
    Feed(chunk);
    EXPECT_TRUE(m_markers.empty());
    EXPECT_EQ(Pending(), chunk);

    // A handler that raises the flag stops the scan right after its frame.
    m_pending.Delete();
    m_stop = 0;
    struct Stopper {
        volatile int* stop;
        int calls;
    } stopper = {&m_stop, 0};
    // The flag is read again only after the scan has moved past the delivered frame, so frame 1 is
    // consumed and frame 2 stays whole. The lambda captures nothing, as a plain function pointer
    // requires, and reaches its state through the context.
    ScanABDFrames(m_pending, chunk.data(), static_cast<int>(chunk.size()), m_stop,
                  [](void* self, const unsigned char*) {
                      Stopper* s = static_cast<Stopper*>(self);
                      ++s->calls;
                      *s->stop = 1;
                  },
                  &stopper);
    EXPECT_EQ(stopper.calls, 1);
    EXPECT_EQ(Pending(), DataFrame(2));
}

TEST_F(ScanFixture, HandlerSeesThePayloadFields)
{
    // Marker 0 gives gate i the energy i, so the untouched gates 0 and 14 show whether the patched
    // bytes hit only their own fields. The payload starts at byte 6, the range at 7 and the gates
    // at 9, which puts gate 15 at bytes 39 and 40.
    Bytes frame = DataFrame(0);
    frame[6] = 1;                       // target state
    frame[7] = 0x34; frame[8] = 0x12;   // range 0x1234 cm
    frame[9 + 2 * 15] = 0xFF;           // gate 15 energy 0xFFFF
    frame[10 + 2 * 15] = 0xFF;
    struct Seen {
        ABDFramePayload payload;
    } seen = {};
    ScanABDFrames(m_pending, frame.data(), static_cast<int>(frame.size()), m_stop,
                  [](void* self, const unsigned char* p) { memcpy(&static_cast<Seen*>(self)->payload, p, 35); },
                  &seen);
    // The payload's fields are unaligned: compare copies, never references.
    EXPECT_EQ(int{seen.payload.TargetState}, 1);
    EXPECT_EQ(int{seen.payload.TargetRange}, 0x1234);
    EXPECT_EQ(int{seen.payload.GateEnergy[0]}, 0);
    EXPECT_EQ(int{seen.payload.GateEnergy[14]}, 14);
    EXPECT_EQ(int{seen.payload.GateEnergy[15]}, 0xFFFF);
}
