// Point building cost for a short and a very long frame onto a 1000-pixel
// plot. Prints figures only; nothing here fails on speed.
#include "BenchClock.h"
#include "BenchMode.h"
#include "WaveBuffer.h"

#include <windows.h>
#include <stdio.h>
#include <vector>

namespace {

void Measure(int samples)
{
    CWaveBuffer buffer;
    buffer.SetSampleType(SAMPLE_TYPE_DOUBLE);
    buffer.SetFrameLength(samples);
    buffer.SetVisibleFrames(1);
    std::vector<double> data(static_cast<size_t>(samples) * 2);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<double>(i % 97);
    buffer.AppendData(data.data(), static_cast<int>(data.size()));

    const RECT plot = {40, 0, 1040, 300};
    CPtrArrayCtrl points;
    points.Reserve(1000);
    const int rounds = BenchLength(20000, 500);
    double lo = 0, hi = 0;
    double t0 = BenchSeconds();
    for (int r = 0; r < rounds; ++r) {
        points.RemoveAll();
        buffer.BuildPointsDouble(plot, 0.0, 100.0, r % 7, 1.0, &points, &lo, &hi);
    }
    double each = (BenchSeconds() - t0) / rounds;
    printf("BuildPointsDouble %7d samples -> 1000 px: %4d points, %8.2f us per call\n", samples,
           points.GetCount(), each * 1e6);
}

} // namespace

int main()
{
    Measure(16);
    Measure(360000);
    return 0;
}
