/*
 * Stacks the live messages downward in one pass, keeping the next free y and the rightmost edge,
 * from which the window size and close button follow. A single 100 x 20 title with a 150 x 30 text
 * gives a 248 x 102 window.
 */
#include "BalloonLayout.h"

#include <algorithm>

CSize PlaceBalloonEntries(BalloonEntry* const* entries, int count, CRect* closeRect)
{
    int y = 32;   // below the tail (20) and the body's top margin
    int right = 0;
    for (int i = 0; i < count; ++i) {
        BalloonEntry* e = entries[i];
        if (!e || e->m_nRemaining == 0)
            continue;
        const int th = e->m_nTitleHeight;
        e->m_rcIcon.SetRect(14, y, 44, y + 30);
        e->m_rcTitle.SetRect(54, y, 56 + e->m_nTitleWidth, y + th + 2);
        e->m_rcText.SetRect(54, y + th + 4, 56 + e->m_nTextWidth, y + th + e->m_nTextHeight + 6);
        right = std::max({right, (int)e->m_rcTitle.right, (int)e->m_rcText.right});
        y = std::max({e->m_rcIcon.bottom, e->m_rcTitle.bottom, e->m_rcText.bottom}) + 8;
    }
    int width = right + 40;
    // For example 246 becomes 248, whose 24-bit rows of 744 bytes need no padding.
    if (width % 4)
        width += 4 - width % 4;
    const int height = y + 6;
    if (closeRect)
        closeRect->SetRect(width - 30, 32, width - 10, 52);
    return CSize(width, height);
}
