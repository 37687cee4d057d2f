#pragma once
// Where the parts of a list cell (and a header item's check box) lie.
//
// Drawing and hit-testing both take their rectangles from here, so a click
// lands on what is drawn. All halves truncate toward zero.
#include "Geometry.h"

// The cell rectangle shrunk by 1 pixel on every side: what a cell is drawn in.
CRect CellInnerRect(const RECT& cell);

// A box at the left of area: 2 pixels in, min(width, 20) x min(height, 20),
// centred vertically.
CRect CheckBoxRect(const RECT& area);

// A box at the right of area: 2 pixels in, min(width, 20) wide, placed
// vertically like the check box.
CRect ComboArrowRect(const RECT& area);

// The text area of a plain cell drawn in inner after an image slot of
// imageWidth pixels: the slot is cut off at the left, then 2 pixels on each
// side when more than 4 remain.
CRect PlainCellTextRect(const RECT& inner, int imageWidth);

// Bits of a cell button's placement.
const int kButtonPlaceRight = 2;    // at the right end of the text area, else centred
const int kButtonPlaceBottom = 8;   // at the bottom, else centred vertically

// A push button of width x height inside the text area of a plain cell,
// before the 1-pixel shrink it is drawn with.
CRect CellButtonRect(const RECT& textArea, int width, int height, int placement);

// The highlighted bar of a progress cell drawn in inner, percent of the room
// (negative: none). frame receives the grey framed area.
CRect ProgressBarRect(const RECT& inner, int percent, CRect* frame);

// The cell a list's in-cell editor or combo is open on, as stored in its
// window's user data: row in the high 16 bits, column in the low 16 bits.
inline LONG_PTR PackCell(int row, int column) { return (LONG_PTR)(((row & 0xFFFF) << 16) | (column & 0xFFFF)); }
inline int UnpackCellRow(LONG_PTR packed) { return (int)((packed >> 16) & 0xFFFF); }
inline int UnpackCellColumn(LONG_PTR packed) { return (int)(packed & 0xFFFF); }
