/*
 * Gives a millisecond tick count that wraps after about 49.7 days, and a sleep at one-millisecond
 * timer resolution.
 */
#include "TimeUtils.h"

#include <mmsystem.h>

VORN_COMMON_C unsigned int MS_GetTime()
{
    return static_cast<unsigned int>(GetTickCount64());
}

VORN_COMMON_C void HQ_Sleep(unsigned int ms)
{
    timeBeginPeriod(1);
    Sleep(ms);
    timeEndPeriod(1);
}
