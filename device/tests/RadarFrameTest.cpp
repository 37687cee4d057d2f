// Framing and payload codecs of the serial protocol.
#include "RadarBytes.h"
#include "RadarFrame.h"
#include "RadarPayload.h"
#include "RadarProtocol.h"

#include <gtest/gtest.h>

using namespace radar;
typedef std::vector<uint8_t> Bytes;

namespace {

// Joins byte strings so that the tables below can build their input from named pieces.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The length 4 counts the word and the payload, 2 bytes each, but not the tail. The word bytes 08
// 01 are 0x0108 low byte first: the read command 0x0008 with the answer flag 0x0100.
const Bytes kReadAnswer = {0xFD, 0xFC, 0xFB, 0xFA, 0x04, 0x00, 0x08, 0x01, 0x00, 0x00,
                           0x04, 0x03, 0x02, 0x01};

} // namespace

TEST(RadarFrame, BuildsHeadLengthWordPayloadTail)
{
    const uint8_t ids[] = {0x01, 0x00, 0x10, 0x00};
    Bytes frame = BuildFrame(kCmdGetParameters, ids, sizeof(ids));
    // The length is 6: 2 bytes for the word and 4 for the ids. With head, length field and tail
    // that makes 16 bytes, the payload plus the overhead of 12.
    Bytes expected = {0xFD, 0xFC, 0xFB, 0xFA, 0x06, 0x00, 0x08, 0x00, 0x01, 0x00, 0x10, 0x00,
                      0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(expected, frame);
    EXPECT_EQ(kFrameOverhead, BuildFrame(kCmdLeaveCommandMode, nullptr, 0).size());
}

struct ReaderCase {
    const char* name;
    std::vector<Bytes> chunks;                        // appended one after another
    std::vector<FrameReader::Result> results;         // Next() after each chunk, until NeedMore
    std::vector<Bytes> payloads;                      // of the frames found, in order
    Bytes other;                                      // bytes handed back as not framed
    size_t held;                                      // bytes still held at the end
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class FrameReaderTable : public ::testing::TestWithParam<ReaderCase> {};

// Feeds the chunks as separate reads would deliver them and drains the reader after each. Frames
// found, bytes passed on and bytes still held are all compared, so a byte lost or delivered twice
// shows up.
TEST_P(FrameReaderTable, FindsFramesAndPassesTheRestOn)
{
    const ReaderCase& c = GetParam();
    FrameReader reader;
    std::vector<FrameReader::Result> results;
    std::vector<Bytes> payloads;
    Bytes other;
    Frame frame;
    for (const Bytes& chunk : c.chunks) {
        reader.Append(chunk.data(), chunk.size());
        // Next is called until it needs more input. The cap keeps a reader that makes no progress
        // from hanging the test.
        for (int guard = 0; guard < 64; ++guard) {
            FrameReader::Result r = reader.Next(frame, &other);
            if (r == FrameReader::Result::NeedMore)
                break;
            results.push_back(r);
            if (r == FrameReader::Result::Found)
                payloads.push_back(frame.payload);
        }
    }
    EXPECT_EQ(c.results, results);
    EXPECT_EQ(c.payloads, payloads);
    EXPECT_EQ(c.other, other);
    EXPECT_EQ(c.held, reader.Held());
}

using R = FrameReader::Result;
const Bytes kHead = {0xFD, 0xFC, 0xFB, 0xFA};
const Bytes kTail = {0x04, 0x03, 0x02, 0x01};
// A data frame with a head of its own; the reader has to pass it on whole, since it looks for
// command frames alone.
const Bytes kAbd = Cat({{0xF4, 0xF3, 0xF2, 0xF1, 0x03, 0x00, 0x01, 0x2C, 0x01}, {0xF8, 0xF7, 0xF6, 0xF5}});
// Noise, then a head claiming 256 bytes that never come.
const Bytes kJunk = {0x00, 0x55};
// The claimed length is acceptable, so the reader cannot reject this head at once and waits for a
// frame of 4 + 2 + 256 + 4 = 266 bytes. A complete answer behind it must be found all the same.
const Bytes kFalseHead = {0xFD, 0xFC, 0xFB, 0xFA, 0x00, 0x01, 0xA5};
// The first half of a read answer of 37 values (claims 0xA2 bytes) whose
// exchange timed out before the rest came.
const Bytes kStaleHalf = Cat({kHead, {0xA2, 0x00, 0x08, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}});

// Frames are removed and the bytes around them passed on. A bad tail, a length of 1 (too short for
// the word) or of 0x1001 = 4097 gives Malformed, the last without waiting for the payload. An
// unfinished frame is held, as the rest may follow: 0x11 FD FC passes on 0x11 and keeps 2 bytes.
// When a complete frame turns up behind an unfinished one, the earlier bytes are given up as
// unframed; with half a frame behind it both stay, 7 + 9 = 16 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, FrameReaderTable, ::testing::Values(
    ReaderCase{"whole", {kReadAnswer}, {R::Found}, {{0x00, 0x00}}, {}, 0},
    ReaderCase{"split_in_three", {Bytes(kReadAnswer.begin(), kReadAnswer.begin() + 3),
                                  Bytes(kReadAnswer.begin() + 3, kReadAnswer.begin() + 11),
                                  Bytes(kReadAnswer.begin() + 11, kReadAnswer.end())},
               {R::Found}, {{0x00, 0x00}}, {}, 0},
    ReaderCase{"stream_bytes_around", {Cat({kAbd, kReadAnswer, {0x55}})},
               {R::Found}, {{0x00, 0x00}}, Cat({kAbd, {0x55}}), 0},
    ReaderCase{"two_in_one_chunk", {Cat({kReadAnswer, kReadAnswer})},
               {R::Found, R::Found}, {{0x00, 0x00}, {0x00, 0x00}}, {}, 0},
    ReaderCase{"incomplete_waits", {Bytes(kReadAnswer.begin(), kReadAnswer.end() - 1)},
               {}, {}, {}, kReadAnswer.size() - 1},
    ReaderCase{"partial_head_kept", {{0x11, 0xFD, 0xFC}}, {}, {}, {0x11}, 2},
    ReaderCase{"bad_tail_skips_one_byte_and_goes_on",
               {Cat({kHead, {0x02, 0x00, 0x08, 0x01}, {0x04, 0x03, 0x02, 0x00}, kReadAnswer})},
               {R::Malformed, R::Found}, {{0x00, 0x00}},
               Cat({kHead, {0x02, 0x00, 0x08, 0x01}, {0x04, 0x03, 0x02, 0x00}}), 0},
    ReaderCase{"length_below_word", {Cat({kHead, {0x01, 0x00, 0x08}, kTail})},
               {R::Malformed}, {}, {0xFD, 0xFC, 0xFB, 0xFA, 0x01, 0x00, 0x08, 0x04, 0x03, 0x02, 0x01}, 0},
    ReaderCase{"length_beyond_limit", {Cat({kHead, {0x01, 0x10}})},
               {R::Malformed}, {}, {0xFD, 0xFC, 0xFB, 0xFA, 0x01, 0x10}, 0},
    ReaderCase{"empty_payload", {Cat({kHead, {0x02, 0x00, 0xFE, 0x01}, kTail})},
               {R::Found}, {{}}, {}, 0},
    ReaderCase{"false_head_before_an_answer_in_one_read", {Cat({kJunk, kFalseHead, kReadAnswer, kAbd})},
               {R::Found}, {{0x00, 0x00}}, Cat({kJunk, kFalseHead, kAbd}), 0},
    ReaderCase{"false_head_before_an_answer_in_many_reads",
               {kJunk, kFalseHead, Bytes(kReadAnswer.begin(), kReadAnswer.begin() + 5),
                Bytes(kReadAnswer.begin() + 5, kReadAnswer.end()), kAbd},
               {R::Found}, {{0x00, 0x00}}, Cat({kJunk, kFalseHead, kAbd}), 0},
    ReaderCase{"false_head_before_half_an_answer_keeps_both",
               {Cat({kJunk, kFalseHead}), Bytes(kReadAnswer.begin(), kReadAnswer.begin() + 9)},
               {}, {}, kJunk, kFalseHead.size() + 9},
    ReaderCase{"stale_half_answer_then_the_next_answer", {kStaleHalf, kReadAnswer},
               {R::Found}, {{0x00, 0x00}}, kStaleHalf, 0},
    ReaderCase{"head_inside_an_incomplete_frame_is_no_frame",
               {Cat({kHead, {0x20, 0x00, 0x08, 0x01}, kHead, {0x02, 0x00}})},
               {}, {}, {}, 14}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(RadarFrame, ReaderReportsTheAnswerWord)
{
    FrameReader reader;
    reader.Append(kReadAnswer.data(), kReadAnswer.size());
    Frame frame;
    // No place for unframed bytes is given, which the reader accepts; this input has none.
    ASSERT_EQ(R::Found, reader.Next(frame, nullptr));
    EXPECT_EQ(kCmdGetParameters | kAnswerFlag, frame.word);
}

// An id takes 2 bytes and a value 4, low byte first and without padding: id 0x0210 becomes 10 02,
// and the value 15 becomes 0F 00 00 00.
TEST(RadarPayload, EncodesIdsAndPairsLittleEndian)
{
    const uint16_t ids[] = {0x0001, 0x0210};
    const uint32_t values[] = {15, 0x01020304};
    EXPECT_EQ((Bytes{0x01, 0x00, 0x10, 0x02}), EncodeIds(ids, 2));
    EXPECT_EQ((Bytes{0x01, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x10, 0x02, 0x04, 0x03, 0x02, 0x01}),
              EncodePairs(ids, values, 2));
}

struct ValuesCase {
    const char* name;
    Bytes answer;
    size_t count;
    bool ok;
};

class DecodeValuesTable : public ::testing::TestWithParam<ValuesCase> {};

// Two values need exactly 2 + 2 * 4 = 10 bytes and a zero status. Even a count of 0 needs the
// status, so an empty answer fails.
TEST_P(DecodeValuesTable, AcceptsOnlyEveryRequestedValue)
{
    const ValuesCase& c = GetParam();
    // Preset to 7 to show that a refused answer stores nothing, not even the values that were
    // present.
    uint32_t values[2] = {7, 7};
    EXPECT_EQ(c.ok, DecodeValues(c.answer, c.count, values));
    if (c.ok)
        EXPECT_EQ(0x01020304u, values[0]);
    else
        EXPECT_EQ(7u, values[0]) << "values must stay untouched on failure";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeValuesTable, ::testing::Values(
    ValuesCase{"two_values", {0, 0, 4, 3, 2, 1, 0, 0, 0, 0}, 2, true},
    ValuesCase{"one_missing", {0, 0, 4, 3, 2, 1}, 2, false},
    ValuesCase{"one_byte_too_many", {0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 0}, 2, false},
    ValuesCase{"failure_status", {1, 0, 4, 3, 2, 1, 0, 0, 0, 0}, 2, false},
    ValuesCase{"no_status", {}, 0, false}),
    [](const ::testing::TestParamInfo<ValuesCase>& info) { return std::string(info.param.name); });

// The handshake answer has 6 bytes: status, protocol and buffer size, 2 each with the low byte
// first, so 40 00 means 64. A missing or surplus byte is refused rather than read as far as it
// goes, and a text is taken only with status 0.
TEST(RadarPayload, StatusAndHandshakeAnswersNeedTheirExactLayout)
{
    EXPECT_TRUE(IsOkStatusOnly({0, 0}));
    EXPECT_FALSE(IsOkStatusOnly({3, 0}));
    EXPECT_FALSE(IsOkStatusOnly({0, 0, 0}));
    uint16_t protocol = 0, size = 0;
    EXPECT_TRUE(DecodeEnterCommandMode({0, 0, 1, 0, 0x40, 0x00}, &protocol, &size));
    EXPECT_EQ(1, protocol);
    EXPECT_EQ(64, size);
    EXPECT_FALSE(DecodeEnterCommandMode({0, 0, 1, 0, 0x40}, &protocol, &size));
    std::string text;
    EXPECT_TRUE(DecodeText({0, 0, 'V', '2'}, &text));
    EXPECT_EQ("V2", text);
    EXPECT_FALSE(DecodeText({2, 0, 'V'}, &text));
}

TEST(RadarPayload, ChunkLimitsFollowTheWriteBufferSize)
{
    // What remains after 12 bytes of frame is divided by 4 for reads and by 6 for writes, rounding
    // down: 18 leaves 6 and allows one of each, 17 leaves 5 and allows one read. Below 12 the
    // count must be 0 and not negative, where plain division would give -12 / 4 = -3 for a size of
    // 0.
    struct { int size, reads, writes; } cases[] = {
        {256, 61, 40}, {64, 13, 8}, {18, 1, 1}, {17, 1, 0}, {16, 1, 0}, {15, 0, 0}, {12, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.reads, MaxReadCount(c.size)) << c.size;
        EXPECT_EQ(c.writes, MaxWriteCount(c.size)) << c.size;
    }
}
