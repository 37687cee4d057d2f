/*
 * Checks the axis labels of CCoordinate from the text through the cell rectangle to the drawn
 * pixels. Most checks are tables of cases: each case fills the public members of a fresh axis,
 * asks for label texts or cells and compares them with literal results, so no window is needed.
 * The font test compares against the screen's resolution, and the drawing test renders into an
 * in-memory bitmap and searches it for ink. SCOPED_TRACE adds the case name to a failure, so a new
 * table row needs a telling name.
 */
#include "Coordinate.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const CCoordinate& axis, BOOL vertical)
{
    std::vector<std::wstring> out;
    // The string object is copied into the vector before the temporary label text is destroyed.
    for (int i = 0; i < axis.m_nLabelCount; ++i)
        out.push_back(axis.GetLabelText(i, vertical).GetString());
    return out;
}

// Pairs a label's rectangle with its DrawText flags, so one EXPECT_EQ covers both. The stream
// operator below makes a mismatch readable in the test log.
struct Cell {
    RECT rect;
    UINT flags;
    bool operator==(const Cell& o) const { return EqualRect(&rect, &o.rect) && flags == o.flags; }
};

std::ostream& operator<<(std::ostream& os, const Cell& c)
{
    // Switches back to decimal, because std::hex would otherwise stick to the stream and change
    // later numbers.
    return os << "(" << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom
              << " flags 0x" << std::hex << c.flags << std::dec << ")";
}

Cell CellOf(const CCoordinate& axis, int i, BOOL vertical)
{
    Cell c;
    axis.GetLabelCell(i, vertical, &c.rect, &c.flags);
    return c;
}

} // namespace

