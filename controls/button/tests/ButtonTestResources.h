#pragma once
#define IDD_BUTTON_TEST 100
#define IDC_CHECK 101
#define IDC_PUSH 102
#define IDC_RADIO1 103
#define IDC_RADIO2 104
#define IDC_RADIO3 105
#define IDC_PLAIN 106
#define IDC_LONE_RADIO 107
#define IDC_AFTER 108
// The realtime page's lamp and range readout, as its template has them.
#define IDC_LAMP 3001
#define IDC_RANGE 3002
