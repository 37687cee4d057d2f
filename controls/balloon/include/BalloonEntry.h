#pragma once
// One message of the balloon window: what it says and where the layout put it.
#include "CString.h"
#include "Geometry.h"

// Icon kinds; the large ones are drawn like the small ones.
#ifndef TTI_NONE
#define TTI_NONE 0
#define TTI_INFO 1
#define TTI_WARNING 2
#define TTI_ERROR 3
#endif
#ifndef TTI_INFO_LARGE
#define TTI_INFO_LARGE 4
#define TTI_WARNING_LARGE 5
#define TTI_ERROR_LARGE 6
#endif

struct BalloonEntry {
    CString m_strTitle;
    CString m_strText;          // explicit line breaks start new lines
    int m_nIcon = TTI_NONE;
    int m_nTitleWidth = 0;      // measured by the layout
    int m_nTitleHeight = 0;
    int m_nTextWidth = 0;
    int m_nTextHeight = 0;
    CRect m_rcIcon;             // placed by the layout, client coordinates
    CRect m_rcTitle;
    CRect m_rcText;
    UINT m_nRemaining = 0;      // milliseconds left; 0: expired, no longer drawn
};
