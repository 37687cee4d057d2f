#pragma once
// Sizes at the UI scale factor (fonts, axis sizes, line widths of the pages'
// charts).

// int(value x scale), truncated toward zero, held within the int range, so
// that a hand-edited width or size cannot overflow.
int ScaledSize(double value, double scale);
