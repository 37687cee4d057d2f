#pragma once
// A table of distinct colours for charts and lists: rows of 10 COLORREFs.
// Row r, column c: the first column of every row is a strong primary
// colour, later columns are further distinct shades.
#include "VORN_CommonApi.h"

#define COMMON_COLOR_ROWS 5
#define COMMON_COLOR_COLUMNS 10

extern "C" VORN_COMMON_API const COLORREF gCommonColorTable[COMMON_COLOR_ROWS][COMMON_COLOR_COLUMNS];
