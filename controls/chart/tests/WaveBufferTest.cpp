#include "WaveBuffer.h"

#include <gtest/gtest.h>
#include <math.h>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Feeds a buffer of doubles with the running sequence 1, 2, 3, ...
struct Feeder {
    // Carries over between Append calls, so a sample's value is its 1-based position in the whole
    // stream and an expected window can be written as a range of numbers.
    double next = 1;
    void Append(CWaveBuffer& buffer, int count)
    {
        // With count 0 the vector is empty and its data() may be null, so the zero-sample case
        // also covers that pointer.
        std::vector<double> samples(static_cast<size_t>(count));
        for (double& s : samples)
            s = next++;
        buffer.AppendData(samples.data(), count);
    }
};

std::vector<double> Window(CWaveBuffer& buffer)
{
    CAutoBaseLock hold(buffer.m_lock);
    if (!buffer.m_pWindow)
        return {};
    const double* p = reinterpret_cast<const double*>(buffer.m_pWindow);
    const int frames = buffer.m_bRepeatedFrames ? 1 : buffer.m_nFramesKept;   // the frames stored
    return std::vector<double>(p, p + buffer.m_nFrameLength * frames);
}

int PendingSamples(CWaveBuffer& buffer)
{
    CAutoBaseLock hold(buffer.m_lock);
    // The pending store counts bytes and a double takes 8 of them: 32 waiting samples are 256
    // bytes.
    return static_cast<int>(buffer.m_Pending.GetAvailSize() / 8);
}

// size zeros, then first .. last at the newest end (size samples in all).
std::vector<double> Tail(size_t size, double first, double last)
{
    std::vector<double> out(size, 0.0);
    // A last below first means no samples, so Tail(128, 0, -1) is all zeros. The range must not be
    // longer than size, or the index below would wrap around.
    size_t n = last >= first ? static_cast<size_t>(last - first + 1) : 0;
    // For Tail(128, 1, 64) n is 64, so out[64] becomes 1 and out[127] becomes 64.
    for (size_t i = 0; i < n; ++i)
        out[size - n + i] = first + static_cast<double>(i);
    return out;
}

// Gives the buffer room for two frames, the visible one and a spare: frame length 64 makes a
// window of 128 samples. With wholeFrames set, samples wait in the pending store until a frame is
// complete.
void SizeForDoubles(CWaveBuffer& buffer, int frameLength, BOOL wholeFrames)
{
    buffer.SetSampleType(SAMPLE_TYPE_DOUBLE);
    buffer.SetFrameLength(frameLength);
    buffer.SetVisibleFrames(1);
    buffer.SetWholeFrames(wholeFrames);
}

struct Point {
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// Each stored item carries both coordinates of a point, in plot order from left to right. The
// coordinates are client pixels, so they include the plot's left and top.
std::vector<Point> Points(CPtrArrayCtrl& points)
{
    std::vector<Point> out;
    for (int i = 0; i < points.GetCount(); ++i)
        out.push_back({PlotPointX(points.GetAt(i)), PlotPointY(points.GetAt(i))});
    return out;
}

} // namespace

