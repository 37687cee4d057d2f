/*
 * Turns an axis's value range, or its custom texts, into label strings and DrawText cells, then
 * draws them along the strip. DrawLabels asks for the text and the cell of each index in turn.
 * Both depend only on the current fields, so a changed field shows at the next draw. The draw
 * method called picks the direction; m_nOrientation is not read here. Custom labels are heap
 * copies owned by m_Labels.
 */
#include "Coordinate.h"

#include <math.h>

namespace {

const wchar_t kLabelFace[] = L"\u9ed1\u4f53";
const double kWrapSlack = 1e-16;

// Nearest whole number, halves away from zero.
double Near(double x)
{
    return x < 0 ? -floor(-x + 0.5) : floor(x + 0.5);
}

int NearInt(double x)
{
    return static_cast<int>(Near(x));
}

} // namespace

// The defaults give five labels 16384 apart, automatic decimals (-1) and no wrapping (period -1).
CCoordinate::CCoordinate()
    : m_nOrientation(0), m_nAlignment(0), m_nLabelCount(5), m_dMin(-32768.0), m_dMax(32768.0),
      m_dWrapMin(0.0), m_dWrapMax(0.0), m_dPeriod(-1.0), m_rcAxis{0, 0, 0, 0},
      m_clrText(GetSysColor(COLOR_WINDOWTEXT)), m_nMargin(0), m_nDecimals(-1)
{
    m_font.CreatePointFont(80, kLabelFace);
}

CCoordinate::~CCoordinate()
{
    FreeLabels();
}

void CCoordinate::FreeLabels()
{
    // The array holds untyped pointers; without the cast the destructor of each Text would not
    // run.
    for (int i = 0; i < m_Labels.GetCount(); ++i)
        delete static_cast<CoordinateLabel*>(m_Labels.GetAt(i));
    m_Labels.RemoveAll();
}

void CCoordinate::SetFont(int pt, COLORREF colour, int decimals)
{
    // The old font must be released before CFont can take a new one.
    m_font.DeleteObject();
    // CreatePointFont counts in tenths of a point.
    m_font.CreatePointFont(pt * 10, kLabelFace);
    m_clrText = colour;
    m_nDecimals = decimals;
    m_nMargin = 0;
    m_strPrefix.Empty();
    m_strSuffix.Empty();
}

void CCoordinate::SetLabels(CPtrArrayCtrl* labels)
{
    // The old labels go first, so labels must not be m_Labels itself.
    FreeLabels();
    if (!labels)
        return;
    for (int i = 0; i < labels->GetCount(); ++i) {
        const CoordinateLabel* source = static_cast<const CoordinateLabel*>(labels->GetAt(i));
        if (!source)
            continue;
        CoordinateLabel* copy = new CoordinateLabel{source->Index, source->Text};
        // A negative result means the array did not take the copy, so it is still ours to delete.
        if (m_Labels.AddData(copy) < 0)
            delete copy;
    }
}

int CCoordinate::CompareLabelIndex(void* element, void* key)
{
    const CoordinateLabel* label = static_cast<const CoordinateLabel*>(element);
    return label && label->Index == static_cast<int>(reinterpret_cast<INT_PTR>(key));
}

// The value between neighbouring labels. A single label has no neighbour:
// its step is the whole range.
double CCoordinate::Step() const
{
    if (m_nLabelCount == 1)
        return m_dMax - m_dMin;
    return (m_dMax - m_dMin) / (m_nLabelCount - 1);
}

int CCoordinate::GetLabelDecimals() const
{
    if (m_nDecimals >= 0)
        return m_nDecimals;
    int d = 0;
    double t = Step();
    // Counts the tenfold steps until the step reaches 1: 0.05 becomes 0.5, then 5, giving 2
    // decimals. The limit of 10 also ends the loop for a step of zero.
    while (fabs(t) < 1 && d < 10) {
        t *= 10;
        ++d;
    }
    return d;
}

