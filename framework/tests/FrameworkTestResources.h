// Ids of the test resources (FrameworkTest.rc).
#pragma once

#define IDD_BOTH_LANGUAGES   100   // English and Chinese
#define IDD_ENGLISH_ONLY     101
#define IDD_MODAL_EDITS      102
#define IDD_CHILD_PAGE       103
#define IDD_POPUP            104
#define IDD_LIST             105
#define IDD_CUSTOM_CLASS     106   // names the window class below

#define TEST_DIALOG_CLASS    "FrameworkTestDialogClass"

#define IDC_EDIT_FIRST       1001
#define IDC_EDIT_SECOND      1002
#define IDC_BUTTON           1003
#define IDC_LIST             1004
#define IDC_LABEL            1005

#define IDS_BOTH             200   // English and Chinese
#define IDS_ENGLISH_ONLY     201   // the Chinese block exists, without this string
#define IDS_MISSING          202
