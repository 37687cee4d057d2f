#pragma once
// Fixtures of the skin control tests: the dialog holding them (as the
// realtime page does), pictures of one colour, and painting into a DIB
// section to read pixels back.
#include "ASkinButton.h"
#include "ColorStatic.h"
#include "Dialog.h"
#include "GdiplusImageApi.h"

#include <memory>
#include <vector>

namespace button_test {

struct BitmapDeleter {
    void operator()(Gdiplus::Bitmap* image) const { Gdiplus_DeleteBitmap(image); }
};
using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap, BitmapDeleter>;

BitmapPtr OneColorImage(COLORREF color, int width = 8, int height = 8);
COLORREF ImagePixel(Gdiplus::Bitmap* image, int x, int y);
Gdiplus::ARGB ImageArgb(Gdiplus::Bitmap* image, int x, int y);
// Each channel within tolerance.
bool Near(COLORREF a, COLORREF b, int tolerance = 3);

// A 32-bit top-down DIB section with a DC; pixels read back as COLORREF.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF Pixel(int x, int y) const;
    COLORREF Centre() const { return Pixel(m_width / 2, m_height / 2); }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const DWORD* m_bits = nullptr;
};

// Two paintings alike pixel for pixel (and of one size).
bool SamePicture(const Canvas& a, const Canvas& b);

// A control's client area painted by the control itself (WM_PRINTCLIENT,
// which reaches an owner-drawn control's DrawItem through its parent).
std::unique_ptr<Canvas> PrintClient(CWnd& control);

// A control that counts the messages numbered like WM_SKINBUTTON_UNCHECK.
template <class Control>
class CountingUncheck : public Control {
public:
    int uncheckMessages = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SKINBUTTON_UNCHECK)
            ++uncheckMessages;
        return Control::WindowProc(message, wParam, lParam);
    }
};

// A control that counts the times it was given a font while the font it
// held had already been deleted.
template <class Control>
class WatchingFonts : public Control {
public:
    int deadFontsReplaced = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFONT) {
            HGDIOBJ held = (HGDIOBJ)Control::WindowProc(WM_GETFONT, 0, 0);
            LOGFONTW font;
            if (held && !::GetObjectW(held, sizeof(font), &font))
                ++deadFontsReplaced;
        }
        return Control::WindowProc(message, wParam, lParam);
    }
};

// Everything a test needs to reach inside the button.
class ProbeButton : public CountingUncheck<WatchingFonts<CASkinButton>> {
public:
    void SetHover(BOOL hover) { m_bHover = hover; }
    void ForceChecked(BOOL checked) { m_bChecked = checked; }
    // The next paint makes its font again, as the first paint does.
    void ForgetPaintCaches() { m_FontCache.Clear(); }
    Gdiplus::Bitmap* Image(int which) const;   // 0 normal ... 4 disabled-checked, 5 fallback
};

class ProbeStatic : public WatchingFonts<CColorStatic> {
public:
    Gdiplus::Bitmap* Image() const { return m_pImage; }
    CGifDecoder& Decoder() { return m_GifDecoder; }
    void SetLineSpacing(int spacing) { m_nLineSpacing = spacing; }
    // The next paint makes its font, splits and measures again, as the first paint does.
    void ForgetPaintCaches()
    {
        m_FontCache.Clear();
        m_LinesCache.Clear();
    }
    void SetLoop(BOOL loop, BOOL restOnFirstFrame)
    {
        m_bLoop = loop;
        m_bRestOnFirstFrame = restOnFirstFrame;
    }
};

// Any other control of a group.
using RecordingButton = CountingUncheck<CButton>;

// The test dialog, shown at a fixed place on the screen, with the skin
// controls attached by data exchange as the realtime page attaches them.
class SkinDialog : public CDialog {
public:
    SkinDialog();
    ProbeButton lamp, check, push, radio1, radio2, radio3, loneRadio;
    ProbeStatic range;
    RecordingButton plain;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// Left button down and up at a client point; the up point may differ.
void Click(CWnd& control, CPoint down, CPoint up);
inline void Click(CWnd& control, CPoint at) { Click(control, at, at); }
CPoint ClientCentre(CWnd& control);

} // namespace button_test
