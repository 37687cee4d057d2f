#pragma once
// Where the colour label puts the lines of its caption: a plain function of
// the measured line heights, free of windows and drawing.
#include <vector>

// Line alignments, with the values of GDI+'s StringAlignment.
enum MultiLineAlignment {
    MULTI_LINE_NEAR = 0,
    MULTI_LINE_CENTER = 1,
    MULTI_LINE_FAR = 2,
};

// The top of each line, laid out in a rectangle from top to top + height.
// lineSpacing 0 spaces the lines evenly: gap g = (height - sum of heights) /
// (lines + 1) above, between and below them (all alignments then give the
// same tops). lineSpacing above 0 is the gap g in pixels, and the block of
// lines with a gap above each one starts at top + g (near), is centred
// (centre) or ends one gap above the bottom (far). An alignment of any other
// value puts the first line at 0. Each next line starts its height plus g below.
std::vector<float> LayOutLineTops(float top, float height, const std::vector<float>& lineHeights, int lineSpacing,
                                  int lineAlignment);
