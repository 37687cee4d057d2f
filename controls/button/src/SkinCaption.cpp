/*
 * Makes the font and text format that the skinned controls share, and for each paint turns the
 * window's GDI font into a GDI+ one.
 */
#include "SkinCaption.h"

const wchar_t kSkinFontFace[] = L"\u9ed1\u4f53";

BOOL CreateSkinFont(CFont& font, int pointSize)
{
    font.DeleteObject();
    HDC screen = ::GetDC(nullptr);
    // Without a screen DC the usual 96 dots per inch are assumed. At 96, 12 points give a height
    // of -16; the minus sign asks for character height, not cell height.
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return font.Attach(::CreateFontW(-::MulDiv(pointSize, dpi, 72), 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     0, 0, 0, 0, kSkinFontFace));
}

void GiveSkinFont(CWnd& window, CFont& font, int pointSize)
{
    CreateSkinFont(font, pointSize);
    if (window.GetSafeHwnd() && ::IsWindow(window.GetSafeHwnd()))
        window.SetFont(&font, TRUE);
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

Gdiplus::Font* CreateCaptionFont(HDC dc, HWND window)
{
    HFONT windowFont = window ? (HFONT)::SendMessageW(window, WM_GETFONT, 0, 0) : nullptr;
    LOGFONTW face = {};
    // Only a full-size answer is a usable LOGFONT; otherwise the DC's font is tried.
    if (windowFont && ::GetObjectW(windowFont, sizeof(face), &face) == (int)sizeof(face)) {
        Gdiplus::Font* font = new Gdiplus::Font(dc, &face);
        if (font && font->GetLastStatus() == Gdiplus::Ok)
            return font;
        // The object exists even when GDI+ refused the font, so it must be deleted before the
        // second try.
        delete font;
    }
    Gdiplus::Font* font = new Gdiplus::Font(dc);
    if (font && font->GetLastStatus() == Gdiplus::Ok)
        return font;
    delete font;
    return nullptr;
}
