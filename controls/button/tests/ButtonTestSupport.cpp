#include "ButtonTestSupport.h"

#include "BitmapUtils.h"
#include "ButtonTestResources.h"
#include "GdiplusForTests.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace button_test {

namespace {

const bool kGdiplusForTheRun = AddGdiplusEnvironment();

} // namespace

BitmapPtr OneColorImage(COLORREF color, int width, int height)
{
    return BitmapPtr(Gdiplus_CreateColorBmp(width, height, 0xFF000000u | GetRValue(color) << 16 |
                                                               GetGValue(color) << 8 | GetBValue(color)));
}

COLORREF ImagePixel(Gdiplus::Bitmap* image, int x, int y)
{
    Gdiplus::Color c;
    image->GetPixel(x, y, &c);
    // The alpha value is dropped; ImageArgb keeps it.
    return RGB(c.GetR(), c.GetG(), c.GetB());
}

Gdiplus::ARGB ImageArgb(Gdiplus::Bitmap* image, int x, int y)
{
    Gdiplus::Color c;
    image->GetPixel(x, y, &c);
    return c.GetValue();
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channels are widened to int before subtracting, so 10 - 12 gives -2 and not a large
    // unsigned number.
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    void* bits = nullptr;
    m_bitmap = CreateHBitmap(&bits, width, height, 32, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    m_dc = ::CreateCompatibleDC(nullptr);
    m_old = ::SelectObject(m_dc, m_bitmap);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteDC(m_dc);
    ::DeleteObject(m_bitmap);
}

// GDI may delay its drawing, so it is flushed before the bits are read directly. The point must
// lie inside the canvas.
COLORREF Canvas::Pixel(int x, int y) const
{
    ::GdiFlush();
    // Rows of 32-bit pixels need no padding: at width 8, point (3, 2) is element 2 * 8 + 3 = 19.
    const DWORD p = m_bits[y * m_width + x];   // 0x00RRGGBB
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The canvas starts black, so black in the result can also mean that the control did not paint
// there.
std::unique_ptr<Canvas> PrintClient(CWnd& control)
{
    CRect client;
    control.GetClientRect(&client);
    auto canvas = std::make_unique<Canvas>(client.Width(), client.Height());
    ::FillRect(canvas->Dc(), &client, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    control.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->Dc(), PRF_CLIENT);
    return canvas;
}

bool SamePicture(const Canvas& a, const Canvas& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// The index must be 0 to 5; it is not checked.
Gdiplus::Bitmap* ProbeButton::Image(int which) const
{
    Gdiplus::Bitmap* const images[] = {m_pNormalImage,   m_pPressedImage,         m_pHoverImage,
                                       m_pDisabledImage, m_pDisabledCheckedImage, m_pFallbackImage};
    return images[which];
}

SkinDialog::SkinDialog() : CDialog(IDD_BUTTON_TEST) {}

// The first exchange attaches each object to its window, which runs PreSubclassWindow of the skin
// controls.
void SkinDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_LAMP, lamp);
    DDX_Control(dx, IDC_RANGE, range);
    DDX_Control(dx, IDC_CHECK, check);
    DDX_Control(dx, IDC_PUSH, push);
    DDX_Control(dx, IDC_RADIO1, radio1);
    DDX_Control(dx, IDC_RADIO2, radio2);
    DDX_Control(dx, IDC_RADIO3, radio3);
    DDX_Control(dx, IDC_PLAIN, plain);
    DDX_Control(dx, IDC_LONE_RADIO, loneRadio);
}

// Sends the messages straight to the control without moving the real cursor. The button looks up
// the window on the screen at the up point, so the dialog must be visible and uncovered there for
// the check to change.
void Click(CWnd& control, CPoint down, CPoint up)
{
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

CPoint ClientCentre(CWnd& control)
{
    CRect client;
    control.GetClientRect(&client);
    return client.CenterPoint();
}

} // namespace button_test
