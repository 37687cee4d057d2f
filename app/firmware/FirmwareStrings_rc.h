#pragma once
// String-table ids of the firmware page.
#define IDS_FW_BIN_FILE_OPEN_FAILED     10402
#define IDS_FW_PORT_NOT_SELECTED        10403
#define IDS_FW_PORT_OPEN_FAILED         10404
#define IDS_FW_QUERY_START              10405
#define IDS_FW_ENABLE_PROGRAM_FAILED    10406
#define IDS_FW_RUNNING_MODE_FAILED      10407
#define IDS_FW_DEVICE_ID_FAILED         10408
#define IDS_FW_PARTITION_INFO_FAILED    10409
#define IDS_FW_BIN_FILE_ERROR           10410
#define IDS_FW_NO_PARTITION             10411
#define IDS_FW_SOFT_RESET_FAILED        10412
#define IDS_FW_SEND_BIN_INFO_FAILED     10413
#define IDS_FW_PACKET_FAILED            10414
#define IDS_FW_DOWNLOADING              10415
#define IDS_FW_DOWNLOAD_SUCCESSFUL      10416
#define IDS_FW_FILE_SIZE                10417
#define IDS_FW_FILE_CHECKSUM            10418
#define IDS_FW_PROGRESS                 10419
#define IDS_FW_PACKET_TOO_SMALL         10420
#define IDS_FW_DEVICE_ID                10421
#define IDS_FW_CURRENT_FIRMWARE         10422
#define IDS_FW_DEVICE_ID_UNKNOWN        10423
