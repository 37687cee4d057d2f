#pragma once
// What the image button and the colour label share for their captions: the
// skin font, the GDI+ font made from a window's font for one paint, and the
// colour conversion.
#include "GdiObjects.h"
#include "Wnd.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

// The skins' background RGB(0x2A, 0x32, 0x3C) as a COLORREF; the top byte is not used.
const DWORD kSkinBackground = 0xFF3C322A;

// The face of every font the skins make: "黑体".
extern const wchar_t kSkinFontFace[];

// font = "黑体" of pointSize points on the screen (height -MulDiv(pointSize,
// LOGPIXELSY, 72), DEFAULT_CHARSET, all else 0), the old font deleted once
// the new one exists. FALSE, and font unchanged, when it cannot be made.
BOOL CreateSkinFont(CFont& font, int pointSize);
// The same font given to window (WM_SETFONT, redraw) when it has a window;
// the old font is deleted only after the window holds the new one. When the
// new font cannot be made, font and the window keep the font they have.
void GiveSkinFont(CWnd& window, CFont& font, int pointSize);

// Sets format's alignments and, with clearFlags, no format flags; each failing
// call leaves its status in *status.
void AlignCaption(Gdiplus::StringFormat* format, Gdiplus::StringAlignment horizontal,
                  Gdiplus::StringAlignment vertical, bool clearFlags, Gdiplus::Status* status);

// A GDI+ font for painting window's caption on dc: from the window's font
// (WM_GETFONT, read as a wide LOGFONT, so a face outside the ANSI code page
// keeps its name), or from the font selected into dc when the window has none
// or GDI+ cannot use it. NULL when neither works. The caller deletes it.
Gdiplus::Font* CreateCaptionFont(HDC dc, HWND window);
// A GDI+ font from face on dc, or from the font selected into dc when face is
// NULL; NULL when GDI+ cannot make it. The caller deletes it.
Gdiplus::Font* MakeGdiplusFont(HDC dc, const LOGFONTW* face);

// A COLORREF (its low three bytes) as an opaque GDI+ colour: 0xFF000000 |
// red << 16 | green << 8 | blue.
inline Gdiplus::ARGB ArgbFromColorref(DWORD color)
{
    return 0xFF000000u | (DWORD)GetRValue(color) << 16 | (DWORD)GetGValue(color) << 8 | (DWORD)GetBValue(color);
}

// The low three bytes, as GDI takes them.
inline COLORREF GdiColor(DWORD color) { return color & 0x00FFFFFFu; }
