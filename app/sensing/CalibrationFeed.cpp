/*
 * Moves one calculation's frames from worker to UI thread under m_lock. Start empties the queue
 * and zeroes the counter, OnFrame fills the queue through Queue, and TakeFrames empties it again.
 */
#include "CalibrationFeed.h"

#include <cstring>

int StepCalibrationCount(std::atomic<int>& count)
{
    int current = count.load();
    for (;;) {
        // Compared unsigned: -1 stays -1, and the counter rests at 201.
        if (static_cast<unsigned int>(current) > static_cast<unsigned int>(CALIB_FRAME_COUNT))
            return current;
        // On failure current is reloaded with the value found, so the limit is tested again before
        // the next try.
        if (count.compare_exchange_weak(current, current + 1))
            return current + 1;
    }
}

void CCalibrationFeed::Start()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nCalculation;
    m_frames.clear();
    m_frames.reserve(CALIB_FRAME_COUNT);
    m_count.exchange(0);
}

void CCalibrationFeed::Stop()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_frames.clear();
    m_count.exchange(-1);
}

std::vector<CalibrationFrame> CCalibrationFeed::TakeFrames()
{
    std::vector<CalibrationFrame> frames;
    std::lock_guard<std::mutex> lock(m_lock);
    // The caller gets the whole buffer, including the capacity Start reserved; later frames of the
    // calculation grow a new one.
    frames.swap(m_frames);
    return frames;
}

unsigned int CCalibrationFeed::Calculation() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nCalculation;
}

// OnFrame already holds m_lock here. The mutex is not recursive, so Queue must not lock it.
void CCalibrationFeed::Queue(int count, const double* trigger, const double* hold)
{
    CalibrationFrame frame;
    frame.nCalculation = m_nCalculation;
    frame.nCount = count;
    std::memcpy(frame.dTrigger, trigger, sizeof frame.dTrigger);
    std::memcpy(frame.dHold, hold, sizeof frame.dHold);
    m_frames.push_back(frame);
}
