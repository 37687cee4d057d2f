#pragma once
// The benchmarks' short mode: with VORN_BENCH_SHORT set (to anything but 0)
// a benchmark measures for about a second or a few frames, so that a test
// can run every documented benchmark command quickly. Its figures then say
// little; a note on stderr says so.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

inline bool BenchShortMode()
{
    static const bool shortMode = [] {
        const char* value = getenv("VORN_BENCH_SHORT");
        const bool on = value && *value && strcmp(value, "0") != 0;
        if (on)
            fprintf(stderr, "short mode (VORN_BENCH_SHORT): the figures below say little\n");
        return on;
    }();
    return shortMode;
}

// The full measure, or the short one in the short mode.
template <typename T>
T BenchLength(T full, T inShortMode)
{
    return BenchShortMode() ? inShortMode : full;
}
