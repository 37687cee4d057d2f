#pragma once
// The hand-over of a threshold calculation from the worker that handles the
// module's frames to the UI thread that averages them. Plain C++.
//
// The worker calls OnFrame once per handled frame. Under the feed's lock it
// renews the candidates (only while the counter is not negative), steps the
// counter on and, for the frames 1 to 200 of the running calculation, queues
// the frame's calculation number, its counter value and a copy of its 16
// trigger and 16 hold candidates. The UI thread takes the queued frames when
// it handles the worker's message (TakeFrames), so every one of the 200
// frames reaches the averages exactly once, however far the UI falls behind
// and however many messages it handles per frame.
//
// The counter (the page's, bound at construction) means: -1 no calculation;
// 0 a calculation has just started; 1 to 200 frames handled since; 201 the
// calculation has seen its frames. It is changed only by interlocked
// operations: Start and Stop exchange it, the worker's step is a
// compare-and-exchange, so a start is never lost to a concurrent step.
//
// Start begins a new calculation (new number, counter 0) and Stop ends one
// (counter -1); both drop the frames still queued, so a message posted
// before them feeds nothing afterwards. At most 200 frames are ever queued.
#include <atomic>
#include <mutex>
#include <vector>

enum : int {
    CALIB_GATE_COUNT = 16,
    // A calculation averages this many frames; the counter then rests one above.
    CALIB_FRAME_COUNT = 200,
};

// One frame of a calculation as the worker handled it.
struct CalibrationFrame {
    unsigned int nCalculation;           // CCalibrationFeed::Calculation() when it was queued
    int nCount;                          // the counter after this frame: 1 to 200
    double dTrigger[CALIB_GATE_COUNT];   // the candidates after this frame, in dB
    double dHold[CALIB_GATE_COUNT];
};

// The worker's step of the counter after one frame: -1 stays -1, 0 to 200
// count one up, 201 stays. Returns the counter's value after the step.
int StepCalibrationCount(std::atomic<int>& count);

class CCalibrationFeed {
public:
    explicit CCalibrationFeed(std::atomic<int>& count) : m_count(count) {}
    CCalibrationFeed(const CCalibrationFeed&) = delete;
    CCalibrationFeed& operator=(const CCalibrationFeed&) = delete;

    // UI thread: a new calculation (counter 0, the next number).
    void Start();
    // UI thread: no calculation (counter -1).
    void Stop();

    // Worker, once per handled frame. updateCandidates() renews the
    // candidates that trigger and hold point at (16 each); it runs only while
    // the counter is not negative. Returns the counter after the frame.
    template <typename UpdateCandidates>
    int OnFrame(UpdateCandidates updateCandidates, const double* trigger, const double* hold)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_count.load() >= 0)
            updateCandidates();
        const int count = StepCalibrationCount(m_count);
        if (count >= 1 && count <= CALIB_FRAME_COUNT)
            Queue(count, trigger, hold);
        return count;
    }

    // UI thread: the frames queued since the last call, oldest first; all of
    // them belong to the running calculation.
    std::vector<CalibrationFrame> TakeFrames();

    // The number of the running (or last) calculation; 0 before the first Start.
    unsigned int Calculation() const;

private:
    void Queue(int count, const double* trigger, const double* hold);

    std::atomic<int>& m_count;
    mutable std::mutex m_lock;
    unsigned int m_nCalculation = 0;
    std::vector<CalibrationFrame> m_frames;
};
