#pragma once
// The samples of one chart wave: a scrolling window of whole frames, fed by
// producers on any thread and read by the chart on the UI thread. Every
// operation takes the buffer's own lock.
//
// The window holds m_nFramesKept frames of m_nFrameLength samples, oldest
// first; the newest sample is the last one. Its first frame is the spare
// that panning looks back into: at zoom 1 and offset 0 the view is exactly
// the window's last frame. The window exists only once a sizing operation
// ran (SetVisibleFrames, SetSampleType, SetFrameLength); until then
// appending does nothing.
//
// With repeated frames every kept frame holds the same samples: the window
// stores that one frame, whatever the number of frames kept, and every view
// position reads it modulo the frame length. An owner that shows one array
// as a cyclic scroll (the same frame before and after the newest) pays for
// one frame at every X zoom, and zooming out never uncovers zeros.
#include "BaseBuffer.h"
#include "BaseLock.h"
#include "PtrArrayCtrl.h"

enum SampleType {
    SAMPLE_TYPE_INT16 = 0,
    SAMPLE_TYPE_INT32 = 1,
    SAMPLE_TYPE_DOUBLE = 2,
};

// A plot point: x in the low and y in the high 32 bits of one pointer-sized
// value, both in window client coordinates.
inline void* PackPlotPoint(int x, int y)
{
    return reinterpret_cast<void*>(static_cast<UINT_PTR>(static_cast<UINT32>(x)) |
                                   (static_cast<UINT_PTR>(static_cast<UINT32>(y)) << 32));
}
inline int PlotPointX(void* p) { return static_cast<int>(static_cast<UINT32>(reinterpret_cast<UINT_PTR>(p))); }
inline int PlotPointY(void* p) { return static_cast<int>(static_cast<UINT32>(reinterpret_cast<UINT_PTR>(p) >> 32)); }

class CWaveBuffer {
public:
    CWaveBuffer();
    virtual ~CWaveBuffer();
    CWaveBuffer(const CWaveBuffer&) = delete;
    CWaveBuffer& operator=(const CWaveBuffer&) = delete;

    // Sizing. Each replaces the window when its byte size changes.
    // Keeps n visible frames (n + 1 in the window; n below 1 counts as 1).
    // The oldest samples are kept, the newest end is zeroed, pending is emptied.
    void SetVisibleFrames(int n);
    // A new sample width zeroes the window and empties pending. Unknown types are ignored.
    void SetSampleType(int type);
    // Samples per frame (at least 1); a new size zeroes the window and empties pending.
    void SetFrameLength(int n);
    // Only whole frames enter the window; the rest waits in m_Pending.
    void SetWholeFrames(BOOL on);
    // Every kept frame holds the same samples, stored once. A change zeroes
    // the window and empties pending.
    void SetRepeatedFrames(BOOL on);
    // Zeroes the window and the partial count, empties pending; keeps m_nFramesReceived.
    void Clear();

    // Pushes count raw samples of the buffer's type (any thread).
    void AppendData(const void* samples, int count);
    // Writes count raw samples at frame positions position .. position +
    // count - 1 of every kept frame, in place (any thread): the cost does not
    // depend on the frame length. Pending samples and the counters stay;
    // positions outside the frame are left alone.
    void WriteSamples(int position, const void* samples, int count);
    // The sample at window position i (0 .. frames kept x frame length - 1,
    // oldest first) as a double; 0.0 outside the window or without one.
    double ValueAt(long long i);

    // Appends one point per plot column (more samples than pixels) or per
    // sample (fewer) for the visible view: plot is the plot rectangle, yMin
    // and yMax the values at its bottom and top edges, offset the pan offset
    // (clamped to 0 .. frame length) and zoom the X zoom. min and max (may be
    // NULL) receive the smallest and largest value drawn. The caller empties
    // points first. The member must match m_nSampleType.
    void BuildPointsInt16(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                          CPtrArrayCtrl* points, double* min, double* max);
    void BuildPointsInt32(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                          CPtrArrayCtrl* points, double* min, double* max);
    void BuildPointsDouble(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                           CPtrArrayCtrl* points, double* min, double* max);

    // The sample that point building puts under plot-relative column x:
    // index is its position counted from the view's left edge (mod frame
    // length), type the sample type, value the sample and y its plot-relative
    // row. FALSE for a column outside the plot or a buffer without a window.
    BOOL GetValueAt(const RECT& plot, double yMin, double yMax, int offset, double zoom, int x,
                    int* index, int* type, double* value, double* y);

    // Guards every field below. Fields other than m_nFramesReceived are read
    // and written only under it.
    CBaseLock m_lock;
    int m_nSampleType;
    int m_nFrameLength;
    int m_nFramesKept;
    BOOL m_bWholeFrames;
    BOOL m_bRepeatedFrames;
    // m_nFramesKept x m_nFrameLength samples, or one frame with repeated frames.
    unsigned char* m_pWindow;
    CBaseBuffer m_Pending;
    // Frames completed since the owner last zeroed it; owners zero it
    // directly and the chart reads it without the lock (counter text only).
    LONGLONG m_nFramesReceived;
    int m_nPartialCount;

private:
    int SampleWidth() const;
    // Frames the window stores: m_nFramesKept, or 1 with repeated frames.
    long long StoredFrames() const;
    long long WindowBytes() const;
    void ReplaceWindow(long long oldBytes, bool keepOldest);
    template <typename T>
    void BuildPoints(const RECT& plot, double yMin, double yMax, int offset, double zoom,
                     CPtrArrayCtrl* points, double* min, double* max);
    double SampleAt(long long i) const;
};
