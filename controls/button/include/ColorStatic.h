// CColorStatic: an owner-drawn label that shows a GDI+ image (stretched) or a
// colour as its background and draws its caption (window text) with GDI+.
//
// It is attached to a static control of a dialog template (SubclassWindow or
// DDX_Control); the label repaints when its text changes, as any static does.
// Line spacing -1 draws the caption as one block; 0 splits it at "\n" into
// lines spaced evenly (MultiLineLayout.h; a final "\n" adds no line, and a
// "\r" before a "\n" belongs to the line end, so the English range readout,
// "Target Range: 2.50 m\r\n\r\n", draws as "Target Range: 2.50 m" and an
// empty line); above 0 the lines are that many pixels apart. Each paint draws into a memory bitmap
// copied with one BitBlt; background erasing does nothing.
//
// Timer 1, while the label is visible and a GIF is loaded into its decoder,
// shows the decoder's next frame; without a GIF it leaves the image alone
// (nothing in the tool loads one or starts the timer).
#pragma once
#include "StdControls.h"
#include "GdiObjects.h"
#include "GifDecoder.h"
#include "CaptionFontCache.h"
#include "CaptionLines.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

class CColorStatic : public CStatic {
    DECLARE_DYNAMIC(CColorStatic)
public:
    CColorStatic();
    ~CColorStatic() override;

    // The background image (NULL: the colour; a copy is kept) and the
    // caption's point size. Also: font "黑体" of pointSize, white caption,
    // lines left-aligned and spaced evenly, centred vertically, background
    // RGB(42, 50, 60); a running GIF stops and is unloaded. The caption stays.
    void SetSkin(Gdiplus::Bitmap* image, int pointSize);

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // The caption split at "\n", each line measured and drawn in its place;
    // the split and the measures are kept until the text, font, rectangle,
    // spacing or alignment change.
    void DrawMultiLineText(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text, int length,
                           const RECT& rect);
    CaptionLines SplitAndMeasure(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text, int length,
                                 const Gdiplus::RectF& area, const CaptionLinesKey& key);
    void DrawCaption(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text, int length,
                     const Gdiplus::RectF& layout);

    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    Gdiplus::Bitmap* m_pImage;
    CGifDecoder m_GifDecoder;
    DWORD m_clrBackground;        // COLORREF in the low three bytes
    BOOL m_bLoop;                 // the animation starts again after its last frame
    BOOL m_bRestOnFirstFrame;     // an animation that stops shows its first frame
    CFont m_font;
    COLORREF m_clrText;
    Gdiplus::StringFormat* m_pStringFormat;
    Gdiplus::Status m_nStringFormatStatus;   // last failure of a string-format call
    CRect m_rcText;               // client coordinates; empty: the whole label
    int m_nLineSpacing;           // -1 one block, 0 even, above 0 pixels between lines
    CCaptionFontCache m_FontCache;   // the caption's GDI+ font, made again when the window's font changes
    CCaptionLinesCache m_LinesCache; // the caption's lines as last split and measured
};
