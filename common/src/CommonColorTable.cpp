#include "CommonColorTable.h"

// Column 0 of the rows holds the five strongest colours, so the first waves
// of a chart are easy to tell apart.
extern "C" VORN_COMMON_API const COLORREF gCommonColorTable[COMMON_COLOR_ROWS][COMMON_COLOR_COLUMNS] = {
    {RGB(255, 0, 0), RGB(255, 128, 128), RGB(192, 0, 0), RGB(128, 0, 0), RGB(255, 96, 0),
     RGB(255, 160, 64), RGB(192, 64, 0), RGB(255, 0, 128), RGB(192, 96, 96), RGB(96, 32, 32)},
    {RGB(0, 255, 0), RGB(128, 255, 128), RGB(0, 192, 0), RGB(0, 128, 0), RGB(128, 255, 0),
     RGB(64, 160, 64), RGB(0, 255, 128), RGB(160, 192, 0), RGB(96, 192, 96), RGB(32, 96, 32)},
    {RGB(0, 128, 255), RGB(128, 192, 255), RGB(0, 0, 255), RGB(0, 0, 160), RGB(64, 64, 255),
     RGB(96, 96, 192), RGB(0, 64, 128), RGB(128, 128, 255), RGB(32, 32, 96), RGB(0, 160, 192)},
    {RGB(255, 255, 0), RGB(255, 255, 128), RGB(192, 192, 0), RGB(128, 128, 0), RGB(255, 208, 0),
     RGB(224, 224, 96), RGB(160, 128, 0), RGB(255, 224, 160), RGB(96, 96, 32), RGB(208, 160, 64)},
    {RGB(255, 0, 255), RGB(255, 128, 255), RGB(0, 255, 255), RGB(128, 0, 128), RGB(160, 64, 255),
     RGB(128, 255, 255), RGB(0, 128, 128), RGB(192, 0, 192), RGB(96, 32, 96), RGB(255, 255, 255)},
};
