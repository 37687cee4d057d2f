/*
 * Keeps a sum and a sample count per gate and computes averages from them on request;
 * StartCollection must come before any sample counts.
 */
#include "VORN_DataProcess.h"

#include <new>

CRadarDataCollector::CRadarDataCollector() : m_nGateCount(0), m_pSums(nullptr), m_pCounts(nullptr)
{
}

CRadarDataCollector::~CRadarDataCollector()
{
    delete[] m_pSums;
    delete[] m_pCounts;
}

void CRadarDataCollector::StartCollection(int nGateCount)
{
    delete[] m_pSums;
    delete[] m_pCounts;
    m_pSums = nullptr;
    m_pCounts = nullptr;
    m_nGateCount = 0;
    if (nGateCount <= 0)
        return;
    // The trailing () zeroes the arrays.
    m_pSums = new (std::nothrow) double[nGateCount]();
    m_pCounts = new (std::nothrow) unsigned int[nGateCount]();
    if (m_pSums && m_pCounts) {
        m_nGateCount = nGateCount;
        return;
    }
    // If either allocation failed, both go and the gate count stays 0, which makes the other
    // methods reject every gate.
    delete[] m_pSums;
    delete[] m_pCounts;
    m_pSums = nullptr;
    m_pCounts = nullptr;
}

void CRadarDataCollector::UpdateValue(int nGate, double dValue)
{
    if (nGate < 0 || nGate >= m_nGateCount)
        return;
    m_pSums[nGate] += dValue;
    ++m_pCounts[nGate];
}

double CRadarDataCollector::GetCurrentAvgValue(int nGate) const
{
    // A gate without samples gives 0.0 rather than a division by zero.
    if (nGate < 0 || nGate >= m_nGateCount || m_pCounts[nGate] == 0)
        return 0.0;
    return m_pSums[nGate] / m_pCounts[nGate];
}
