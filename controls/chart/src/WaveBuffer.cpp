#include "WaveBuffer.h"

#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Nearest whole number, halves away from zero.
double Near(double x)
{
    // The sign is split off so halves go outward on both sides: -2.5 gives -3, where floor(x +
    // 0.5) would give -2.
    return x < 0 ? -floor(-x + 0.5) : floor(x + 0.5);
}

// Nearest whole number clamped to lo .. hi (lo when x is not a number).
long long NearClamped(double x, long long lo, long long hi)
{
    double r = Near(x);
    // Written as a negated test so that NaN, which fails the comparison, also ends here. Both
    // bounds are checked before the cast because casting an out-of-range double to an integer is
    // undefined.
    if (!(r >= static_cast<double>(lo)))
        return lo;
    if (r > static_cast<double>(hi))
        return hi;
    return static_cast<long long>(r);
}

// Plot row of value v: yMax on row 0, yMin on row h - 1; a zero span puts
// every value on row 0.
int RowOf(double v, double yMin, double yMax, int h)
{
    double span = yMax - yMin;
    if (span == 0.0 || h <= 0)
        return 0;
    // With h = 200 and a range of -100 .. 100, v = 0 gives row 100. yMin itself computes to 200
    // and is clamped to 199, and values outside the range stick to the nearest edge.
    return static_cast<int>(NearClamped(h - h * (v - yMin) / span, 0, h - 1));
}

// Highest sample index of the view, L = int(frame length / zoom) - 1, kept
// within the window (-1 for a view of no sample).
long long LastViewIndex(long long frameLength, double zoom, long long lastInWindow)
{
    // A frame of 1024 at zoom 2 shows 512 samples, so L = 511; at zoom 0.5 it shows 2048 and L =
    // 2047 if the window is that long.
    double visible = floor(static_cast<double>(frameLength) / zoom);
    if (!(visible >= 1.0))
        return -1;
    if (visible > static_cast<double>(lastInWindow + 1))
        return lastInWindow;
    return static_cast<long long>(visible) - 1;
}

// Keeps frameLength - offset within 0 .. frameLength, so the first sample of a view never lies
// before the window.
int ClampOffset(int offset, int frameLength)
{
    return offset < 0 ? 0 : (offset > frameLength ? frameLength : offset);
}

} // namespace

CWaveBuffer::CWaveBuffer()
    : m_nSampleType(SAMPLE_TYPE_INT16), m_nFrameLength(1024), m_nFramesKept(2), m_bWholeFrames(FALSE),
      m_bRepeatedFrames(FALSE), m_pWindow(nullptr), m_nFramesReceived(0), m_nPartialCount(0)
{
}

CWaveBuffer::~CWaveBuffer()
{
    free(m_pWindow);
}

int CWaveBuffer::SampleWidth() const
{
    switch (m_nSampleType) {
    case SAMPLE_TYPE_INT32: return 4;
    case SAMPLE_TYPE_DOUBLE: return 8;
    default: return 2;
    }
}

long long CWaveBuffer::StoredFrames() const
{
    return m_bRepeatedFrames ? 1 : m_nFramesKept;
}

long long CWaveBuffer::WindowBytes() const
{
    return StoredFrames() * m_nFrameLength * SampleWidth();
}

// Allocates a zeroed window for the current sizes when its byte size differs
// from oldBytes (0 when there was no window), optionally keeping the first
// bytes of the old one, and empties the pending samples.
void CWaveBuffer::ReplaceWindow(long long oldBytes, bool keepOldest)
{
    long long newBytes = WindowBytes();
    // Each setter changes one factor of the size, so an equal byte size means nothing changed and
    // the samples and pending data may stay.
    if (m_pWindow && newBytes == oldBytes)
        return;
    unsigned char* window = newBytes > 0 ? static_cast<unsigned char*>(calloc(1, static_cast<size_t>(newBytes)))
                                         : nullptr;
    if (window && m_pWindow && keepOldest)
        memcpy(window, m_pWindow, static_cast<size_t>(oldBytes < newBytes ? oldBytes : newBytes));
    free(m_pWindow);
    m_pWindow = window;   // null when out of memory: appending then does nothing
    m_Pending.SetAvailSize(0);
}

void CWaveBuffer::SetVisibleFrames(int n)
{
    if (n < 1)
        n = 1;
    CAutoBaseLock hold(m_lock);
    if (n + 1 == m_nFramesKept)
        return;
    // Must be measured before the member changes, because WindowBytes works from the current
    // sizes.
    long long oldBytes = m_pWindow ? WindowBytes() : 0;
    m_nFramesKept = n + 1;
    ReplaceWindow(oldBytes, true);
}

