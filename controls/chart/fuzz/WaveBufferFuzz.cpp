// The sample buffer driven by a random sequence of sizing, repeated frames
// on and off, appends, in-place writes, clears, point building and value
// look-ups with random sizes, offsets, zooms and plot rectangles. The window must always hold exactly its frames (reads past
// it are seen), fewer than a frame of samples may wait, and every point and
// looked-up row must lie inside the plot. After every step the window, the
// pending samples and the counters must be those of a plain model: the
// window as the newest samples of everything appended since it was last
// zeroed, shifted in whole frames in whole-frame mode, each sizing keeping or
// zeroing what it says; with repeated frames the window is one frame that
// every kept frame reads; an in-place write lands at its frame positions of
// every stored frame; a looked-up value is a sample of the window at the
// position its index names.
#include "WaveBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

// What the buffer holds, kept the simple way.
struct Model {
    int type = SAMPLE_TYPE_INT16;
    int length = 1024;
    int kept = 2;
    bool whole = false;
    bool repeated = false;
    bool hasWindow = false;
    Bytes window;
    Bytes pending;
    long long received = 0;
    int partial = 0;

    int Width() const { return type == SAMPLE_TYPE_DOUBLE ? 8 : type == SAMPLE_TYPE_INT32 ? 4 : 2; }
    size_t StoredFrames() const { return repeated ? 1 : static_cast<size_t>(kept); }
    size_t WindowBytes() const { return StoredFrames() * static_cast<size_t>(length) * static_cast<size_t>(Width()); }

    // A sizing step: a zeroed window of the new size, the oldest bytes kept
    // when asked; pending emptied. Nothing when the window keeps its size.
    void Resize(size_t oldBytes, bool keepOldest)
    {
        if (hasWindow && oldBytes == WindowBytes())
            return;
        Bytes fresh(WindowBytes(), 0);
        if (hasWindow && keepOldest)
            memcpy(fresh.data(), window.data(), oldBytes < fresh.size() ? oldBytes : fresh.size());
        window.swap(fresh);
        hasWindow = true;
        pending.clear();
    }
    void SetVisibleFrames(int n)
    {
        n = n < 1 ? 1 : n;
        if (n + 1 == kept)
            return;
        const size_t old = hasWindow ? WindowBytes() : 0;
        kept = n + 1;
        Resize(old, true);
    }
    void SetSampleType(int t)
    {
        if (t != SAMPLE_TYPE_INT16 && t != SAMPLE_TYPE_INT32 && t != SAMPLE_TYPE_DOUBLE)
            return;
        const size_t old = hasWindow ? WindowBytes() : 0;
        type = t;
        Resize(old, false);
    }
    void SetFrameLength(int n)
    {
        const size_t old = hasWindow ? WindowBytes() : 0;
        length = n < 1 ? 1 : n;
        Resize(old, false);
    }
    // Every change, and the first call, gives a zeroed window of the new size.
    void SetRepeatedFrames(bool on)
    {
        if (on == repeated && hasWindow)
            return;
        repeated = on;
        window.assign(WindowBytes(), 0);
        hasWindow = true;
        pending.clear();
    }
    void WriteSamples(int position, const Bytes& samples, int count)
    {
        if (count <= 0 || position < 0 || !hasWindow || position >= length)
            return;
        const size_t width = static_cast<size_t>(Width());
        const size_t fit = static_cast<size_t>(length - position < count ? length - position : count);
        for (size_t frame = 0; frame < StoredFrames(); ++frame)
            memcpy(window.data() + (frame * length + position) * width, samples.data(), fit * width);
    }
    // The buffer's ValueAt: window position i counted over every kept frame.
    double ValueAt(long long i) const
    {
        if (!hasWindow || i < 0 || i >= static_cast<long long>(kept) * length)
            return 0.0;
        return SampleAt(static_cast<size_t>(i));
    }
    void Clear()
    {
        partial = 0;
        window.assign(window.size(), 0);
        pending.clear();
    }
    void Append(const Bytes& samples, int count)
    {
        if (count <= 0 || !hasWindow)
            return;
        received += (partial + count) / length;
        partial = (partial + count) % length;
        pending.insert(pending.end(), samples.begin(), samples.end());
        const size_t width = static_cast<size_t>(Width());
        size_t moved = pending.size() / width;
        if (whole)
            moved -= moved % static_cast<size_t>(length);
        Bytes all(window);
        all.insert(all.end(), pending.begin(), pending.begin() + static_cast<long>(moved * width));
        window.assign(all.end() - static_cast<long>(window.size()), all.end());
        pending.erase(pending.begin(), pending.begin() + static_cast<long>(moved * width));
    }
    // Position i of the kept frames; with repeated frames, of the one stored.
    double SampleAt(size_t i) const
    {
        if (repeated)
            i %= static_cast<size_t>(length);
        if (type == SAMPLE_TYPE_DOUBLE) {
            double v;
            memcpy(&v, window.data() + i * 8, 8);
            return v;
        }
        if (type == SAMPLE_TYPE_INT32) {
            int32_t v;
            memcpy(&v, window.data() + i * 4, 4);
            return v;
        }
        int16_t v;
        memcpy(&v, window.data() + i * 2, 2);
        return v;
    }
};

