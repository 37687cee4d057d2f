/*
 * Copies the parameter record to or from the module through flat arrays of 37 ids and values. Both
 * directions check the connection, build the ids, size a chunk from the write buffer and let
 * SendInChunks make the library calls in order. Thresholds are converted between dB and raw values
 * on the way, and the outcome is logged once per attempted transfer.
 */
#include "RadarParamTransfer.h"

#include "DbgOutput.h"

namespace {

// Given to each chunk's call, not to the transfer as a whole.
const int kTransferTimeoutMs = 2000;

int ChunkSize(int writeBufferSize, int bytesPerEntry)
{
    // Twelve bytes are set aside per command. A 64-byte buffer leaves 52: 13 ids of 4 bytes, or 8
    // pairs of 6 bytes.
    int n = (writeBufferSize - 12) / bytesPerEntry;
    return n > 0 ? n : 0;
}

// Runs send(first index, count) for the 37 entries in chunks of n, in order,
// until one fails. A chunk size of 0 (a buffer too small for one entry)
// fails without sending.
template <typename Send> bool SendInChunks(int n, Send send)
{
    // Also keeps the loop below from running forever, as a step of 0 would not advance start.
    if (n <= 0)
        return false;
    for (int start = 0; start < RADAR_PARAM_COUNT; start += n) {
        // The last chunk takes what is left: n = 8 gives 8, 8, 8, 8 and 5.
        int count = RADAR_PARAM_COUNT - start < n ? RADAR_PARAM_COUNT - start : n;
        if (!send(start, count))
            return false;
    }
    return true;
}

} // namespace

int RadarParamReadChunkSize(int writeBufferSize) { return ChunkSize(writeBufferSize, 4); }
int RadarParamWriteChunkSize(int writeBufferSize) { return ChunkSize(writeBufferSize, 6); }

int ReadSetting_RadarOperatorConfig(VORN_RADAR_HANDLE hDevice, tagRadarParam* param)
{
    if (!VORN_Interface_RadarDevice_IsConnected(hDevice))
        return RADAR_TRANSFER_NOT_CONNECTED;
    uint16_t ids[RADAR_PARAM_COUNT];
    // Values are gathered here first, so a chunk that fails late leaves the caller's record as it
    // was.
    uint32_t values[RADAR_PARAM_COUNT] = {};
    BuildRadarParamIds(ids);
    int n = RadarParamReadChunkSize(VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(hDevice));
    bool ok = SendInChunks(n, [&](int start, int count) {
        return VORN_Interface_RadarDevice_Protocol_GetParameter(hDevice, CMD_GET_PARAMETERS, count, ids + start,
                                                                values + start, kTransferTimeoutMs) != 0;
    });
    if (!ok) {
        DbgOutputA(2, "%s, result: Failed.\r\n", "ReadSetting_RadarOperatorConfig");
        return RADAR_TRANSFER_FAILED;
    }
    // The indices follow BuildRadarParamIds and must change together with it. DataType has no id
    // and keeps the caller's value.
    param->Param0000 = values[0];
    param->GateMax = values[1];
    param->TakeEffectFrameCount = values[2];
    param->LoseEffectFrameCount = values[3];
    param->ObjectDisappearDelayTime = values[4];
    for (int gate = 0; gate < RADAR_GATE_COUNT; ++gate) {
        param->TriggerGateThreshold[gate] = ThresholdRawToDb(values[5 + gate]);
        param->HoldGateThreshold[gate] = ThresholdRawToDb(values[21 + gate]);
    }
    DbgOutputA(2, "%s, result: Success\r\n", "ReadSetting_RadarOperatorConfig");
    return RADAR_TRANSFER_OK;
}

// Not atomic: chunks sent before a failing one stay in effect in the module, and nothing is rolled
// back.
int WriteSetting_RadarOperatorConfig(VORN_RADAR_HANDLE hDevice, const tagRadarParam* param)
{
    if (!VORN_Interface_RadarDevice_IsConnected(hDevice))
        return RADAR_TRANSFER_NOT_CONNECTED;
    uint16_t ids[RADAR_PARAM_COUNT];
    uint32_t values[RADAR_PARAM_COUNT];
    BuildRadarParamIds(ids);
    values[0] = param->Param0000;
    values[1] = param->GateMax;
    values[2] = param->TakeEffectFrameCount;
    values[3] = param->LoseEffectFrameCount;
    values[4] = param->ObjectDisappearDelayTime;
    for (int gate = 0; gate < RADAR_GATE_COUNT; ++gate) {
        // Rounding to whole raw values means a threshold may read back slightly different: 21 dB
        // goes out as 126 and returns as about 21.004 dB.
        values[5 + gate] = ThresholdDbToRaw(param->TriggerGateThreshold[gate]);
        values[21 + gate] = ThresholdDbToRaw(param->HoldGateThreshold[gate]);
    }
    int n = RadarParamWriteChunkSize(VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(hDevice));
    bool ok = SendInChunks(n, [&](int start, int count) {
        return VORN_Interface_RadarDevice_Protocol_SetParameter(hDevice, CMD_SET_PARAMETERS, count, ids + start,
                                                                values + start, kTransferTimeoutMs) != 0;
    });
    // Unlike the read's failure line, this one ends without a period; the tests compare both texts
    // exactly.
    DbgOutputA(2, "%s, result: %s\r\n", "WriteSetting_RadarOperatorConfig", ok ? "Success" : "Failed");
    return ok ? RADAR_TRANSFER_OK : RADAR_TRANSFER_FAILED;
}
