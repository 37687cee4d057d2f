#pragma once
// Threshold calculation dialog: dialog 3500, its controls and its strings.
#define IDD_SENSING_COLLECTOR          3500
#define IDC_LIST_GATES                 3501
#define IDC_PROGRESS_COLLECT           3502

#define IDS_SET_THRESHOLD_SUCCEEDED    10301
#define IDS_SET_THRESHOLD_FAILED       10302
#define IDS_COLUMN_RANGE_GATE          10350
#define IDS_COLUMN_TRIGGER_ENERGY      10351
#define IDS_COLUMN_HOLD_ENERGY         10352
