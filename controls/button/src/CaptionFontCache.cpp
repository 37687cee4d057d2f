#include "CaptionFontCache.h"

#include "SkinCaption.h"

#include <stddef.h>
#include <string.h>

namespace {

enum FontSource { FROM_WINDOW = 1, FROM_DC = 2 };

bool ReadFace(HGDIOBJ font, LOGFONTW* face)
{
    *face = LOGFONTW{};
    return font && ::GetObjectW(font, sizeof(*face), face) == (int)sizeof(*face);
}

} // namespace

CCaptionFontCache::CCaptionFontCache() : m_key{}, m_nGeneration(0) {}

CCaptionFontCache::~CCaptionFontCache() = default;

void CCaptionFontCache::Clear()
{
    m_pFont.reset();
    m_key = Key{};
}

bool CCaptionFontCache::SameKey(const Key& a, const Key& b)
{
    // The face name is compared up to its end: what follows may be anything.
    return a.source == b.source && a.dpiX == b.dpiX && a.dpiY == b.dpiY && a.mapMode == b.mapMode &&
           memcmp(&a.face, &b.face, offsetof(LOGFONTW, lfFaceName)) == 0 &&
           wcsncmp(a.face.lfFaceName, b.face.lfFaceName, LF_FACESIZE) == 0;
}

Gdiplus::Font* CCaptionFontCache::Keep(const Key& key, Gdiplus::Font* font)
{
    m_pFont.reset(font);
    m_key = key;
    ++m_nGeneration;
    return font;
}

Gdiplus::Font* CCaptionFontCache::Get(HDC dc, HWND window)
{
    Key key{};
    key.dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
    key.dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    key.mapMode = ::GetMapMode(dc);

    HFONT windowFont = window ? (HFONT)::SendMessageW(window, WM_GETFONT, 0, 0) : nullptr;
    if (ReadFace(windowFont, &key.face)) {
        key.source = FROM_WINDOW;
        if (m_pFont && SameKey(key, m_key))
            return m_pFont.get();
        if (Gdiplus::Font* font = MakeGdiplusFont(dc, &key.face))
            return Keep(key, font);
    }
    key.source = FROM_DC;
    ReadFace(::GetCurrentObject(dc, OBJ_FONT), &key.face);
    if (m_pFont && SameKey(key, m_key))
        return m_pFont.get();
    if (Gdiplus::Font* font = MakeGdiplusFont(dc, nullptr))
        return Keep(key, font);
    // Nothing kept: the next paint tries again.
    Clear();
    return nullptr;
}
