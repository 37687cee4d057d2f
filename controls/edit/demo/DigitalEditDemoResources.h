/*
 * Numbers the demo's dialog template and its two edit fields.
 */
#pragma once
#define IDD_DIGITAL_EDIT_DEMO 100
#define IDC_THRESHOLD 1001
#define IDC_GATE 1002
