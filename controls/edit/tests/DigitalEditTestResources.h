/*
 * Plain integer macros, so resource scripts and C++ can both include them.
 */
#pragma once
#define IDD_DIGITAL_EDIT_TEST 100
#define IDC_FIRST 1001
#define IDC_SECOND 1002
