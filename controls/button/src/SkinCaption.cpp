#include "SkinCaption.h"

const wchar_t kSkinFontFace[] = L"\u9ed1\u4f53";

namespace {
// "黑体" of pointSize points on the screen; NULL when it cannot be made.
HFONT MakeSkinFont(int pointSize)
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return ::CreateFontW(-::MulDiv(pointSize, dpi, 72), 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                         kSkinFontFace);
}
}  // namespace

BOOL CreateSkinFont(CFont& font, int pointSize)
{
    HFONT made = MakeSkinFont(pointSize);
    if (!made)
        return FALSE;
    font.DeleteObject();
    return font.Attach(made);
}

void GiveSkinFont(CWnd& window, CFont& font, int pointSize)
{
    HFONT made = MakeSkinFont(pointSize);
    if (!made)
        return;   // the window keeps the font it has
    // The window lets go of the old font before it is deleted.
    HGDIOBJ old = font.Detach();
    font.Attach(made);
    if (window.GetSafeHwnd() && ::IsWindow(window.GetSafeHwnd()))
        window.SetFont(&font, TRUE);
    if (old)
        ::DeleteObject(old);
}

void AlignCaption(Gdiplus::StringFormat* format, Gdiplus::StringAlignment horizontal,
                  Gdiplus::StringAlignment vertical, bool clearFlags, Gdiplus::Status* status)
{
    if (!format)
        return;
    // All the calls are made even if one fails; the last failure is the one kept, and success
    // leaves *status as it was.
    Gdiplus::Status results[] = {format->SetAlignment(horizontal), format->SetLineAlignment(vertical),
                                 clearFlags ? format->SetFormatFlags(0) : Gdiplus::Ok};
    for (Gdiplus::Status result : results)
        if (result != Gdiplus::Ok)
            *status = result;
}

namespace {
// Lets go of a GDI+ font whose creation failed without deleting its native
// font: Wine may leave that pointer at memory it has already freed (when the
// font family cannot be made, as when GDI handles have run out).
void DiscardFailedFont(Gdiplus::Font* font)
{
    Gdiplus::GdiplusBase::operator delete(font);
}
}  // namespace

Gdiplus::Font* MakeGdiplusFont(HDC dc, const LOGFONTW* face)
{
    Gdiplus::Font* font = face ? new Gdiplus::Font(dc, face) : new Gdiplus::Font(dc);
    if (font && font->GetLastStatus() == Gdiplus::Ok)
        return font;
    DiscardFailedFont(font);
    return nullptr;
}

Gdiplus::Font* CreateCaptionFont(HDC dc, HWND window)
{
    HFONT windowFont = window ? (HFONT)::SendMessageW(window, WM_GETFONT, 0, 0) : nullptr;
    LOGFONTW face = {};
    if (windowFont && ::GetObjectW(windowFont, sizeof(face), &face) == (int)sizeof(face)) {
        if (Gdiplus::Font* font = MakeGdiplusFont(dc, &face))
            return font;
    }
    return MakeGdiplusFont(dc, nullptr);
}