// Follows the window, the pending store and both counters through one or more appends. Frame
// length is 64, so 300 samples make 4 frames and 44 left over. Plain mode then shows 173 .. 300,
// the newest 128, while whole-frame mode stops at sample 256, shows 129 .. 256 and leaves 44
// waiting.
TEST(WaveBufferAppend, MovesSamplesIntoTheWindow)
{
    struct Case {
        const char* name;
        bool sized;
        BOOL wholeFrames;
        std::vector<int> appends;
        double first, last;   // window = zeros, then first .. last at its end
        int pending;
        LONGLONG frames;
        // Samples received since the last complete frame. It counts in both modes, so in plain
        // mode it can be 32 while nothing is pending.
        int partial;
    } cases[] = {
        {"appending before sizing changes nothing", false, FALSE, {96}, 0, -1, 0, 0, 0},
        {"appending 0 samples changes nothing", true, TRUE, {0}, 0, -1, 0, 0, 0},
        {"whole frames: 96 move one frame in, 32 wait", true, TRUE, {96}, 1, 64, 32, 1, 32},
        {"whole frames: 32 more complete the second frame", true, TRUE, {96, 32}, 1, 128, 0, 2, 0},
        {"plain mode moves all 96 at once", true, FALSE, {96}, 1, 96, 0, 1, 32},
        {"an oversized append keeps the newest window", true, FALSE, {300}, 173, 300, 0, 4, 44},
        {"an oversized append in whole frames keeps the newest whole frames", true, TRUE, {300}, 129, 256, 44, 4, 44},
        {"small appends scroll the window", true, FALSE, {100, 10, 30}, 13, 140, 0, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveBuffer buffer;
        if (c.sized)
            SizeForDoubles(buffer, 64, c.wholeFrames);
        Feeder feed;
        // One feeder serves all the appends of a case, so 100, 10 and 30 samples run on to 140 and
        // not back to 1.
        for (int n : c.appends)
            feed.Append(buffer, n);
        if (c.sized)
            EXPECT_EQ(Window(buffer), Tail(128, c.first, c.last));
        else
            EXPECT_TRUE(Window(buffer).empty());
        EXPECT_EQ(PendingSamples(buffer), c.pending);
        EXPECT_EQ(buffer.m_nFramesReceived, c.frames);
        EXPECT_EQ(buffer.m_nPartialCount, c.partial);
    }
}

// Separates setters called with the value already in force, which must leave everything alone,
// from real changes of size, which drop the pending samples. A change in the number of frames
// carries the window's bytes over from the start, while another frame length zeroes it.
TEST(WaveBufferSizing, KeepsOrClearsSamples)
{
    // Each case starts from frame length 64, whole frames, 96 + 32 + 40
    // samples appended: window 1 .. 128, 40 pending.
    struct Case {
        const char* name;
        std::function<void(CWaveBuffer&)> change;
        std::vector<double> window;
        int pending;
    } cases[] = {
        {"the same visible frames keep everything", [](CWaveBuffer& b) { b.SetVisibleFrames(1); },
         Tail(128, 1, 128), 40},
        {"more visible frames keep the oldest samples at the start",
         [](CWaveBuffer& b) { b.SetVisibleFrames(2); },
         [] { std::vector<double> w = Tail(128, 1, 128); w.resize(192, 0.0); return w; }(), 0},
        {"fewer kept frames keep the first bytes",
         [](CWaveBuffer& b) { b.SetVisibleFrames(2); b.SetVisibleFrames(1); }, Tail(128, 1, 128), 0},
        {"the same sample type keeps the samples", [](CWaveBuffer& b) { b.SetSampleType(SAMPLE_TYPE_DOUBLE); },
         Tail(128, 1, 128), 40},
        {"the same frame length keeps the samples", [](CWaveBuffer& b) { b.SetFrameLength(64); },
         Tail(128, 1, 128), 40},
        {"another frame length zeroes the window", [](CWaveBuffer& b) { b.SetFrameLength(32); },
         std::vector<double>(64, 0.0), 0},
        {"clear zeroes the window and the pending samples", [](CWaveBuffer& b) { b.Clear(); },
         std::vector<double>(128, 0.0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveBuffer buffer;
        SizeForDoubles(buffer, 64, TRUE);
        Feeder feed;
        feed.Append(buffer, 96);
        feed.Append(buffer, 32);
        feed.Append(buffer, 40);
        // The window can grow from 128 to 192 samples here. The old ones then stay at the front
        // and the new zeros follow them, so until more data arrives the newest end is blank.
        c.change(buffer);
        EXPECT_EQ(Window(buffer), c.window);
        EXPECT_EQ(PendingSamples(buffer), c.pending);
        // 168 samples are 2 frames of 64 and 40 over. The counter keeps that 2 through every
        // change in the table, even when the frame length itself becomes 32.
        EXPECT_EQ(buffer.m_nFramesReceived, 2);
    }
}

// Old bytes must not be read at a new width: the int16 pair 1, 2 would show up as the int32 value
// 131073 on a little-endian machine.
TEST(WaveBufferSizing, ANewSampleWidthZeroesTheWindow)
{
    CWaveBuffer buffer;
    buffer.SetFrameLength(4);   // int16 samples
    const INT16 samples[] = {1, 2, 3, 4, 5, 6, 7, 8};
    buffer.AppendData(samples, 8);
    buffer.SetSampleType(SAMPLE_TYPE_INT32);
    CAutoBaseLock hold(buffer.m_lock);
    const INT32* window = reinterpret_cast<const INT32*>(buffer.m_pWindow);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window[i], 0) << i;
}

// 40 samples at frame length 16 are 2 frames and 8 over. Clear keeps the 2 but drops the 8, so 8
// more samples only half fill a frame. Had the 8 survived, the counter would go to 3.
TEST(WaveBufferSizing, ClearKeepsTheReceivedCounter)
{
    CWaveBuffer buffer;
    SizeForDoubles(buffer, 16, FALSE);
    Feeder feed;
    feed.Append(buffer, 40);
    buffer.Clear();
    EXPECT_EQ(buffer.m_nFramesReceived, 2);
    EXPECT_EQ(buffer.m_nPartialCount, 0);
    feed.Append(buffer, 8);
    EXPECT_EQ(buffer.m_nFramesReceived, 2);   // the partial count restarted at 0
}

// Expects the smaller of the samples in view and the pixel columns as the number of points. When
// samples are fewer they spread out so that the last one lands on the plot's last column, right -
// 1: 16 samples over 10 .. 1010 end at 1009.
TEST(WaveBufferPoints, OneColumnPerSampleOrSamplePerColumn)
{
    struct Case {
        const char* name;
        int frameLength;
        RECT plot;
        double zoom;
        int offset;
        size_t count;
        Point first, last;
    } cases[] = {
        {"16 samples over 1000 pixels: first and last at the edges", 16, {10, 5, 1010, 105}, 1.0, 0, 16, {10, 5}, {1009, 5}},
        {"1000 samples over 300 pixels: one point per column", 1000, {0, 0, 300, 50}, 1.0, 0, 300, {0, 0}, {299, 0}},
        {"zoomed in: 8 of 16 samples", 16, {0, 0, 141, 10}, 2.0, 0, 8, {0, 0}, {140, 0}},
        {"a frame of one sample gives one point", 1, {3, 0, 403, 10}, 1.0, 0, 1, {3, 0}, {3, 0}},
        {"a plot one pixel wide gives one point", 16, {7, 0, 8, 10}, 1.0, 0, 1, {7, 0}, {7, 0}},
        {"an empty plot gives none", 16, {7, 0, 7, 10}, 1.0, 0, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveBuffer buffer;
        SizeForDoubles(buffer, c.frameLength, FALSE);
        Feeder feed;
        // Two frames fill the window completely, so no leftover zeros take part in the drawing.
        feed.Append(buffer, 2 * c.frameLength);
        CPtrArrayCtrl points;
        double lo = -1, hi = -1;
        // All samples lie above yMax: every point on row 0 of the plot.
        buffer.BuildPointsDouble(c.plot, -10.0, 0.0, c.offset, c.zoom, &points, &lo, &hi);
        std::vector<Point> got = Points(points);
        // Must stop the test on a mismatch, because front() and back() below are undefined on an
        // empty vector.
        ASSERT_EQ(got.size(), c.count);
        if (c.count) {
            EXPECT_EQ(got.front(), c.first);
            EXPECT_EQ(got.back(), c.last);
            // Strictly rising columns mean that no column gets two points.
            for (size_t i = 1; i < got.size(); ++i)
                EXPECT_GT(got[i].x, got[i - 1].x);
        }
    }
}

// The expected rows fit (yMax - value) / (yMax - yMin) * 100, held within 0 .. 99. In the range 0
// .. 100 the value 25 gives row 75, and 0 gives 100, which is held at 99. Swapping the limits
// mirrors the picture, and equal limits must not divide by zero.
TEST(WaveBufferPoints, RowsSpanThePlotAndClamp)
{
    CWaveBuffer buffer;
    SizeForDoubles(buffer, 6, FALSE);
    // The view (last frame): yMax, yMin, above, below, midway, a quarter up.
    const double samples[] = {0, 0, 0, 0, 0, 0, 100, 0, 150, -20, 50, 25};
    buffer.AppendData(samples, 12);
    const RECT plot = {0, 20, 6, 120};   // 6 pixels for 6 samples, 100 rows
    const struct {
        double yMin, yMax;
        std::vector<int> rows;
    } cases[] = {
        {0, 100, {20 + 0, 20 + 99, 20 + 0, 20 + 99, 20 + 50, 20 + 75}},
        {100, 0, {20 + 99, 20 + 0, 20 + 99, 20 + 0, 20 + 50, 20 + 25}},   // inverted range
        {50, 50, {20, 20, 20, 20, 20, 20}},                               // zero span: row 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("y range " + std::to_string(c.yMin) + " .. " + std::to_string(c.yMax));
        CPtrArrayCtrl points;
        double lo = 0, hi = 0;
        buffer.BuildPointsDouble(plot, c.yMin, c.yMax, 0, 1.0, &points, &lo, &hi);
        std::vector<int> rows;
        for (const Point& p : Points(points))
            rows.push_back(p.y);
        EXPECT_EQ(rows, c.rows);
        // The reported extremes are those of the samples themselves, before clamping, so they stay
        // -20 and 150 whichever range is drawn.
        EXPECT_EQ(lo, -20);
        EXPECT_EQ(hi, 150);
        for (int x = 0; x < 6; ++x) {
            double y = -1;
            ASSERT_TRUE(buffer.GetValueAt(plot, c.yMin, c.yMax, 0, 1.0, x, nullptr, nullptr, nullptr, &y));
            // GetValueAt counts rows from the top of the plot while the points hold client
            // coordinates, hence the 20 taken off.
            EXPECT_EQ(y, c.rows[static_cast<size_t>(x)] - 20) << "column " << x;
        }
    }
}

// An offset moves the view back in time by that many samples. The window holds 1 .. 32, so offset
// 0 shows 17 .. 32 and offset 16, the largest, shows 1 .. 16.
TEST(WaveBufferPoints, OffsetIsClampedToTheFrame)
{
    CWaveBuffer buffer;
    SizeForDoubles(buffer, 16, FALSE);
    Feeder feed;
    feed.Append(buffer, 32);
    // One column per sample and two rows per unit of value, so a view shifted by even one sample
    // gives different points.
    const RECT plot = {0, 0, 16, 64};
    auto build = [&](int offset) {
        CPtrArrayCtrl points;
        buffer.BuildPointsDouble(plot, 0.0, 32.0, offset, 1.0, &points, nullptr, nullptr);
        return Points(points);
    };
    auto valueAt = [&](int offset, int x) {
        double v = -1;
        // EXPECT rather than ASSERT, because a lambda that returns a value can't contain a fatal
        // assertion. On failure the -1 comes back, which no sample holds.
        EXPECT_TRUE(buffer.GetValueAt(plot, 0.0, 32.0, offset, 1.0, x, nullptr, nullptr, &v, nullptr));
        return v;
    };
    EXPECT_EQ(build(-7), build(0));     // a pan left of the newest frame
    EXPECT_EQ(build(99), build(16));    // a pan beyond the spare frame
    EXPECT_NE(build(16), build(0));
    EXPECT_EQ(valueAt(-7, 15), 32.0);   // newest sample
    EXPECT_EQ(valueAt(99, 0), 1.0);     // oldest sample
}

// Each typed member must read the samples at their own width and sign. The first four samples fill
// the spare frame and the last four are in view, so column 2 is the third of those: -1 in the
// first block, 100000 in the second.
TEST(WaveBufferPoints, MembersReadTheirSampleType)
{
    const RECT plot = {0, 0, 4, 10};
    {
        CWaveBuffer buffer;
        buffer.SetFrameLength(4);
        const INT16 samples[] = {0, 0, 0, 0, -32768, 32767, -1, 1};
        buffer.AppendData(samples, 8);
        CPtrArrayCtrl points;
        double lo = 0, hi = 0;
        buffer.BuildPointsInt16(plot, -32768, 32767, 0, 1.0, &points, &lo, &hi);
        EXPECT_EQ(lo, -32768);
        EXPECT_EQ(hi, 32767);
        int type = -1;
        double v = 0;
        ASSERT_TRUE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, 2, nullptr, &type, &v, nullptr));
        EXPECT_EQ(type, SAMPLE_TYPE_INT16);
        EXPECT_EQ(v, -1);
    }
    {
        CWaveBuffer buffer;
        buffer.SetSampleType(SAMPLE_TYPE_INT32);
        buffer.SetFrameLength(4);
        // 100000 doesn't fit in 16 bits, so reading these samples at the wrong width can't give
        // the expected extremes.
        const INT32 samples[] = {0, 0, 0, 0, -100000, 7, 100000, 3};
        buffer.AppendData(samples, 8);
        CPtrArrayCtrl points;
        double lo = 0, hi = 0;
        buffer.BuildPointsInt32(plot, 0, 1, 0, 1.0, &points, &lo, &hi);
        EXPECT_EQ(lo, -100000);
        EXPECT_EQ(hi, 100000);
        int type = -1;
        double v = 0;
        ASSERT_TRUE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, 2, nullptr, &type, &v, nullptr));
        EXPECT_EQ(type, SAMPLE_TYPE_INT32);
        EXPECT_EQ(v, 100000);
    }
}

