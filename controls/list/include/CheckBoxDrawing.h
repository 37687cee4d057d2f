#pragma once
// The check box of header items and list cells: a filled box with a blue
// frame and, when checked, a 2-pixel check mark.
#include "Dc.h"

const COLORREF kCheckBoxFrameColor = RGB(51, 102, 153);
const COLORREF kCheckMarkColor = RGB(51, 153, 51);

// Fills box with fill, frames it and, when checked, draws the mark in
// markColor. The DC's pen and background colour are left as they were. A
// mark whose pen cannot be made is not drawn.
void DrawCheckBox(CDC* dc, const CRect& box, COLORREF fill, bool checked, COLORREF markColor);