void CWaveBuffer::SetSampleType(int type)
{
    if (type != SAMPLE_TYPE_INT16 && type != SAMPLE_TYPE_INT32 && type != SAMPLE_TYPE_DOUBLE)
        return;
    CAutoBaseLock hold(m_lock);
    long long oldBytes = m_pWindow ? WindowBytes() : 0;
    m_nSampleType = type;
    ReplaceWindow(oldBytes, false);
}

void CWaveBuffer::SetFrameLength(int n)
{
    if (n < 1)
        n = 1;
    CAutoBaseLock hold(m_lock);
    long long oldBytes = m_pWindow ? WindowBytes() : 0;
    m_nFrameLength = n;
    ReplaceWindow(oldBytes, false);
}

void CWaveBuffer::SetWholeFrames(BOOL on)
{
    CAutoBaseLock hold(m_lock);
    m_bWholeFrames = on;
}

void CWaveBuffer::SetRepeatedFrames(BOOL on)
{
    on = on ? TRUE : FALSE;
    CAutoBaseLock hold(m_lock);
    if (on == m_bRepeatedFrames && m_pWindow)
        return;
    m_bRepeatedFrames = on;
    // A zeroed window of the new size, also when the size stays.
    free(m_pWindow);
    m_pWindow = nullptr;
    ReplaceWindow(0, false);
}

void CWaveBuffer::Clear()
{
    CAutoBaseLock hold(m_lock);
    m_nPartialCount = 0;
    if (m_pWindow)
        memset(m_pWindow, 0, static_cast<size_t>(WindowBytes()));
    m_Pending.SetAvailSize(0);
}

void CWaveBuffer::AppendData(const void* samples, int count)
{
    if (m_nFrameLength == 0 || count <= 0 || !samples)
        return;
    CAutoBaseLock hold(m_lock);
    if (!m_pWindow)
        return;
    const long long n = m_nFrameLength;
    const long long width = SampleWidth();

    long long received = m_nPartialCount + static_cast<long long>(count);
    m_nFramesReceived += received / n;
    m_nPartialCount = static_cast<int>(received % n);

    if (static_cast<long long>(count) * width + m_Pending.GetAvailSize() > 0xFFFFFFFFll ||
        !m_Pending.AppendBuffer(samples, static_cast<unsigned int>(count * width)))
        return;

    unsigned char* pending = m_Pending.GetBuffer();
    long long f = m_Pending.GetAvailSize() / width;
    long long r = 0;
    if (m_bWholeFrames) {
        r = f % n;
        f -= r;
    }
    const long long capacity = n * StoredFrames();
    if (f >= capacity) {
        memcpy(m_pWindow, pending + (f - capacity) * width, static_cast<size_t>(capacity * width));
    } else if (f > 0) {
        memmove(m_pWindow, m_pWindow + f * width, static_cast<size_t>((capacity - f) * width));
        memcpy(m_pWindow + (capacity - f) * width, pending, static_cast<size_t>(f * width));
    }
    m_Pending.SetBuffer(pending + f * width, static_cast<unsigned int>(r * width));
}

void CWaveBuffer::WriteSamples(int position, const void* samples, int count)
{
    if (count <= 0 || !samples || position < 0)
        return;
    CAutoBaseLock hold(m_lock);
    if (!m_pWindow || position >= m_nFrameLength)
        return;
    const long long n = m_nFrameLength;
    const long long width = SampleWidth();
    const long long fit = n - position < count ? n - position : count;
    for (long long frame = 0; frame < StoredFrames(); ++frame)
        memcpy(m_pWindow + (frame * n + position) * width, samples, static_cast<size_t>(fit * width));
}

double CWaveBuffer::ValueAt(long long i)
{
    CAutoBaseLock hold(m_lock);
    if (!m_pWindow || i < 0 || i >= static_cast<long long>(m_nFramesKept) * m_nFrameLength)
        return 0.0;
    return SampleAt(i);
}

double CWaveBuffer::SampleAt(long long i) const
{
    if (m_bRepeatedFrames)
        i %= m_nFrameLength;
    switch (m_nSampleType) {
    case SAMPLE_TYPE_INT32: {
        INT32 v;
        memcpy(&v, m_pWindow + i * 4, sizeof v);
        return v;
    }
    case SAMPLE_TYPE_DOUBLE: {
        double v;
        memcpy(&v, m_pWindow + i * 8, sizeof v);
        return v;
    }
    default: {
        INT16 v;
        memcpy(&v, m_pWindow + i * 2, sizeof v);
        return v;
    }
    }
}

