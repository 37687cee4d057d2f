#include "ColorStatic.h"

#include "GdiplusImageApi.h"
#include "ItemPaintBuffer.h"
#include "MultiLineLayout.h"
#include "PtrArrayCtrl.h"
#include "SkinCaption.h"
#include "StringDivide.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CColorStatic, CStatic)

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

const UINT_PTR kGifTimer = 1;

// GDI+ takes a width and height where RECT has edges: {10, 20, 110, 50} becomes x 10, y 20, width
// 100, height 30.
Gdiplus::RectF ToRectF(const RECT& r)
{
    return Gdiplus::RectF((Gdiplus::REAL)r.left, (Gdiplus::REAL)r.top, (Gdiplus::REAL)(r.right - r.left),
                          (Gdiplus::REAL)(r.bottom - r.top));
}

} // namespace

// The line spacing starts at -1, which makes DrawItem draw the caption in one piece. SetSkin
// changes it to 0, lines spread evenly.
CColorStatic::CColorStatic()
    : m_pImage(nullptr), m_clrBackground(::GetSysColor(COLOR_BTNFACE)), m_bLoop(TRUE), m_bRestOnFirstFrame(FALSE),
      m_clrText(::GetSysColor(COLOR_BTNTEXT)), m_pStringFormat(nullptr), m_nStringFormatStatus(Gdiplus::Ok),
      m_nLineSpacing(-1)
{
    m_pStringFormat = new Gdiplus::StringFormat(0, LANG_NEUTRAL);
    AlignCaption(m_pStringFormat, Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter, false,
                 &m_nStringFormatStatus);
}

CColorStatic::~CColorStatic()
{
    // The window (and its timer) goes while the image and decoder still exist.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    Gdiplus_DeleteBitmap(m_pImage);   // may show the decoder's frame buffer
    m_pImage = nullptr;
    m_GifDecoder.Unload();
    delete m_pStringFormat;
    m_pStringFormat = nullptr;
}

void CColorStatic::PreSubclassWindow()
{
    // The low two bits must go before SS_OWNERDRAW, 0xD, is added. With SS_RIGHT, 2, left in, the
    // sum would be 0xF, which is SS_ENHMETAFILE, and DrawItem would not be called.
    const DWORD style = GetStyle();
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)((style & ~(DWORD)3) | SS_OWNERDRAW));
    // Delivers a font that SetSkin made before there was a window.
    if (m_font.GetSafeHandle())
        SetFont(&m_font, TRUE);
}

// Copies the image, so the caller still owns the one it passed. Null removes the picture, and
// DrawItem fills with the background colour instead.
void CColorStatic::SetSkin(Gdiplus::Bitmap* image, int pointSize)
{
    m_rcText.SetRectEmpty();
    GiveSkinFont(*this, m_font, pointSize);
    AlignCaption(m_pStringFormat, Gdiplus::StringAlignmentNear, Gdiplus::StringAlignmentCenter, true,
                 &m_nStringFormatStatus);
    m_nLineSpacing = 0;
    m_clrText = 0xFFFFFF;

    const bool hasWindow = m_hWnd && ::IsWindow(m_hWnd);
    if (hasWindow)
        KillTimer(kGifTimer);
    // The copy first: the image given may be the one this label holds.
    Gdiplus::Bitmap* copy = image ? Gdiplus_CopyBitmap(image) : nullptr;
    // Deleted before the decoder is unloaded, because a picture made by OnTimer may still use the
    // frame buffer.
    Gdiplus_DeleteBitmap(m_pImage);
    m_GifDecoder.Unload();
    m_pImage = copy;
    m_clrBackground = kSkinBackground;
    if (hasWindow)
        Invalidate(FALSE);
}

void CColorStatic::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    Gdiplus::Font* font = m_FontCache.Get(drawItem->hDC, m_hWnd);
    CItemPaintBuffer buffer(*drawItem);
    if (!buffer.IsReady())
        return;
    const RECT& whole = buffer.GetRect();
    Gdiplus::Graphics* graphics = buffer.GetGraphics();
    if (m_pImage) {
        graphics->DrawImage(m_pImage, Gdiplus::Rect(0, 0, whole.right, whole.bottom), 0, 0,
                            (INT)m_pImage->GetWidth(), (INT)m_pImage->GetHeight(), Gdiplus::UnitPixel);
    } else {
        Gdiplus::SolidBrush fill{Gdiplus::Color(ArgbFromColorref(m_clrBackground))};
        graphics->FillRectangle(&fill, 0, 0, whole.right, whole.bottom);
    }

    CString text;
    GetWindowText(text);
    const RECT layout = m_rcText.IsRectEmpty() ? whole : buffer.ToBuffer(m_rcText);
    if (m_nLineSpacing < 0) {
        if (text.GetLength() > 0)
            DrawCaption(graphics, font, text, text.GetLength(), ToRectF(layout));
    } else {
        DrawMultiLineText(graphics, font, text, text.GetLength(), layout);
    }
    buffer.CopyToItem();
}

