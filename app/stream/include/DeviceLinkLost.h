#pragma once
// Posted when a page's stream ended because the serial link went away (the
// device closed itself): by the page's worker to its page, after the run's
// usual end, and by the page on to its parent, the main window, which closes
// the port and tells the user. wParam and lParam 0; handlers return 1.
#define WM_DEVICE_LINK_LOST (WM_USER + 0x103)