template <typename T>
void CWaveBuffer::BuildPoints(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                              CPtrArrayCtrl* points, double* min, double* max)
{
    CAutoBaseLock hold(m_lock);
    if (min)
        *min = 0;
    if (max)
        *max = 0;
    if (!m_pWindow || !points)
        return;
    double low = DBL_MAX, high = -DBL_MAX;

    const int w = plot.right - plot.left;
    const int h = plot.bottom - plot.top;
    const long long n = m_nFrameLength;
    // Bounded by the window as read with this member's sample width.
    const long long stored = WindowBytes() / static_cast<long long>(sizeof(T));
    if (stored < 1)
        return;
    const long long last = m_bRepeatedFrames ? n * m_nFramesKept - 1 : stored - 1;
    const long long lastView = LastViewIndex(n, zoom, last);   // L
    const long long o = ClampOffset(offset, m_nFrameLength);
    const double perPixel = w > 1 && lastView > 0 ? static_cast<double>(lastView) / (w - 1) : 0.0;
    // One point per column, or one per sample spread over the width; a view
    // of a single sample gives one point at the left edge.
    double step = lastView > 0 ? static_cast<double>(w - 1) / lastView : static_cast<double>(w);
    if (step < 1.0)
        step = 1.0;
    const T* samples = reinterpret_cast<const T*>(m_pWindow);

    for (long long j = 0;; ++j) {
        const double p = j * step;
        if (!(p < w))
            break;
        const long long column = NearClamped(p, 0, w - 1);
        const long long k = NearClamped(p * perPixel, 0, lastView > 0 ? lastView : 0);
        long long i = n - o + k;
        if (i > last)
            i = last;
        if (m_bRepeatedFrames)
            i %= n;
        if (i >= stored)
            i = stored - 1;   // never read past the window
        T raw;
        memcpy(&raw, samples + i, sizeof raw);
        const double v = static_cast<double>(raw);
        if (v < low)
            low = v;
        if (v > high)
            high = v;
        const int row = RowOf(v, yMin, yMax, h);
        points->AddData(PackPlotPoint(plot.left + static_cast<int>(column), plot.top + row));
    }
    if (min)
        *min = low;
    if (max)
        *max = high;
}

void CWaveBuffer::BuildPointsInt16(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                                   CPtrArrayCtrl* points, double* min, double* max)
{
    BuildPoints<INT16>(plot, yMin, yMax, offset, zoom, points, min, max);
}

void CWaveBuffer::BuildPointsInt32(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                                   CPtrArrayCtrl* points, double* min, double* max)
{
    BuildPoints<INT32>(plot, yMin, yMax, offset, zoom, points, min, max);
}

void CWaveBuffer::BuildPointsDouble(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                                    CPtrArrayCtrl* points, double* min, double* max)
{
    BuildPoints<double>(plot, yMin, yMax, offset, zoom, points, min, max);
}

BOOL CWaveBuffer::GetValueAt(const RECT& plot, double yMin, double yMax, int offset, double zoom, int x,
                             int* index, int* type, double* value, double* y)
{
    if (m_nFrameLength == 0)
        return FALSE;
    CAutoBaseLock hold(m_lock);
    const int w = plot.right - plot.left;
    const int h = plot.bottom - plot.top;
    if (x < 0 || x >= w || !m_pWindow)
        return FALSE;
    const long long n = m_nFrameLength;
    const long long last = n * m_nFramesKept - 1;
    const long long o = ClampOffset(offset, m_nFrameLength);
    const long long lastView = LastViewIndex(n, zoom, last);
    const double perPixel = w > 1 && lastView > 0 ? static_cast<double>(lastView) / (w - 1) : 0.0;
    // Same mapping as in BuildPoints, with x counted from the plot's left edge, so it finds the
    // sample plotted at or nearest to that column.
    const long long i = NearClamped(perPixel * x + (n - o), 0, last);
    const double v = SampleAt(i);
    if (type)
        *type = m_nSampleType;
    if (value)
        *value = v;
    if (y)
        *y = RowOf(v, yMin, yMax, h);
    // Position within the view's frame: with n = 1024 and an offset of 100, x = 0 reads i = 924
    // and reports index 0.
    if (index)
        *index = static_cast<int>((i + o) % n);
    return TRUE;
}
