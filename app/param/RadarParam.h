#pragma once
// The module's operating parameters as the tool mirrors them: one record,
// owned by the main window and lent to the pages.
#include <stdint.h>

enum {
    RADAR_GATE_COUNT = 16,
    RADAR_PARAM_COUNT = 37,   // 5 integers, 16 trigger and 16 hold thresholds
};

// Parameter command words of the device library's parameter calls.
enum : uint16_t {
    CMD_SET_PARAMETERS = 7,
    CMD_GET_PARAMETERS = 8,
    CMD_SET_FUNCTION_MODE = 0x0012,   // one pair: id 0x0000, value 100
};

struct tagRadarParam {
    uint32_t DataType;                  // from "AppConfig"; never sent
    uint32_t Param0000;                 // id 0x0000, sent back as read
    uint32_t GateMax;                   // id 0x0001, 0..15
    uint32_t TakeEffectFrameCount;      // id 0x0002
    uint32_t LoseEffectFrameCount;      // id 0x0003
    uint32_t ObjectDisappearDelayTime;  // id 0x0004, seconds
    double TriggerGateThreshold[RADAR_GATE_COUNT];   // ids 0x0010 + gate, dB
    double HoldGateThreshold[RADAR_GATE_COUNT];      // ids 0x0020 + gate, dB
};

// The record's defaults: GateMax 15, frame counts 2 and 10, delay 10 s,
// every threshold 30 dB.
void InitRadarParam(tagRadarParam* param);

// The 37 parameter ids in transfer order.
void BuildRadarParamIds(uint16_t ids[RADAR_PARAM_COUNT]);

// A raw threshold from the module in dB: 10·log10(raw) for raw >= 1, else 0.
double ThresholdRawToDb(uint32_t raw);
// A threshold in dB as the module's raw value: 10^(dB/10) rounded half away
// from zero for dB > 0, else 0; clamped to the 32-bit range (NaN gives 0).
uint32_t ThresholdDbToRaw(double db);