void CheckAgainst(const CWaveBuffer& buffer, const Model& model)
{
    if (buffer.m_nSampleType != model.type || buffer.m_nFrameLength != model.length ||
        buffer.m_nFramesKept != model.kept || (buffer.m_bRepeatedFrames != FALSE) != model.repeated ||
        (buffer.m_pWindow != nullptr) != model.hasWindow ||
        buffer.m_nFramesReceived != model.received || buffer.m_nPartialCount != model.partial)
        abort();
    if (model.hasWindow && memcmp(buffer.m_pWindow, model.window.data(), model.window.size()) != 0)
        abort();   // the window does not hold the samples it should
    const CBaseBuffer& pending = buffer.m_Pending;
    if (pending.GetAvailSize() != model.pending.size() ||
        (!model.pending.empty() && memcmp(pending.GetBuffer(), model.pending.data(),
                                          model.pending.size()) != 0))
        abort();   // other samples waiting
}

int Width(int type)
{
    return type == SAMPLE_TYPE_DOUBLE ? 8 : type == SAMPLE_TYPE_INT32 ? 4 : 2;
}

double AnyDouble(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return NAN;
    case 1: return INFINITY;
    case 2: return -INFINITY;
    case 3: return 0.0;
    case 4: return input.ConsumeFloatingPoint<double>();
    default: return input.ConsumeFloatingPointInRange<double>(-100.0, 100.0);
    }
}

// A plot of a window's client area, empty or inverted rectangles included.
RECT AnyPlot(FuzzedDataProvider& input)
{
    RECT plot;
    plot.left = input.ConsumeIntegralInRange<int>(-2000, 2000);
    plot.top = input.ConsumeIntegralInRange<int>(-2000, 2000);
    plot.right = plot.left + input.ConsumeIntegralInRange<int>(-4, 5000);
    plot.bottom = plot.top + input.ConsumeIntegralInRange<int>(-4, 3000);
    return plot;
}

void CheckState(CWaveBuffer& buffer)
{
    const int width = Width(buffer.m_nSampleType);
    const unsigned int pending = buffer.m_Pending.GetAvailSize();
    if (buffer.m_nFrameLength < 1 || buffer.m_nFramesKept < 2 || pending % width != 0 ||
        pending / width >= static_cast<unsigned int>(buffer.m_nFrameLength) || buffer.m_nPartialCount < 0)
        abort();
    if (buffer.m_pWindow) {
        // Touch both ends of the window: it must be exactly its frames.
        const size_t frames = buffer.m_bRepeatedFrames ? 1 : static_cast<size_t>(buffer.m_nFramesKept);
        const size_t bytes = frames * buffer.m_nFrameLength * width;
        volatile unsigned char first = buffer.m_pWindow[0];
        volatile unsigned char last = buffer.m_pWindow[bytes - 1];
        (void)first;
        (void)last;
    }
}