CString CCoordinate::GetLabelText(int i, BOOL vertical) const
{
    const int n = m_nLabelCount;
    if (i < 0 || i >= n)
        return CString();
    // A custom text replaces the number entirely, without prefix or suffix.
    int found = m_Labels.FindData(reinterpret_cast<void*>(static_cast<INT_PTR>(i)), &CCoordinate::CompareLabelIndex);
    if (found >= 0)
        return static_cast<const CoordinateLabel*>(m_Labels.GetAt(found))->Text;

    const int d = GetLabelDecimals();
    const double step = Step();
    // Index 0 is the top of a vertical axis but m_dMin is at its bottom, so the count runs
    // backwards there.
    double v = n == 1 ? m_dMin : m_dMin + (vertical ? n - i - 1 : i) * step;
    const double scale = pow(10.0, d);
    // Rounding to the printed decimals comes before the wrap test, so floating-point noise cannot
    // push a label at the window's edge out of it.
    v = Near(scale * v) / scale;
    if (m_dPeriod > 0 && (v < m_dWrapMin - kWrapSlack || v > m_dWrapMax + kWrapSlack)) {
        // With a window of 0 .. 360 and period 360, 730 becomes 10; -30 is left by the truncation
        // and then raised to 330. 360 itself stays.
        v -= trunc(v / m_dPeriod) * m_dPeriod;
        if (v < m_dWrapMin - kWrapSlack)
            v += m_dPeriod;
        else if (v > m_dWrapMax + kWrapSlack)
            v -= m_dPeriod;
    }
    if (v == 0)
        v = 0;   // a value rounded to zero reads "0", never "-0"
    // Prefix and suffix are text, not part of the format.
    CString number;
    number.Format(L"%.*f", d, v);
    return m_strPrefix + number + m_strSuffix;
}

// End labels sit flush with the strip's ends, the others are centred on their position. For 5
// labels on 400 pixels the pitch is 100: label 0 gets 0 .. 100, label 1 gets 50 .. 150 and label 4
// gets 300 .. 400.
void CCoordinate::GetLabelCell(int i, BOOL vertical, RECT* cell, UINT* flags) const
{
    const int n = m_nLabelCount;
    const int length = vertical ? m_rcAxis.bottom - m_rcAxis.top : m_rcAxis.right - m_rcAxis.left;
    const double pitch = n < 2 ? 0.0 : static_cast<double>(length) / (n - 1);
    int from, to;
    // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE.
    UINT along = DT_END_ELLIPSIS | DT_SINGLELINE;
    if (n == 1) {
        from = 0;   // a single label may use the whole strip
        to = length;
    } else if (i == 0) {
        from = 0;
        to = NearInt(pitch);
    } else if (i == n - 1) {
        from = NearInt((i - 1) * pitch);
        to = NearInt(i * pitch);
        along |= vertical ? DT_BOTTOM : DT_RIGHT;
    } else {
        from = NearInt((i - 0.5) * pitch);
        to = NearInt((i + 0.5) * pitch);
        along |= vertical ? DT_VCENTER : DT_CENTER;
    }

    RECT r = m_rcAxis;
    // Zero means left or top, which is also what an unknown alignment gets, without a margin.
    UINT across = 0;
    if (vertical) {
        r.top = m_rcAxis.top + from;
        r.bottom = m_rcAxis.top + to;
        if (m_nAlignment == 0) {
            r.left += m_nMargin;
        } else if (m_nAlignment == 1) {
            across = DT_CENTER;
        } else if (m_nAlignment == 2) {
            r.right -= m_nMargin;
            across = DT_RIGHT;
        }
    } else {
        r.left = m_rcAxis.left + from;
        r.right = m_rcAxis.left + to;
        if (m_nAlignment == 0) {
            r.top += m_nMargin;
        } else if (m_nAlignment == 1) {
            across = DT_VCENTER;
        } else if (m_nAlignment == 2) {
            r.bottom -= m_nMargin;
            across = DT_BOTTOM;
        }
    }
    if (cell)
        *cell = r;
    if (flags)
        *flags = along | across;
}

void CCoordinate::DrawLabels(CDC* dc, BOOL vertical)
{
    if (!dc)
        return;
    for (int i = 0; i < m_nLabelCount; ++i) {
        CString text = GetLabelText(i, vertical);
        RECT cell;
        UINT flags;
        GetLabelCell(i, vertical, &cell, &flags);
        dc->DrawText(text, text.GetLength(), &cell, flags);
    }
}

void CCoordinate::DrawHorizontalLabels(CDC* dc)
{
    DrawLabels(dc, FALSE);
}

void CCoordinate::DrawVerticalLabels(CDC* dc)
{
    DrawLabels(dc, TRUE);
}
