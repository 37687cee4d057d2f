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
        // Without its pen (GDI exhausted) the mark is left out.
        CPen pen(PS_SOLID, 2, markColor);
        CPen* previousPen = pen.m_hObject ? dc->SelectObject(&pen) : nullptr;
        if (previousPen) {
            dc->MoveTo(box.right - w / 5, box.top + h / 5);
            dc->LineTo(box.left + 2 * w / 5, box.top + 4 * h / 5);
            dc->LineTo(box.left + w / 5, box.top + h / 2);
            dc->SelectObject(previousPen);
        }
    }
    dc->SetBkColor(previousBk);
}