TEST(WaveBufferPoints, NothingWithoutAWindow)
{
    CWaveBuffer buffer;
    const RECT plot = {0, 0, 100, 100};
    CPtrArrayCtrl points;
    // Started away from 0 to show that BuildPointsDouble writes both outputs even when there is
    // nothing to draw.
    double lo = 5, hi = 5;
    buffer.BuildPointsDouble(plot, 0, 1, 0, 1.0, &points, &lo, &hi);
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    double v = 0;
    EXPECT_FALSE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, 50, nullptr, nullptr, &v, nullptr));

    // Sizing alone creates a zeroed window, so a lookup now succeeds before any sample arrives.
    // Valid columns are 0 .. 99 for this plot 100 pixels wide.
    SizeForDoubles(buffer, 8, FALSE);
    EXPECT_FALSE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, -1, nullptr, nullptr, &v, nullptr));
    EXPECT_FALSE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, 100, nullptr, nullptr, &v, nullptr));
    EXPECT_TRUE(buffer.GetValueAt(plot, 0, 1, 0, 1.0, 99, nullptr, nullptr, &v, nullptr));
}

// The sample a tooltip or marker finds under a column is the one drawn there.
TEST(WaveBufferPoints, ValueAtAColumnIsTheSampleDrawnThere)
{
    // Mixes frames with fewer samples than columns, as many, and more, down to a single sample or
    // a single column, since points are placed differently in these cases.
    const int frameLengths[] = {1, 16, 64, 1000};
    const int widths[] = {1, 2, 7, 300, 1000};
    const double zooms[] = {1.0, 2.0, 1.25 * 1.25, 0.8, 0.512, 0.125};
    for (int n : frameLengths)
        for (double zoom : zooms) {
            CWaveBuffer buffer;
            SizeForDoubles(buffer, n, FALSE);
            // Zoom 0.8 shows 1.25 frames and so needs 2, while 0.125 needs exactly 8. The small
            // subtraction keeps a rounding error just above a whole number from asking for one
            // frame more.
            int visibleFrames = static_cast<int>(ceil(1.0 / zoom - 1e-9));
            buffer.SetVisibleFrames(visibleFrames < 1 ? 1 : visibleFrames);
            // Read after the visible frames are set, because that call decides how many frames are
            // kept.
            const int capacity = n * buffer.m_nFramesKept;
            // Sample value = its window position, so a value names its sample.
            std::vector<double> samples(static_cast<size_t>(capacity));
            for (int i = 0; i < capacity; ++i)
                samples[static_cast<size_t>(i)] = i;
            buffer.AppendData(samples.data(), capacity);
            const int offsets[] = {0, 1, n / 3, n - 1, n};
            for (int w : widths)
                for (int offset : offsets) {
                    SCOPED_TRACE("n " + std::to_string(n) + " zoom " + std::to_string(zoom) + " width " +
                                 std::to_string(w) + " offset " + std::to_string(offset));
                    // Four rows per sample value: a row names its value.
                    const RECT plot = {5, 3, 5 + w, 3 + 4 * capacity};
                    CPtrArrayCtrl points;
                    buffer.BuildPointsDouble(plot, 0, capacity, offset, zoom, &points, nullptr, nullptr);
                    // Without any points the loop below would pass without checking anything.
                    ASSERT_GT(points.GetCount(), 0);
                    for (const Point& p : Points(points)) {
                        int index = -1;
                        double value = -1, row = -1;
                        ASSERT_TRUE(buffer.GetValueAt(plot, 0, capacity, offset, zoom, p.x - plot.left, &index,
                                                      nullptr, &value, &row));
                        ASSERT_EQ(row + plot.top, p.y) << "column " << p.x - plot.left;
                        // The index follows the view and not the window. With n 16, zoom 1 and
                        // offset 1 the window holds 0 .. 31 and the view starts at 15, so its
                        // first column reports (15 + 1) % 16 = 0.
                        ASSERT_EQ(index, (static_cast<int>(value) + offset) % n);
                    }
                }
        }
}

