/*
 * Numbers the main dialog and its controls.
 */
#pragma once
// Main window: dialog 1000 and its controls.
#define IDD_MAIN_DIALOG        1000
#define IDC_BTN_REFRESH        1100
#define IDC_COMBO_PORT         1101
#define IDC_EDIT_BAUDRATE      1102
#define IDC_BTN_CONNECT        1103
#define IDC_STATIC_VERSION     1104
// The four radio ids are consecutive, as range calls such as CheckRadioButton expect.
#define IDC_RADIO_PARAM        1187
#define IDC_RADIO_REALTIME     1188
#define IDC_RADIO_DATA         1189
#define IDC_RADIO_FIRMWARE     1190
#define IDC_STATIC_PAGE_AREA   1200
