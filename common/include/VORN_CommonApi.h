#pragma once
// Export/import decoration of the common library (VORN_Common.dll).
#include <windows.h>

#ifdef VORN_COMMON_BUILD
#define VORN_COMMON_API __declspec(dllexport)
#else
#define VORN_COMMON_API __declspec(dllimport)
#endif
#define VORN_COMMON_C extern "C" VORN_COMMON_API