// The values are spread evenly from min to max, both ends included. For 0..15 with 7 labels the
// step is 2.5, so 2.5, 7.5 and 12.5 print as 3, 8 and 13. A vertical axis starts with the maximum:
// 0..11.2 with 5 labels gives 11.2, 8.4, 5.6, 2.8 and 0 before rounding.
TEST(CoordinateLabels, NumericTexts)
{
    struct Case {
        const char* name;
        BOOL vertical;
        int count;
        double min, max;
        // -1 asks for automatic decimals, which follow the step: 0.5 gives one and 0.05 gives two.
        // The 2.5 step of the first case still prints none.
        int decimals;
        // A period of -1 leaves values unwrapped. With period 63 and window 0..63, -10 becomes 53
        // and 126 becomes 0 after two periods, while 63 itself stays, as the window includes its
        // upper end.
        double period, wrapMin, wrapMax;
        const wchar_t* prefix;
        const wchar_t* suffix;
        // One text per label in index order. The size is compared too, so the case without labels
        // needs an empty list.
        std::vector<std::wstring> texts;
    } cases[] = {
        {"halves are rounded away from zero before printing", FALSE, 7, 0, 15, -1, -1, 0, 0, L"", L"",
         {L"0", L"3", L"5", L"8", L"10", L"13", L"15"}},
        {"fixed decimals", FALSE, 7, 0, 15, 1, -1, 0, 0, L"", L"",
         {L"0.0", L"2.5", L"5.0", L"7.5", L"10.0", L"12.5", L"15.0"}},
        {"a vertical axis reads from the top", TRUE, 5, 0, 11.2, -1, -1, 0, 0, L"", L"",
         {L"11", L"8", L"6", L"3", L"0"}},
        {"nothing wraps inside the wrap window", FALSE, 22, 0, 63, -1, 63, 0, 63, L"", L"",
         {L"0", L"3", L"6", L"9", L"12", L"15", L"18", L"21", L"24", L"27", L"30", L"33", L"36", L"39", L"42",
          L"45", L"48", L"51", L"54", L"57", L"60", L"63"}},
        {"a shifted range wraps by the period", FALSE, 22, -10, 53, -1, 63, 0, 63, L"", L"",
         {L"53", L"56", L"59", L"62", L"2", L"5", L"8", L"11", L"14", L"17", L"20", L"23", L"26", L"29", L"32",
          L"35", L"38", L"41", L"44", L"47", L"50", L"53"}},
        {"a range beyond one period wraps back into the window", FALSE, 3, 126, 130, 0, 63, 0, 63, L"", L"",
         {L"0", L"2", L"4"}},
        {"negative halves", FALSE, 5, -2.5, 2.5, 0, -1, 0, 0, L"", L"", {L"-3", L"-1", L"0", L"1", L"3"}},
        {"a value rounded to zero has no sign", FALSE, 2, -0.4, 0.4, 0, -1, 0, 0, L"", L"", {L"0", L"0"}},
        {"automatic decimals for a step of 0.5", FALSE, 3, 0, 1, -1, -1, 0, 0, L"", L"", {L"0.0", L"0.5", L"1.0"}},
        {"automatic decimals for a step of 0.05", TRUE, 3, 0, 0.1, -1, -1, 0, 0, L"", L"",
         {L"0.10", L"0.05", L"0.00"}},
        {"a zero step prints ten decimals", FALSE, 2, 5, 5, -1, -1, 0, 0, L"", L"",
         {L"5.0000000000", L"5.0000000000"}},
        {"prefix and suffix are printed as text, % included", FALSE, 3, 0, 100, -1, -1, 0, 0, L"%d~", L" %",
         {L"%d~0 %", L"%d~50 %", L"%d~100 %"}},
        {"a single label shows the minimum", FALSE, 1, 7, 20, -1, -1, 0, 0, L"", L"s", {L"7s"}},
        {"no labels", FALSE, 0, 0, 10, -1, -1, 0, 0, L"", L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCoordinate axis;
        axis.m_nOrientation = c.vertical ? 1 : 0;
        axis.m_nLabelCount = c.count;
        axis.m_dMin = c.min;
        axis.m_dMax = c.max;
        axis.m_nDecimals = c.decimals;
        axis.m_dPeriod = c.period;
        axis.m_dWrapMin = c.wrapMin;
        axis.m_dWrapMax = c.wrapMax;
        axis.m_strPrefix = c.prefix;
        axis.m_strSuffix = c.suffix;
        EXPECT_EQ(Texts(axis, c.vertical), c.texts);
    }
}

// Custom labels replace the numbers only at the positions they name; 0 and 2 keep theirs. The
// first entry for a position wins over a later duplicate, and one beyond the label count has no
// effect.
TEST(CoordinateLabels, CustomTextsReplaceNamedPositions)
{
    CPtrArrayCtrl mine;
    CoordinateLabel first = {1, L"-60s"}, second = {3, L"now"}, again = {1, L"ignored"}, outside = {9, L"x"};
    mine.AddData(&first);
    mine.AddData(&second);
    mine.AddData(&again);
    mine.AddData(&outside);

    CCoordinate axis;
    axis.m_nLabelCount = 4;
    axis.m_dMin = 0;
    axis.m_dMax = 3;
    axis.SetLabels(&mine);
    // Changed between SetLabels and the check to prove that the axis holds its own copy of the
    // text.
    first.Text = L"changed after the copy";
    EXPECT_EQ(Texts(axis, FALSE), (std::vector<std::wstring>{L"0", L"-60s", L"2", L"now"}));

    // Passing null clears the custom labels and brings all the numbers back.
    axis.SetLabels(nullptr);
    EXPECT_EQ(axis.m_Labels.GetCount(), 0);
    EXPECT_EQ(Texts(axis, FALSE), (std::vector<std::wstring>{L"0", L"1", L"2", L"3"}));
}

// A cell is one label pitch long. On a strip from 10 to 410 with 5 labels the pitch is 100: label
// 0 starts at the edge (10..110), label 2 is centred on 210 (160..260) and label 4 ends at the
// edge (310..410). Uneven pitches are rounded per edge: 400 / 6 puts label 5 at 300..366.67,
// stored as 367.
TEST(CoordinateLabels, CellsAndFlags)
{
    // DT_LEFT and DT_TOP are both 0, so naming them in the table documents the intent but cannot
    // make a comparison fail. DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
    const UINT kBase = DT_END_ELLIPSIS | DT_SINGLELINE;
    struct Case {
        const char* name;
        BOOL vertical;
        RECT strip;
        // Alignment places the text across the strip: 0 is the near edge, 1 the centre, 2 the far
        // edge. The margin pulls the cell in from the aligned edge and is ignored when centred: 3
        // turns top 100 into 103, or bottom 120 into 117.
        int count, alignment, margin;
        // Holds the label indices to check; cells must have an entry at the same place for each.
        std::vector<int> labels;
        std::vector<Cell> cells;
    } cases[] = {
        {"horizontal, near edge with margin", FALSE, {10, 100, 410, 120}, 5, 0, 3, {0, 2, 4},
         {{{10, 103, 110, 120}, kBase | DT_LEFT},
          {{160, 103, 260, 120}, kBase | DT_CENTER},
          {{310, 103, 410, 120}, kBase | DT_RIGHT}}},
        {"horizontal, centred", FALSE, {10, 100, 410, 120}, 5, 1, 3, {1},
         {{{60, 100, 160, 120}, kBase | DT_CENTER | DT_VCENTER}}},
        {"horizontal, far edge", FALSE, {10, 100, 410, 120}, 5, 2, 3, {4},
         {{{310, 100, 410, 117}, kBase | DT_RIGHT | DT_BOTTOM}}},
        {"horizontal, uneven pitch rounds the cell edges", FALSE, {0, 0, 400, 20}, 7, 0, 0, {1, 5},
         {{{33, 0, 100, 20}, kBase | DT_CENTER}, {{300, 0, 367, 20}, kBase | DT_CENTER}}},
        {"vertical, far edge with margin", TRUE, {0, 20, 40, 320}, 4, 2, 4, {0, 1, 3},
         {{{0, 20, 36, 120}, kBase | DT_TOP | DT_RIGHT},
          {{0, 70, 36, 170}, kBase | DT_VCENTER | DT_RIGHT},
          {{0, 220, 36, 320}, kBase | DT_BOTTOM | DT_RIGHT}}},
        {"vertical, near edge", TRUE, {0, 20, 40, 320}, 4, 0, 4, {2},
         {{{4, 170, 40, 270}, kBase | DT_VCENTER | DT_LEFT}}},
        {"vertical, centred", TRUE, {0, 20, 40, 320}, 4, 1, 4, {3},
         {{{0, 220, 40, 320}, kBase | DT_BOTTOM | DT_CENTER}}},
        {"a single label may use the whole strip", FALSE, {10, 0, 210, 20}, 1, 0, 0, {0},
         {{{10, 0, 210, 20}, kBase | DT_LEFT}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCoordinate axis;
        axis.m_rcAxis = c.strip;
        axis.m_nLabelCount = c.count;
        axis.m_nAlignment = c.alignment;
        axis.m_nMargin = c.margin;
        for (size_t k = 0; k < c.labels.size(); ++k)
            EXPECT_EQ(CellOf(axis, c.labels[k], c.vertical), c.cells[k]) << "label " << c.labels[k];
    }
}

TEST(CoordinateFont, SetFontReplacesFontAndResetsTheDecorations)
{
    CCoordinate axis;
    LOGFONTW initial = {};
    ASSERT_TRUE(axis.m_font.GetLogFont(&initial));
    EXPECT_STREQ(initial.lfFaceName, L"\u9ed1\u4f53");

    // Set to values other than the expected ones first, so that the checks below show SetFont
    // resetting them.
    axis.m_nMargin = 5;
    axis.m_strPrefix = L"p";
    axis.m_strSuffix = L"s";
    axis.SetFont(16, 0xFFFFFF, 0);
    LOGFONTW lf = {};
    ASSERT_TRUE(axis.m_font.GetLogFont(&lf));
    EXPECT_STREQ(lf.lfFaceName, L"\u9ed1\u4f53");
    HDC screen = GetDC(nullptr);
    // The expected heights are computed from the actual resolution, so the test does not depend on
    // the display scaling.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Sizes are in tenths of a point, with 720 to the inch, and a negative height means character
    // height. At 96 dpi, 80 gives -11 and 160 gives -21.
    EXPECT_EQ(initial.lfHeight, -MulDiv(80, dpi, 720));   // 8 pt by default
    EXPECT_EQ(lf.lfHeight, -MulDiv(160, dpi, 720));
    EXPECT_EQ(axis.m_clrText, 0xFFFFFFu);
    EXPECT_EQ(axis.m_nDecimals, 0);
    EXPECT_EQ(axis.m_nMargin, 0);
    EXPECT_TRUE(axis.m_strPrefix.IsEmpty());
    EXPECT_TRUE(axis.m_strSuffix.IsEmpty());
}

namespace {

// A white 32-bit DIB in a memory DC, for drawing labels in black.
class LabelCanvas {
public:
    LabelCanvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        // A negative height makes the rows run from the top, so pixel x, y is at y * width + x.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        m_bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
        // A new DIB section is zeroed, which is black and would count as ink everywhere.
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = 0xFFFFFF;
    }
    ~LabelCanvas()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        // A bitmap cannot be deleted while selected into a DC, so the old one is put back first.
        // The DC itself goes afterwards, as a member.
        DeleteObject(m_bitmap);
    }
    CDC* Dc() { return &m_dc; }
    // The top byte is masked out, because it carries no colour. Any shade other than pure white
    // counts, so smoothed glyph edges are ink too.
    bool Inked(int x, int y) const { return (m_bits[y * m_width + x] & 0xFFFFFF) != 0xFFFFFF; }
    // Bounding box of all ink; empty when there is none.
    RECT InkBox() const
    {
        // Starts inside out, so without ink left stays greater than right and IsRectEmpty is true.
        // The right and bottom edges are exclusive, hence the + 1 below.
        RECT box = {m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Inked(x, y)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

private:
    int m_width, m_height;
    HBITMAP m_bitmap = nullptr;
    UINT32* m_bits = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

} // namespace

// Draws on a canvas larger than each strip, so text spilling over any side would leave ink outside
// it.
TEST(CoordinateDraw, LabelsStayInsideTheStrip)
{
    struct Case {
        const char* name;
        BOOL vertical;
        RECT strip;
        int count;
        bool ink;
    } cases[] = {
        {"horizontal labels", FALSE, {20, 30, 220, 50}, 5, true},
        {"vertical labels", TRUE, {10, 10, 50, 190}, 5, true},
        {"a label count of 0 draws nothing", FALSE, {20, 30, 220, 50}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelCanvas canvas(240, 200);
        CCoordinate axis;
        axis.m_rcAxis = c.strip;
        axis.m_nLabelCount = c.count;
        axis.m_dMin = 1000;
        axis.m_dMax = 99999;   // texts too wide for their cells end in an ellipsis
        CDC* dc = canvas.Dc();
        // The draw methods use the font, colour and background mode the DC already has, so these
        // are set up as CWaveWnd::DrawAxis does.
        CFont* old = dc->SelectObject(&axis.m_font);
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        if (c.vertical)
            axis.DrawVerticalLabels(dc);
        else
            axis.DrawHorizontalLabels(dc);
        // The axis owns the font and is destroyed before the canvas, so the DC must let go of it
        // first.
        dc->SelectObject(old);
        RECT box = canvas.InkBox();
        if (!c.ink) {
            EXPECT_TRUE(IsRectEmpty(&box));
            continue;
        }
        // Stops here without ink, because an empty box would make the containment check below
        // meaningless.
        ASSERT_FALSE(IsRectEmpty(&box));
        RECT both;
        // The ink lies within the strip exactly when cutting it to the strip changes nothing.
        IntersectRect(&both, &box, &c.strip);
        EXPECT_TRUE(EqualRect(&both, &box)) << "ink " << box.left << "," << box.top << "," << box.right << ","
                                            << box.bottom;
        // The first label starts at the strip's start, the last ends near its end.
        if (c.vertical) {
            // The 8 pixels leave room for the blank space around a glyph, which depends on the
            // font.
            EXPECT_LT(box.top, c.strip.top + 8);
            EXPECT_GT(box.bottom, c.strip.bottom - 8);
        } else {
            EXPECT_LT(box.left, c.strip.left + 8);
            EXPECT_GT(box.right, c.strip.right - 8);
        }
    }
}
