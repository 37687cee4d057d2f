// The firmware download procedure of the firmware page.
#include "DownloadDlg.h"

#include "BaseBuffer.h"
#include "FileUtils.h"
#include "FirmwarePackets.h"
#include "Framework.h"
#include "FirmwareStrings_rc.h"
#include "TimeUtils.h"

#include <climits>

namespace {

// Whether the file's size is one the procedure can announce and show.
bool FitsTheProcedure(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &info))
        return true;   // the read that follows reports it
    // Both halves are joined as 64 bits. By the low half alone a 5 GB file would pass for 1 GB.
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return size <= static_cast<unsigned long long>(INT_MAX);
}

}  // namespace

void CDownloadDlg::DownloadFirmware()
{
    int port = 0, baud = 0;
    if (!OpenPortOfMainWindow(&port, &baud))
        return;

    unsigned char* data = nullptr;
    CString text;
    uint32_t value = 0;   // the last answer's value
    do {
        if (m_nPartitionTag == 0) {
            ShowNote(IDS_FW_NO_PARTITION, MB_ICONINFORMATION);
            break;
        }
        // The size travels in BinFileInfo's 32-bit field and is shown by the
        // size label and the progress bar as an int: a larger file is refused
        // before it is read and before any command goes out.
        const unsigned int size = FitsTheProcedure(m_szFilePath) ? ReadFileDataW(m_szFilePath, &data) : 0;
        if (size == 0) {
            ShowNote(IDS_FW_BIN_FILE_ERROR, MB_ICONINFORMATION);
            break;
        }

        if (!m_bBootLoaderMode) {
            // Into the boot loader: a soft reset, then the port again.
            VORN_Interface_RadarDevice_StartCmdMode(m_hDevice, 2, 50);
            VORN_Interface_RadarDevice_Protocol_SendCommand_NoCheckAck(m_hDevice, CMD_SOFT_RESET, nullptr, 0);
            HQ_Sleep(FIRMWARE_RESET_PAUSE_MS);
            const int reopened =
                VORN_Interface_RadarDevice_Serial_OpenByPortNum(m_hDevice, port, baud, 2, 0, 0, 0, 50);
            const unsigned short status = VORN_Interface_RadarDevice_Protocol_SendCommand(
                m_hDevice, CMD_GET_RUNNING_MODE, nullptr, 0, DownloadAckCallback, &value,
                FIRMWARE_CMD_TIMEOUT_MS);
            if (!reopened || status != 0 || value != 1) {
                AppendLog(AfxLoadText(IDS_FW_SOFT_RESET_FAILED));
                break;
            }
        }

        const uint32_t checksum = BinFileChecksum(data, size);
        text.Format(AfxLoadText(IDS_FW_FILE_SIZE), static_cast<int>(size));
        SetControlText(m_pFileSize, text);
        text.Format(AfxLoadText(IDS_FW_FILE_CHECKSUM), checksum);
        SetControlText(m_pFileVerifyNum, text);
        text.Format(AfxLoadText(IDS_FW_PROGRESS), 0.0);
        SetControlText(m_pDownloadProgressText, text);
        if (m_pDownloadProgress) {
            m_pDownloadProgress->SetMaxValue(static_cast<int>(size));
            m_pDownloadProgress->SetValue(0);
        }
        if (m_pDownloadingInfoLable)
            m_pDownloadingInfoLable->SetVisible(true);

        BinFileInfo info = {m_nPartitionTag, size, checksum};
        if (VORN_Interface_RadarDevice_Protocol_SendCommand(m_hDevice, CMD_SEND_BIN_INFO, &info, sizeof(info),
                                                            DownloadAckCallback, &value,
                                                            FIRMWARE_BIN_INFO_TIMEOUT_MS) != 0) {
            text.Format(AfxLoadText(IDS_FW_SEND_BIN_INFO_FAILED), static_cast<int>(value));
            AppendLog(text);
            break;
        }
        const unsigned int largest = BinPacketSize(value);
        if (largest <= BIN_PACKET_OVERHEAD) {
            AppendLog(AfxLoadText(IDS_FW_PACKET_TOO_SMALL));
            break;
        }

        AppendLog(AfxLoadText(IDS_FW_DOWNLOADING));
        unsigned int failedSerial = 0;
        const bool complete = SendBinPackets(
            data, size, largest - BIN_PACKET_OVERHEAD,
            [this, &value](const unsigned char* packet, unsigned int length) {
                return VORN_Interface_RadarDevice_Protocol_SendCommand(
                           m_hDevice, CMD_SEND_BIN_DATA, packet, static_cast<int>(length), DownloadAckCallback,
                           &value, FIRMWARE_CMD_TIMEOUT_MS) == 0;
            },
            [this, size, &text](unsigned int sent) {
                text.Format(AfxLoadText(IDS_FW_PROGRESS), sent * 100.0 / size);
                SetControlText(m_pDownloadProgressText, text);
                if (m_pDownloadProgress)
                    m_pDownloadProgress->SetValue(static_cast<int>(sent));
            },
            &failedSerial);
        if (complete) {
            AppendLog(AfxLoadText(IDS_FW_DOWNLOAD_SUCCESSFUL));
        } else {
            text.Format(AfxLoadText(IDS_FW_PACKET_FAILED), static_cast<int>(failedSerial), static_cast<int>(value));
            AppendLog(text);
        }
    } while (false);

    if (m_pDownloadInfoEdit)
        m_pDownloadInfoEdit->LineScroll(m_pDownloadInfoEdit->GetLineCount(), 0);
    if (data)
        ReleaseFileData(data);
    VORN_Interface_RadarDevice_Serial_Close(m_hDevice);
    if (m_pDownloadingInfoLable)
        m_pDownloadingInfoLable->SetVisible(false);
}
