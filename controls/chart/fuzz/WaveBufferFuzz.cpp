// The sample buffer driven by a random sequence of sizing, appends, clears,
// point building and value look-ups with random sizes, offsets, zooms and
// plot rectangles. The window must always hold exactly its frames (reads past
// it are seen), fewer than a frame of samples may wait, and every point and
// looked-up row must lie inside the plot.
#include "WaveBuffer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <math.h>
#include <stdlib.h>
#include <vector>

namespace {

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
        // Touch both ends of the window: it must be exactly its frames (one
        // when every kept frame is the same).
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
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 12)) {
        case 0:
            buffer.SetVisibleFrames(input.ConsumeIntegralInRange<int>(-2, 20));
            break;
        case 1:
            buffer.SetSampleType(input.ConsumeIntegralInRange<int>(-1, 3));
            break;
        case 2:
            buffer.SetFrameLength(input.ConsumeIntegralInRange<int>(-1, 5000));
            break;
        case 3:
            buffer.SetWholeFrames(input.ConsumeBool());
            break;
        case 4:
            buffer.Clear();
            break;
        case 5: {
            const int width = Width(buffer.m_nSampleType);
            const int count = input.ConsumeIntegralInRange<int>(0, 3000);
            // Samples from the input, or zeros once it runs short.
            std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(static_cast<size_t>(count) * width);
            samples.resize(static_cast<size_t>(count) * width);
            buffer.AppendData(samples.empty() ? nullptr : samples.data(), count);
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
        case 10:
            buffer.SetRepeatedFrames(input.ConsumeBool());
            break;
        case 11: {
            const int width = Width(buffer.m_nSampleType);
            const int position = input.ConsumeIntegralInRange<int>(-2, 5002);
            const int count = input.ConsumeIntegralInRange<int>(0, 3000);
            std::vector<uint8_t> samples = input.ConsumeBytes<uint8_t>(static_cast<size_t>(count) * width);
            samples.resize(static_cast<size_t>(count) * width);
            buffer.WriteSamples(position, samples.empty() ? nullptr : samples.data(), count);
            break;
        }
        case 12:
            (void)buffer.ValueAt(input.ConsumeIntegralInRange<long long>(-2, 200000));
            break;
        default: {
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
            break;
        }
        }
        CheckState(buffer);
    }
    return 0;
}