template <typename Build>
void CheckPoints(CWaveBuffer& buffer, const RECT& plot, Build build, FuzzedDataProvider& input)
{
    const double yMin = AnyDouble(input), yMax = AnyDouble(input), zoom = AnyDouble(input);
    const int offset = input.ConsumeIntegralInRange<int>(-10, 70000);
    CPtrArrayCtrl points;
    double low = 1, high = 1;
    const bool wantRange = input.ConsumeBool();
    (buffer.*build)(plot, yMin, yMax, offset, zoom, &points, wantRange ? &low : nullptr,
                    wantRange ? &high : nullptr);
    const int w = plot.right - plot.left, h = plot.bottom - plot.top;
    if (points.GetCount() > (w > 1 ? w : 1))
        abort();   // more points than plot columns
    for (int i = 0; i < points.GetCount(); ++i) {
        const int x = PlotPointX(points.GetAt(i)), y = PlotPointY(points.GetAt(i));
        if (x < plot.left || (w > 0 && x >= plot.right) || y < plot.top || (h > 0 && y >= plot.bottom))
            abort();   // a point outside the plot
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    CWaveBuffer buffer;
    Model model;
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 12)) {
        case 0: {
            const int n = input.ConsumeIntegralInRange<int>(-2, 20);
            buffer.SetVisibleFrames(n);
            model.SetVisibleFrames(n);
            break;
        }
        case 1: {
            const int type = input.ConsumeIntegralInRange<int>(-1, 3);
            buffer.SetSampleType(type);
            model.SetSampleType(type);
            break;
        }
        case 2: {
            const int n = input.ConsumeIntegralInRange<int>(-1, 5000);
            buffer.SetFrameLength(n);
            model.SetFrameLength(n);
            break;
        }
        case 3: {
            const bool on = input.ConsumeBool();
            buffer.SetWholeFrames(on);
            model.whole = on;
            break;
        }
        case 4:
            buffer.Clear();
            model.Clear();
            break;
        case 5: {
            const int width = Width(buffer.m_nSampleType);
            const int count = input.ConsumeIntegralInRange<int>(0, 3000);
            // Samples from the input, or zeros once it runs short.
            std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(static_cast<size_t>(count) * width);
            samples.resize(static_cast<size_t>(count) * width);
            buffer.AppendData(samples.empty() ? nullptr : samples.data(), count);
            model.Append(samples, count);
            // A new frame length keeps the partial count; the next append
            // brings it below the frame length again.
            if (count > 0 && buffer.m_pWindow && buffer.m_nPartialCount >= buffer.m_nFrameLength)
                abort();
            break;
        }
        case 6:
            CheckPoints(buffer, AnyPlot(input), &CWaveBuffer::BuildPointsInt16, input);
            break;
        case 7:
            CheckPoints(buffer, AnyPlot(input), &CWaveBuffer::BuildPointsInt32, input);
            break;
        case 8:
            CheckPoints(buffer, AnyPlot(input), &CWaveBuffer::BuildPointsDouble, input);
            break;
        case 10: {
            const bool on = input.ConsumeBool();
            buffer.SetRepeatedFrames(on);
            model.SetRepeatedFrames(on);
            break;
        }
        case 11: {
            const int width = Width(buffer.m_nSampleType);
            const int position = input.ConsumeIntegralInRange<int>(-2, 5002);
            const int count = input.ConsumeIntegralInRange<int>(0, 3000);
            std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(static_cast<size_t>(count) * width);
            samples.resize(static_cast<size_t>(count) * width);
            buffer.WriteSamples(position, samples.empty() ? nullptr : samples.data(), count);
            model.WriteSamples(position, samples, count);
            break;
        }
        case 12: {
            const long long i = input.ConsumeIntegralInRange<long long>(-2, 200000);
            const double value = buffer.ValueAt(i), expected = model.ValueAt(i);
            if (memcmp(&value, &expected, sizeof value) != 0)
                abort();   // another sample than the one at that window position
            break;
        }
        case 9: {
            const RECT plot = AnyPlot(input);
            const double yMin = AnyDouble(input), yMax = AnyDouble(input), zoom = AnyDouble(input);
            const int offset = input.ConsumeIntegralInRange<int>(-10, 70000);
            const int x = input.ConsumeIntegralInRange<int>(-2, 5002);
            int index = -1, type = -1;
            double value = 0, y = -1;
            const BOOL found = buffer.GetValueAt(plot, yMin, yMax, offset, zoom, x, &index, &type, &value, &y);
            const int w = plot.right - plot.left, h = plot.bottom - plot.top;
            if (found && (x < 0 || x >= w || index < 0 || index >= buffer.m_nFrameLength ||
                          type != buffer.m_nSampleType || y < 0 || (h > 0 && y >= h)))
                abort();   // a value outside the plot or the frame
            if (found) {
                // Some window position i with (i + offset) mod length = index holds the value.
                const long long n = model.length, o = offset < 0 ? 0 : offset > n ? n : offset;
                bool held = false;
                for (long long i = ((index - o) % n + n) % n; !held && i < n * model.kept; i += n) {
                    const double sample = model.SampleAt(static_cast<size_t>(i));
                    held = memcmp(&sample, &value, sizeof value) == 0;
                }
                if (!held)
                    abort();   // a value the window does not hold where the index says
            }
            break;
        }
        }
        CheckState(buffer);
        CheckAgainst(buffer, model);
    }
    return 0;
}
