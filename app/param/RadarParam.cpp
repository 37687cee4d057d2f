/*
 * Supplies the record's defaults, the order of the parameter ids and the threshold conversions.
 * The id order fixes the array layout that transfers index by: 0..4 integers, 5..20 trigger gates,
 * 21..36 hold gates.
 */
#include "RadarParam.h"

#include <math.h>

void InitRadarParam(tagRadarParam* param)
{
    param->DataType = 0;
    param->Param0000 = 0;
    param->GateMax = 15;
    param->TakeEffectFrameCount = 2;
    param->LoseEffectFrameCount = 10;
    param->ObjectDisappearDelayTime = 10;
    for (int i = 0; i < RADAR_GATE_COUNT; ++i) {
        param->TriggerGateThreshold[i] = 30.0;
        param->HoldGateThreshold[i] = 30.0;
    }
}

void BuildRadarParamIds(uint16_t ids[RADAR_PARAM_COUNT])
{
    for (int i = 0; i < 5; ++i)
        ids[i] = static_cast<uint16_t>(i);
    for (int gate = 0; gate < RADAR_GATE_COUNT; ++gate) {
        ids[5 + gate] = static_cast<uint16_t>(0x0010 + gate);
        ids[21 + gate] = static_cast<uint16_t>(0x0020 + gate);
    }
}

double ThresholdRawToDb(uint32_t raw)
{
    return raw >= 1 ? 10.0 * log10(static_cast<double>(raw)) : 0.0;
}

uint32_t ThresholdDbToRaw(double db)
{
    if (!(db > 0.0))   // also NaN
        return 0;
    // 12.5 dB gives 17.78 and becomes 18; 1 dB gives 1.26, becomes 1 and converts back to 0 dB.
    double raw = floor(pow(10.0, db / 10.0) + 0.5);
    // Tested before the cast, because converting a double outside the uint32_t range is undefined.
    if (!(raw < 4294967295.0))   // also +infinity
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(raw);
}
