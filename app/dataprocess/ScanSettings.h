#pragma once
// The scan duration of the data page: ten frames a second for 10 to 36000
// seconds, whatever the settings file holds.
enum : int {
    SCAN_TIME_DEFAULT = 20,
    SCAN_TIME_MIN = 10,
    SCAN_TIME_MAX = 36000,
    SCAN_FRAMES_PER_SECOND = 10,
};

// The scan time that a stored "ScanTime" text gives: a number is clamped
// into SCAN_TIME_MIN .. SCAN_TIME_MAX; a missing or empty text, or one that
// is not a 32-bit number, leaves current.
int ScanTimeFromSetting(const char* text, int current);
