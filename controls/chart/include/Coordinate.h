#pragma once
// One axis of the chart: a strip beside the plot in which m_nLabelCount
// labels are spread evenly, showing values of m_dMin .. m_dMax (with
// decimals, prefix, suffix and optional wrap-around) or custom texts.
//
// Label texts and their cells are plain computations (GetLabelText,
// GetLabelCell); DrawHorizontalLabels and DrawVerticalLabels only hand them
// to DrawText.
#include "Framework.h"
#include "PtrArrayCtrl.h"

// A custom text for the label at Index (counted from 0 at the left end of a
// horizontal axis, at the top end of a vertical one).
struct CoordinateLabel {
    int Index;
    CString Text;
};

class CCoordinate {
public:
    CCoordinate();
    virtual ~CCoordinate();
    CCoordinate(const CCoordinate&) = delete;
    CCoordinate& operator=(const CCoordinate&) = delete;

    // A new label font of pt points; also sets the colour and the decimals,
    // and clears the margin, the prefix and the suffix.
    void SetFont(int pt, COLORREF colour, int decimals);
    // Replaces the custom labels by copies of those in labels (may be NULL);
    // the caller keeps its own list.
    void SetLabels(CPtrArrayCtrl* labels);

    // Draw every label into m_rcAxis. The caller has filled the strip,
    // selected m_font, set the text colour and a transparent background.
    void DrawHorizontalLabels(CDC* dc);
    void DrawVerticalLabels(CDC* dc);

    // Match callback for the label lookup: element is a CoordinateLabel*,
    // key the label position packed as a pointer.
    static int CompareLabelIndex(void* element, void* key);

    // Decimals of the numeric labels: m_nDecimals, or automatic from the step.
    int GetLabelDecimals() const;
    // The text of label i (empty outside 0 .. m_nLabelCount - 1).
    CString GetLabelText(int i, BOOL vertical) const;
    // The cell of label i in client coordinates and its DrawText flags.
    void GetLabelCell(int i, BOOL vertical, RECT* cell, UINT* flags) const;

    int m_nOrientation;     // 0 horizontal (labels along x), 1 vertical
    int m_nAlignment;       // across the strip: 0 near (top/left), 1 centre, 2 far (bottom/right)
    int m_nLabelCount;
    double m_dMin;          // value at the left (horizontal) or bottom (vertical) end
    double m_dMax;          // value at the right or top end
    double m_dWrapMin;      // label window used with the period
    double m_dWrapMax;
    double m_dPeriod;       // 0 or less: no wrapping
    RECT m_rcAxis;          // the strip, client coordinates
    CFont m_font;
    COLORREF m_clrText;
    int m_nMargin;          // inset from the edge the labels are aligned to
    int m_nDecimals;        // negative: automatic
    CString m_strPrefix;
    CString m_strSuffix;
    CPtrArrayCtrl m_Labels; // CoordinateLabel*, owned

private:
    double Step() const;
    void FreeLabels();
    void DrawLabels(CDC* dc, BOOL vertical);
};
