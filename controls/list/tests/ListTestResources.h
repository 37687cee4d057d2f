/*
 * Ids that link the test dialog's resource to its code.
 */
#pragma once
#define IDD_LIST_TEST 100
#define IDC_LIST 101
#define IDC_OTHER 102
