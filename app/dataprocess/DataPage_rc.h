#pragma once
// Data page: dialog 4000, its controls and its strings.
#define IDD_DATA_PROCESS               4000
#define IDC_EDIT_SCAN_TIME             4003
#define IDC_EDIT_SAVE_FOLDER           4004
#define IDC_BTN_BROWSE_FOLDER          4005
#define IDC_COMBO_RANGE_GATE           4010
#define IDC_BTN_CAPTURE                4011
#define IDC_BTN_LOAD_DATA              4012
#define IDC_STATIC_SCAN_ENERGY_WAVE    4020
#define IDC_STATIC_SCAN_RANGE_WAVE     4021

#define IDS_CAPTURE_DATA               10200
#define IDS_STOP_CAPTURE               10201
#define IDS_SCAN_ENERGY_TITLE          10210
#define IDS_SCAN_ENERGY_AXIS_Y         10211
#define IDS_SCAN_ENERGY_AXIS_X         10212
#define IDS_SCAN_ENERGY_LEGEND_VALUE   10213
#define IDS_SCAN_ENERGY_LEGEND_TRIGGER 10214
#define IDS_SCAN_ENERGY_LEGEND_HOLD    10215
#define IDS_SCAN_ENERGY_TIP_TARGET     10216
#define IDS_SCAN_ENERGY_TIP_TRIGGER    10217
#define IDS_SCAN_ENERGY_TIP_HOLD       10218
#define IDS_SCAN_RANGE_TITLE           10230
#define IDS_SCAN_RANGE_AXIS_Y          10231
#define IDS_SCAN_RANGE_AXIS_X          10232
#define IDS_SCAN_RANGE_TIP             10233
