#pragma once
#include "VORN_CommonApi.h"

// Milliseconds of a monotonic clock (wraps after 49.7 days).
VORN_COMMON_C unsigned int MS_GetTime();
// Sleeps for ms milliseconds, with a 1 ms timer resolution while it does.
VORN_COMMON_C void HQ_Sleep(unsigned int ms);
