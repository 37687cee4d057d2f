#pragma once
// VORN_DataProcess.dll: the radar module's serial protocol behind opaque
// device handles, and an averaging collector for calibration.
//
// Every function taking a handle fails at once (0, or a non-zero status for
// the command calls) when the handle is null or not open. One handle may be
// used from several threads: the library runs one exchange at a time per
// handle, so frames of two threads never interleave on the wire. A handle is
// destroyed only once no thread uses it any more, and never used after.
// The wire protocol is described in docs/protocol.md.
#include "BaseString.h"

#ifdef VORN_DATAPROCESS_BUILD
#define VORN_DATAPROCESS_API __declspec(dllexport)
#else
#define VORN_DATAPROCESS_API __declspec(dllimport)
#endif
#define VORN_DATAPROCESS_C extern "C" VORN_DATAPROCESS_API

typedef void* VORN_RADAR_HANDLE;

// Called by VORN_Interface_RadarDevice_Protocol_SendCommand with the answer's
// payload (the bytes after the answer's command word) and its length; the
// result becomes the call's 16-bit status (0 = success).
typedef unsigned short (*VORN_RadarDevice_AnswerCallback)(VORN_RADAR_HANDLE hDevice,
                                                          const unsigned char* pAnswer,
                                                          int nLength, void* pUserData);

// Statuses that VORN_Interface_RadarDevice_Protocol_SendCommand returns on its own.
enum {
    VORN_RADAR_STATUS_NOT_OPEN = 0xA001,   // handle null, closed or arguments unusable
    VORN_RADAR_STATUS_LINK_LOST = 0xA002,  // the port failed while sending or waiting
    VORN_RADAR_STATUS_TIMEOUT = 0xA003,    // no answer within the time-out
    VORN_RADAR_STATUS_MALFORMED = 0xA004   // an answer frame that breaks the framing
};

VORN_DATAPROCESS_C VORN_RADAR_HANDLE VORN_Interface_RadarDevice_Serial_Create(void);
// Closes the port when open and frees the handle.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_Destroy(VORN_RADAR_HANDLE hDevice);

// Opens \\.\COM<nPortNum> at nBaudRate, 8 data bits, no parity, 1 stop bit,
// no flow control. An open handle is closed first.
//   nCmdAttempts, nCmdTimeoutMs: attempts and per-attempt time-out of the
//       command-mode entry, here and in later StopCmdMode calls;
//   bEnterCmdMode: enter command mode and leave it on; the open fails (and
//       the port is closed) when the module does not answer;
//   bReadVersion, bReadSerialNumber: read the version text and the serial
//       number at once (needs bEnterCmdMode); GetVersion/GetSerialNumber then
//       answer from what was read.
// The tool uses (2, 1, 1, 1, 150) to connect and (2, 0, 0, 0, 50) for firmware work.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_OpenByPortNum(
    VORN_RADAR_HANDLE hDevice, int nPortNum, int nBaudRate, int nCmdAttempts, int bEnterCmdMode,
    int bReadVersion, int bReadSerialNumber, int nCmdTimeoutMs);
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_Close(VORN_RADAR_HANDLE hDevice);
// Non-zero while the port is open and has not failed.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_IsConnected(VORN_RADAR_HANDLE hDevice);

// Enters command mode: up to nAttempts tries of nTimeoutMs each.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_StartCmdMode(VORN_RADAR_HANDLE hDevice,
                                                               int nAttempts, int nTimeoutMs);
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_StopCmdMode(VORN_RADAR_HANDLE hDevice);

// Fill the text with the module's firmware version / serial number (needs
// command mode unless the open read them already).
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_GetVersion(VORN_RADAR_HANDLE hDevice,
                                                             CBaseStringA* pVersion);
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_GetSerialNumber(VORN_RADAR_HANDLE hDevice,
                                                                  CBaseStringA* pSerialNumber);

// Reads nCount 32-bit values by 16-bit id with command word wCmd. Succeeds
// only when every value arrived; pValues is written only then. nCount may be
// at most (GetWriteBufferMaxSize - 12) / 4.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_GetParameter(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, int nCount, const unsigned short* pIds,
    unsigned int* pValues, int nTimeoutMs);
// Writes nCount (id, value) pairs with command word wCmd; nCount may be at
// most (GetWriteBufferMaxSize - 12) / 6.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetParameter(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, int nCount, const unsigned short* pIds,
    const unsigned int* pValues, int nTimeoutMs);

// Report modes: normal data transfer, or the ABD frame stream.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(VORN_RADAR_HANDLE hDevice);
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetABDMode(VORN_RADAR_HANDLE hDevice);

// The largest command frame the module accepts, in bytes (its answer to the
// command-mode entry; 256 until it has answered), at most 4106, the largest
// frame there is. 0 for a null handle.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(VORN_RADAR_HANDLE hDevice);

// Copies received stream bytes, unchanged, into pBuffer as soon as any have
// arrived (at most nSize). Returns the count, 0 when none came within
// nTimeoutMs, below 0 when the handle is not open or the port is gone.
// nReserved must be 0.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_ReadData(VORN_RADAR_HANDLE hDevice,
                                                           unsigned char* pBuffer, int nSize,
                                                           int nTimeoutMs, int nReserved);

// Sends wCmd with nLength payload bytes (at most 4094) and waits up to nTimeoutMs for its
// answer. Returns pfnAnswer's result, or without a callback the answer's
// leading 16-bit status; one of VORN_RADAR_STATUS_... when no usable answer came.
VORN_DATAPROCESS_C unsigned short VORN_Interface_RadarDevice_Protocol_SendCommand(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, const void* pPayload, int nLength,
    VORN_RadarDevice_AnswerCallback pfnAnswer, void* pUserData, int nTimeoutMs);
// Sends wCmd with its payload and waits for no answer. Non-zero when sent.
VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SendCommand_NoCheckAck(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, const void* pPayload, int nLength);

// Per-gate running means. Values for gates outside 0..gate count-1 are ignored.
class VORN_DATAPROCESS_API CRadarDataCollector {
public:
    CRadarDataCollector();
    ~CRadarDataCollector();
    CRadarDataCollector(const CRadarDataCollector&) = delete;
    CRadarDataCollector& operator=(const CRadarDataCollector&) = delete;

    // Forgets every value and starts new means for gates 0..nGateCount-1.
    void StartCollection(int nGateCount);
    void UpdateValue(int nGate, double dValue);
    // Mean of the values added since StartCollection; 0.0 without any.
    double GetCurrentAvgValue(int nGate) const;

private:
    int m_nGateCount;
    double* m_pSums;
    unsigned int* m_pCounts;
};
