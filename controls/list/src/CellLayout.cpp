/*
 * Computes the rectangles of a cell's parts by integer arithmetic alone, with no window or DC
 * involved. Check box and combo arrow share one size limit and vertical centring, so they line up
 * within a row.
 */
#include "CellLayout.h"

#include <algorithm>

namespace {
const int kBoxSize = 20;
const int kBoxInset = 2;

// Top and bottom of a box of (at most) kBoxSize, centred in area.
void CentreBoxVertically(const RECT& area, CRect& box)
{
    const int height = std::min<int>(area.bottom - area.top, kBoxSize);
    // Each half is truncated separately: an area from 0 to 30 gives a box from 5 to 25, and one 17
    // high is filled exactly.
    box.top = (area.top + area.bottom) / 2 - height / 2;
    box.bottom = box.top + height;
}
}  // namespace

CRect CellInnerRect(const RECT& cell)
{
    return CRect(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
}

CRect CheckBoxRect(const RECT& area)
{
    CRect box;
    box.left = area.left + kBoxInset;
    box.right = box.left + std::min<int>(area.right - area.left, kBoxSize);
    CentreBoxVertically(area, box);
    return box;
}

CRect ComboArrowRect(const RECT& area)
{
    CRect box;
    box.right = area.right - kBoxInset;
    box.left = box.right - std::min<int>(area.right - area.left, kBoxSize);
    CentreBoxVertically(area, box);
    return box;
}

CRect PlainCellTextRect(const RECT& inner, int imageWidth)
{
    CRect text(inner);
    text.left += imageWidth;
    // At 4 pixels or fewer the padding would leave nothing, so the narrow rectangle stays as it
    // is.
    if (text.Width() > 4) {
        text.left += 2;
        text.right -= 2;
    }
    return text;
}

CRect CellButtonRect(const RECT& textArea, int width, int height, int placement)
{
    CRect button;
    if (placement & kButtonPlaceRight) {
        button.left = textArea.right - width;
        button.right = textArea.right;
    } else {
        button.left = (textArea.left + textArea.right) / 2 - width / 2;
        button.right = button.left + width;
    }
    if (placement & kButtonPlaceBottom) {
        button.top = textArea.bottom - height;
        button.bottom = textArea.bottom;
    } else {
        button.top = (textArea.top + textArea.bottom) / 2 - height / 2;
        button.bottom = button.top + height;
    }
    return button;
}

CRect ProgressBarRect(const RECT& inner, int percent, CRect* frame)
{
    CRect area(inner);
    area.bottom -= 1;
    area.left += 1;
    if (frame)
        *frame = area;
    if (percent < 0)
        return CRect();
    CRect bar(area.left + 2, area.top + 2, 0, area.bottom);
    // With inner from 0 to 103, the bar starts at 3 and has 100 pixels of room: 50 percent ends at
    // 53, while 150 percent is cut to 103. The 64-bit product keeps a large percent from
    // overflowing.
    const long long length = (long long)(area.right - bar.left) * percent / 100;
    // Above 100 % the bar stops at the frame instead of running into the next cell.
    bar.right = (int)std::min<long long>(bar.left + length, area.right);
    return bar;
}
