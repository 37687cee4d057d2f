/*
 * Finds the first line's top from the alignment and steps down from there by height and gap.
 */
#include "MultiLineLayout.h"

std::vector<float> LayOutLineTops(float top, float height, const std::vector<float>& lineHeights, int lineSpacing,
                                  int lineAlignment)
{
    std::vector<float> tops;
    const float n = (float)lineHeights.size();
    if (lineHeights.empty())
        return tops;
    float sum = 0.0f;
    for (float h : lineHeights)
        sum += h;
    // Two lines of 20 in a height of 100 get a gap of 60 / 3 = 20. Lines taller than the rectangle
    // make it negative, so they overlap.
    const float gap = lineSpacing != 0 ? (float)lineSpacing : (height - sum) / (n + 1.0f);
    float y;
    switch (lineAlignment) {
    case MULTI_LINE_NEAR: y = top + gap; break;
    // With top 0, the same two lines and a spacing of 5, near starts at 5, centre at 5 + 45 / 2 =
    // 27.5 and far at 50.
    case MULTI_LINE_CENTER: y = top + gap + (height - sum - (n + 1.0f) * gap) * 0.5f; break;
    case MULTI_LINE_FAR: y = top + height - sum - n * gap; break;
    default: y = 0.0f; break;
    }
    for (float h : lineHeights) {
        tops.push_back(y);
        y += h + gap;
    }
    return tops;
}