void CColorStatic::DrawCaption(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text, int length,
                               const Gdiplus::RectF& layout)
{
    Gdiplus::SolidBrush brush{Gdiplus::Color(ArgbFromColorref(m_clrText))};
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics->DrawString(text, length, font, layout, m_pStringFormat, &brush);
}

void CColorStatic::DrawMultiLineText(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text,
                                     int length, const RECT& rect)
{
    if (!graphics)
        return;
    const Gdiplus::RectF area = ToRectF(rect);
    CaptionLinesKey key;
    key.text.assign(text, (size_t)length);
    key.fontGeneration = m_FontCache.Generation();
    key.left = area.X, key.top = area.Y, key.width = area.Width, key.height = area.Height;
    key.lineSpacing = m_nLineSpacing;
    key.lineAlignment = m_pStringFormat ? (int)m_pStringFormat->GetLineAlignment() : MULTI_LINE_NEAR;

    CaptionLines measured;
    const CaptionLines* lines = font ? m_LinesCache.Find(key) : nullptr;
    if (!lines) {
        measured = SplitAndMeasure(graphics, font, text, length, area, key);
        lines = &measured;
    }
    for (size_t i = 0; i < lines->pieces.size(); ++i) {
        const std::wstring& piece = lines->pieces[i];
        if (!piece.empty())
            DrawCaption(graphics, font, piece.c_str(), (int)piece.size(),
                        Gdiplus::RectF(area.X, lines->tops[i], area.Width, lines->heights[i]));
    }
}

CaptionLines CColorStatic::SplitAndMeasure(Gdiplus::Graphics* graphics, Gdiplus::Font* font, const wchar_t* text,
                                           int length, const Gdiplus::RectF& area, const CaptionLinesKey& key)
{
    CaptionLines lines;
    CPtrArrayCtrl pieces;
    void* block = DevideStringByCharListW(text, length, L"\n", 1, 0, &pieces, -1);
    const int count = pieces.GetCount();
    bool measuredAll = true;
    for (int i = 0; i < count; ++i) {
        const wchar_t* piece = static_cast<const wchar_t*>(pieces.GetAt(i));
        Gdiplus::RectF box;
        if (graphics->MeasureString(piece, (INT)wcslen(piece), font, area, &box) != Gdiplus::Ok)
            measuredAll = false;
        lines.pieces.emplace_back(piece);
        lines.heights.push_back(box.Height);
    }
    pieces.RemoveAll();
    Internal_DelArrayW(block);
    if (count > 0)
        lines.tops = LayOutLineTops(area.Y, area.Height, lines.heights, key.lineSpacing, key.lineAlignment);
    // A failed measure is not kept: the next paint measures again.
    if (!measuredAll || !font)
        return lines;
    return m_LinesCache.Keep(key, std::move(lines));
}

void CColorStatic::OnDestroy()
{
    CStatic::OnDestroy();
    KillTimer(kGifTimer);
}

BOOL CColorStatic::OnEraseBkgnd(CDC*)
{
    // DrawItem covers the whole label, so erasing first would only flicker.
    return TRUE;
}

// Each tick shows one more frame. While the label is hidden the ticks pass without decoding, so
// the animation goes on from the same frame later.
void CColorStatic::OnTimer(UINT_PTR id)
{
    // Without a GIF there is no frame to show: the image stays.
    if (id == kGifTimer && IsWindowVisible() && m_GifDecoder.IsLoaded()) {
        m_GifDecoder.DecNextFrame(false);
        bool ended = false;
        // Index 0 after a decode marks the end of a round. Without m_bLoop the timer stops after
        // this picture; m_bRestOnFirstFrame resets the decoder and decodes once more, so that the
        // first frame is the one left showing.
        if (m_GifDecoder.GetCurFrameIndex() == 0 && !m_bLoop) {
            ended = true;
            if (m_bRestOnFirstFrame) {
                m_GifDecoder.ResetGifFrameIndex();
                m_GifDecoder.DecNextFrame(false);
            }
        }
        Gdiplus_DeleteBitmap(m_pImage);
        const int width = m_GifDecoder.GetGifWidth();
        // A row takes 4 bytes per pixel, so a GIF 20 pixels wide has rows of 80 bytes.
        m_pImage = Gdiplus_LoadBitmapFromImageBits(m_GifDecoder.GetGifFrameBuffer(), width,
                                                   m_GifDecoder.GetGifHeight(), width * 4, PixelFormat32bppARGB);
        Invalidate(FALSE);
        if (ended)
            KillTimer(kGifTimer);
    }
    CStatic::OnTimer(id);
}
