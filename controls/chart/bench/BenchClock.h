#pragma once
// The benchmarks' clock: seconds from the performance counter.
#include <windows.h>

inline double BenchSeconds()
{
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(f.QuadPart);
}
