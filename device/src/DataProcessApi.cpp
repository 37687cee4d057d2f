// The library's C interface: handle checks and argument mapping onto CRadarDevice.
#include "VORN_DataProcess.h"

#include "RadarDevice.h"
#include "RadarProtocol.h"
#include "SerialTransport.h"

#include <new>
#include <string>

namespace {

// Common entry check of the functions that take a handle: null, or a device whose IsValid() is
// false, comes back as nullptr, and each caller turns that into its own failure value.
CRadarDevice* Device(VORN_RADAR_HANDLE handle)
{
    CRadarDevice* device = static_cast<CRadarDevice*>(handle);
    return device && device->IsValid() ? device : nullptr;
}

// Carries the caller's callback, handle and user data through the single context pointer that
// CRadarDevice::SendCommand hands to its handler.
struct AnswerForward {
    VORN_RadarDevice_AnswerCallback callback;
    VORN_RADAR_HANDLE handle;
    void* userData;
};

// Adapts the device's handler signature to the public callback. The last argument is ignored
// because the caller's user data travels in the context; the callback's return value becomes the
// result of the whole command.
unsigned short ForwardAnswer(void* context, const unsigned char* answer, int length, void*)
{
    AnswerForward* forward = static_cast<AnswerForward*>(context);
    return forward->callback(forward->handle, answer, length, forward->userData);
}

} // namespace

