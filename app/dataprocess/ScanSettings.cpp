/*
 * Reads a stored scan time and clamps it: "5" gives 10, "40000" gives 36000, and "abc" keeps the
 * current value.
 */
#include "ScanSettings.h"

#include "ValueConvert.h"

#include <string.h>

int ScanTimeFromSetting(const char* text, int current)
{
    if (!text || !*text)
        return current;
    int value = current;
    if (!DigtalStringToValue(text, static_cast<int>(strlen(text)), &value, VALUE_TYPE_INT32))
        return current;
    if (value < SCAN_TIME_MIN)
        return SCAN_TIME_MIN;
    if (value > SCAN_TIME_MAX)
        return SCAN_TIME_MAX;
    return value;
}
