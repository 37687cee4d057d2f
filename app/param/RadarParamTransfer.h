#pragma once
// Moves the whole parameter record between the tool and the module, in
// chunks sized by the device library's write buffer. The module must be in
// command mode already.
#include "RadarParam.h"
#include "VORN_DataProcess.h"

enum {
    RADAR_TRANSFER_OK = 0,
    RADAR_TRANSFER_NOT_CONNECTED = 1,
    RADAR_TRANSFER_FAILED = 2,
};

// Chunk sizes for a write-buffer size: (size - 12) / 4 ids per read and
// (size - 12) / 6 pairs per write; 0 when the size is too small for one.
int RadarParamReadChunkSize(int writeBufferSize);
int RadarParamWriteChunkSize(int writeBufferSize);

// Reads all 37 parameters into *param; on any failure *param is unchanged.
int ReadSetting_RadarOperatorConfig(VORN_RADAR_HANDLE hDevice, tagRadarParam* param);
// Writes all 37 parameters (thresholds converted from dB).
int WriteSetting_RadarOperatorConfig(VORN_RADAR_HANDLE hDevice, const tagRadarParam* param);
