/*
 * Numbers the strings that several parts of the tool use, with general captions and buttons from
 * 10000 and connection messages from 10100. A new id must not repeat one used by another string
 * header.
 */
#pragma once
// String-table ids shared across the tool.
#define IDS_SOCKET_INIT_FAILED        102
#define IDS_CAPTION_ERROR             10000
#define IDS_CAPTION_NOTE              10001
#define IDS_CAPTION_SUCCESS           10002
#define IDS_BUTTON_START              10003
#define IDS_BUTTON_PAUSE              10004
#define IDS_CHART_HELP                10005
#define IDS_CONNECT                   10100
#define IDS_DISCONNECT                10101
#define IDS_NO_DEVICE                 10102
#define IDS_DEVICE_NOT_CONNECTED      10103
#define IDS_OPEN_DEVICE_FAILED        10104
#define IDS_SET_DATA_TRANSFER_FAILED  10106
#define IDS_SET_FUNCTION_MODE_FAILED  10107