// Every kept position of the window, read as the chart reads it.
std::vector<double> KeptSamples(CWaveBuffer& buffer)
{
    std::vector<double> out;
    const long long total = static_cast<long long>(buffer.m_nFramesKept) * buffer.m_nFrameLength;
    for (long long i = 0; i < total; ++i)
        out.push_back(buffer.ValueAt(i));
    return out;
}

// frame repeated `times` times.
std::vector<double> Repeated(const std::vector<double>& frame, int times)
{
    std::vector<double> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

TEST(WaveBufferRepeatedFrames, EveryKeptFrameIsTheFrameAtEveryZoomStoredOnce)
{
    CWaveBuffer buffer;
    SizeForDoubles(buffer, 8, TRUE);
    buffer.SetRepeatedFrames(TRUE);
    const std::vector<double> frame = {1, 2, 3, 4, 5, 6, 7, 8};
    buffer.AppendData(frame.data(), 8);
    buffer.AppendData(frame.data(), 4);   // half a frame waits
    EXPECT_EQ(KeptSamples(buffer), Repeated(frame, 2));
    for (int visible : {8, 3, 1}) {
        SCOPED_TRACE(visible);
        buffer.SetVisibleFrames(visible);
        // Zooming out uncovers no zeros, and the window stays one frame.
        EXPECT_EQ(KeptSamples(buffer), Repeated(frame, visible + 1));
        EXPECT_EQ(Window(buffer), frame) << "one frame stored";
        CAutoBaseLock hold(buffer.m_lock);
        EXPECT_EQ(buffer.m_Pending.GetAvailSize(), 4u * 8) << "no new window, nothing dropped";
    }
    // Eight frames across a plot of 64 columns: column c shows sample c mod 8.
    buffer.SetVisibleFrames(8);
    const RECT plot = {0, 0, 64, 90};
    for (int offset : {0, 3}) {
        CPtrArrayCtrl points;
        buffer.BuildPointsDouble(plot, 0, 9, offset, 0.125, &points, nullptr, nullptr);
        ASSERT_EQ(points.GetCount(), 64);
        for (int c = 0; c < 64; ++c) {
            double value = 0;
            ASSERT_TRUE(buffer.GetValueAt(plot, 0, 9, offset, 0.125, c, nullptr, nullptr, &value, nullptr));
            const int k = static_cast<int>(floor(c * 63.0 / 63 + 0.5));
            EXPECT_EQ(value, frame[static_cast<size_t>((8 - offset + k) % 8)]) << "offset " << offset << " column " << c;
        }
    }
}

TEST(WaveBufferRepeatedFrames, WritingInPlaceReachesEveryKeptFrameOnly)
{
    struct Case {
        const char* name;
        BOOL repeated;
        int position, count;
        std::vector<double> frame;   // each kept frame afterwards
    } cases[] = {
        {"one sample, separate frames", FALSE, 2, 1, {0, 0, 9, 0}},
        {"one sample, repeated frames", TRUE, 2, 1, {0, 0, 9, 0}},
        {"cut at the frame's end", FALSE, 3, 2, {0, 0, 0, 9}},
        {"a position past the frame", TRUE, 4, 1, {0, 0, 0, 0}},
        {"a negative position", FALSE, -1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveBuffer buffer;
        SizeForDoubles(buffer, 4, TRUE);
        buffer.SetRepeatedFrames(c.repeated);
        buffer.SetVisibleFrames(2);
        const double zeros[6] = {};
        buffer.AppendData(zeros, 6);   // two frames received, two samples pending
        const double nines[2] = {9, 9};
        buffer.WriteSamples(c.position, nines, c.count);
        EXPECT_EQ(KeptSamples(buffer), Repeated(c.frame, 3));
        EXPECT_EQ(buffer.m_nFramesReceived, 1);
        EXPECT_EQ(PendingSamples(buffer), 2);
    }
}

TEST(WaveBufferConcurrency, ProducerAppendsWhileTheChartReads)
{
    // Each frame the producer completes holds one value, sent in two uneven
    // parts; whole-frame mode keeps the view on one frame, so a consistent
    // read always sees a single value.
    const int n = 256;
    CWaveBuffer buffer;
    SizeForDoubles(buffer, n, TRUE);
    std::atomic<bool> done{false};
    // From here to the join nothing may leave the test early: destroying a thread that is still
    // joinable ends the process. The checks inside the loop are therefore only counted.
    std::thread producer([&] {
        std::vector<double> frame(n);
        for (int value = 1; value <= 3000; ++value) {
            std::fill(frame.begin(), frame.end(), static_cast<double>(value));
            buffer.AppendData(frame.data(), 100);
            buffer.AppendData(frame.data() + 100, n - 100);
        }
        done = true;
    });
    const RECT plot = {0, 0, 1000, 3001};
    int reads = 0, mixed = 0;
    // The second condition guarantees one read even if the producer finishes before the loop
    // starts.
    while (!done || reads == 0) {
        CPtrArrayCtrl points;
        double lo = 0, hi = 0;
        buffer.BuildPointsDouble(plot, 0, 3001, 0, 1.0, &points, &lo, &hi);
        // Differing extremes mean that one read saw parts of two frames.
        mixed += lo != hi;
        double left = 0, right = 0;
        // Two separate calls, so a new frame may arrive between them and make the right value
        // newer than the left. That is allowed; only the reverse is counted.
        buffer.GetValueAt(plot, 0, 3001, 0, 1.0, 0, nullptr, nullptr, &left, nullptr);
        buffer.GetValueAt(plot, 0, 3001, 0, 1.0, 999, nullptr, nullptr, &right, nullptr);
        mixed += left > right;   // reads are in time order: the right edge never older
        ++reads;
    }
    // After the join no other thread touches the buffer, so the counter can be read without the
    // lock.
    producer.join();
    EXPECT_EQ(mixed, 0) << "over " << reads << " reads";
    EXPECT_EQ(buffer.m_nFramesReceived, 3000);
    EXPECT_EQ(Window(buffer), [] { std::vector<double> w(n, 2999.0); w.resize(2 * n, 3000.0); return w; }());
}
