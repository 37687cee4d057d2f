/*
 * Paints the box in layers, fill first, then frame, then mark, so that each stays visible over the
 * one before.
 */
#include "CheckBoxDrawing.h"

void DrawCheckBox(CDC* dc, const CRect& box, COLORREF fill, bool checked, COLORREF markColor)
{
    const COLORREF previousBk = dc->GetBkColor();
    dc->FillSolidRect(&box, fill);
    CBrush frame(kCheckBoxFrameColor);
    dc->FrameRect(&box, &frame);
    if (checked) {
        const int w = box.Width();
        const int h = box.Height();
        CPen pen(PS_SOLID, 2, markColor);
        CPen* previousPen = dc->SelectObject(&pen);
        // In a 20 x 20 box at the origin the mark runs (16,4), (8,16), (4,10).
        dc->MoveTo(box.right - w / 5, box.top + h / 5);
        dc->LineTo(box.left + 2 * w / 5, box.top + 4 * h / 5);
        dc->LineTo(box.left + w / 5, box.top + h / 2);
        dc->SelectObject(previousPen);
    }
    dc->SetBkColor(previousBk);
}
