#pragma once
// The GDI+ font a skin control paints its caption with, kept from one paint
// to the next. Making a GDI+ font looks its family up among the installed
// fonts, which costs far more than the drawing it serves; the font is made
// again only when what it is made from changed: the LOGFONT it comes from
// (the window's font, or the DC's when the window has none or GDI+ cannot
// use it) or the DC's resolution and mapping mode.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>

class CCaptionFontCache {
public:
    CCaptionFontCache();
    ~CCaptionFontCache();
    CCaptionFontCache(const CCaptionFontCache&) = delete;
    CCaptionFontCache& operator=(const CCaptionFontCache&) = delete;

    // The font CreateCaptionFont (SkinCaption.h) would make for window on dc;
    // NULL when none can be made. It stays the cache's, valid until the next
    // call or Clear.
    Gdiplus::Font* Get(HDC dc, HWND window);
    // Counts the fonts made: a caption laid out with one font knows when
    // the font it measured with was replaced.
    unsigned Generation() const { return m_nGeneration; }
    void Clear();

private:
    // What a font is made from: the source (window or DC), its LOGFONT, and
    // the DC's vertical and horizontal resolution and mapping mode.
    struct Key {
        int source;
        LOGFONTW face;
        int dpiX, dpiY, mapMode;
    };
    static bool SameKey(const Key& a, const Key& b);
    Gdiplus::Font* Keep(const Key& key, Gdiplus::Font* font);

    std::unique_ptr<Gdiplus::Font> m_pFont;
    Key m_key;
    unsigned m_nGeneration;
};