VORN_DATAPROCESS_C VORN_RADAR_HANDLE VORN_Interface_RadarDevice_Serial_Create(void)
{
    // Without memory the caller gets a null handle instead of an exception crossing the C
    // interface.
    return new (std::nothrow) CRadarDevice();
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_Destroy(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    if (!device)
        return 0;
    // The destructor closes the link, so no separate Close call is needed before this one.
    delete device;
    return 1;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_OpenByPortNum(
    VORN_RADAR_HANDLE hDevice, int nPortNum, int nBaudRate, int nCmdAttempts, int bEnterCmdMode,
    int bReadVersion, int bReadSerialNumber, int nCmdTimeoutMs)
{
    CRadarDevice* device = Device(hDevice);
    if (!device)
        return 0;
    // The old link goes before the port is opened, so reopening the same port does not compete
    // with the device's own earlier transport. If opening then fails, the device stays closed.
    device->Close();
    std::unique_ptr<CSerialTransport> port = CSerialTransport::Open(nPortNum, nBaudRate);
    if (!port)
        return 0;
    CRadarDevice::OpenOptions options;
    options.nCmdAttempts = nCmdAttempts;
    options.nCmdTimeoutMs = nCmdTimeoutMs;
    // C callers pass flags as int, and any nonzero value counts as true. The two read flags matter
    // only together with bEnterCmdMode, since Open returns before the text reads without it.
    options.bEnterCmdMode = bEnterCmdMode != 0;
    options.bReadVersion = bReadVersion != 0;
    options.bReadSerialNumber = bReadSerialNumber != 0;
    return device->Open(std::move(port), options) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Serial_Close(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    if (!device)
        return 0;
    // Closing a device that is not open is harmless and also returns 1; 0 is left for a bad
    // handle.
    device->Close();
    return 1;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_IsConnected(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    return device && device->IsConnected() ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_StartCmdMode(VORN_RADAR_HANDLE hDevice,
                                                               int nAttempts, int nTimeoutMs)
{
    CRadarDevice* device = Device(hDevice);
    // The attempts and time-out given here are also remembered by the device and used later by
    // StopCmdMode.
    return device && device->StartCmdMode(nAttempts, nTimeoutMs) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_StopCmdMode(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    return device && device->StopCmdMode() ? 1 : 0;
}

static int FillText(bool ok, const std::string& text, CBaseStringA* out)
{
    if (!ok)
        return 0;
    // The size is passed along with the pointer, so the length does not depend on finding a
    // terminator.
    return out->SetString(text.c_str(), static_cast<int>(text.size())) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_GetVersion(VORN_RADAR_HANDLE hDevice,
                                                             CBaseStringA* pVersion)
{
    CRadarDevice* device = Device(hDevice);
    if (!device || !pVersion)
        return 0;
    std::string text;
    // FillText takes text by reference and reads it only in its body, after GetVersion has filled
    // it, so the order in which the arguments are evaluated does not matter.
    return FillText(device->GetVersion(&text), text, pVersion);
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_GetSerialNumber(VORN_RADAR_HANDLE hDevice,
                                                                  CBaseStringA* pSerialNumber)
{
    CRadarDevice* device = Device(hDevice);
    if (!device || !pSerialNumber)
        return 0;
    std::string text;
    return FillText(device->GetSerialNumber(&text), text, pSerialNumber);
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_GetParameter(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, int nCount, const unsigned short* pIds,
    unsigned int* pValues, int nTimeoutMs)
{
    CRadarDevice* device = Device(hDevice);
    // A count above what the write buffer allows is refused by the device before anything is sent,
    // so larger sets must be split by the caller.
    return device && device->GetParameter(wCmd, nCount, pIds, pValues, nTimeoutMs) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetParameter(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, int nCount, const unsigned short* pIds,
    const unsigned int* pValues, int nTimeoutMs)
{
    CRadarDevice* device = Device(hDevice);
    return device && device->SetParameter(wCmd, nCount, pIds, pValues, nTimeoutMs) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetDataTransferMode(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    // Data transfer mode is the normal report mode, whose frames carry state and range without
    // gate energies.
    return device && device->SetReportMode(radar::kReportModeNormal) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SetABDMode(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    return device && device->SetReportMode(radar::kReportModeAbd) ? 1 : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_GetWriteBufferMaxSize(VORN_RADAR_HANDLE hDevice)
{
    CRadarDevice* device = Device(hDevice);
    // A bad handle gives 0, so a caller dividing its data by this size has to test it first.
    return device ? device->WriteBufferSize() : 0;
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_ReadData(VORN_RADAR_HANDLE hDevice,
                                                           unsigned char* pBuffer, int nSize,
                                                           int nTimeoutMs, int)
{
    CRadarDevice* device = Device(hDevice);
    // A bad handle gives -1 like a lost link, because 0 already means that no data came in time.
    // The unnamed last parameter has no effect.
    return device ? device->ReadData(pBuffer, nSize, nTimeoutMs) : -1;
}

VORN_DATAPROCESS_C unsigned short VORN_Interface_RadarDevice_Protocol_SendCommand(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, const void* pPayload, int nLength,
    VORN_RadarDevice_AnswerCallback pfnAnswer, void* pUserData, int nTimeoutMs)
{
    CRadarDevice* device = Device(hDevice);
    if (!device)
        return VORN_RADAR_STATUS_NOT_OPEN;
    // This may live on the stack: the device calls the handler before SendCommand returns and does
    // not use it afterwards.
    AnswerForward forward = {pfnAnswer, hDevice, pUserData};
    // Without a callback no handler is passed either, and the result is then the status field of
    // the answer itself.
    return device->SendCommand(wCmd, static_cast<const uint8_t*>(pPayload), nLength,
                               pfnAnswer ? ForwardAnswer : nullptr, &forward, nullptr, nTimeoutMs);
}

VORN_DATAPROCESS_C int VORN_Interface_RadarDevice_Protocol_SendCommand_NoCheckAck(
    VORN_RADAR_HANDLE hDevice, unsigned short wCmd, const void* pPayload, int nLength)
{
    // Returns 1 once the frame is written, which says nothing about its effect. Should an answer
    // come after all, a later exchange discards it as one that is not its own.
    CRadarDevice* device = Device(hDevice);
    return device && device->SendWithoutAnswer(wCmd, static_cast<const uint8_t*>(pPayload), nLength)
               ? 1 : 0;
}
