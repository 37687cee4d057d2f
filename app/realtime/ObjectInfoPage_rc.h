#pragma once
// Realtime page: dialog 3000, its controls and its strings.
#define IDD_OBJECT_INFO                3000
#define IDC_BTN_INDICATOR              3001
#define IDC_STATIC_RANGE               3002
#define IDC_BTN_START                  3003
#define IDC_BTN_CALC_THRES             3004
#define IDC_BTN_APPLY_THRES            3005
#define IDC_STATIC_ENERGY_WAVE         3010
#define IDC_STATIC_DISTANCE_WAVE       3011

#define IDS_TARGET_RANGE               10300
#define IDS_ENERGY_TITLE               10310
#define IDS_ENERGY_Y_LABEL             10311
#define IDS_ENERGY_X_LABEL             10312
#define IDS_ENERGY_LEGEND_VALUE        10313
#define IDS_ENERGY_LEGEND_TRIGGER      10314
#define IDS_ENERGY_LEGEND_HOLD         10315
#define IDS_TOOLTIP_TARGET_ENERGY      10316
#define IDS_TOOLTIP_TRIGGER_ENERGY     10317
#define IDS_TOOLTIP_HOLD_ENERGY        10318
#define IDS_DISTANCE_TITLE             10330
#define IDS_DISTANCE_Y_LABEL           10331
#define IDS_DISTANCE_X_LABEL           10332
#define IDS_TOOLTIP_DISTANCE           10333
