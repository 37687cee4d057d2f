// Cost of one paint of the range readout (its text new each time, as while a
// target moves, and unchanged) and of the presence lamp (its check flipped
// each time), painted through DrawItem into a memory DC; and of the readout's
// whole road in a window, as the realtime page drives it: a new text set and
// the paint it causes. Prints figures only; nothing here fails on speed.
#include "ASkinButton.h"
#include "BenchMode.h"
#include "ColorStatic.h"

#include <stdio.h>

namespace {

double Seconds()
{
    LARGE_INTEGER f, now;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(f.QuadPart);
}

// A memory DC with a screen-compatible bitmap the size of window's client area.
struct PaintTarget {
    explicit PaintTarget(HWND window)
    {
        ::GetClientRect(window, &rect);
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, rect.right, rect.bottom);
        old = ::SelectObject(dc, bitmap);
        ::ReleaseDC(nullptr, screen);
        item.CtlType = ODT_STATIC;
        item.hwndItem = window;
        item.hDC = dc;
        item.rcItem = rect;
    }
    ~PaintTarget()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    RECT rect{};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DRAWITEMSTRUCT item{};
};

template <class Step>
void Measure(const char* what, int paints, Step step)
{
    step(0);   // the first paint makes what later paints keep
    const double t0 = Seconds();
    for (int i = 1; i <= paints; ++i)
        step(i);
    printf("%-60s %7.1f us per paint (%d paints)\n", what, (Seconds() - t0) * 1e6 / paints, paints);
}

} // namespace

int main()
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    {
        // The realtime page's sizes at scale 1: 185 x 35 and 40 x 35 dialog units.
        HWND readoutWindow = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | SS_LEFT, 0, 0, 278, 57, nullptr, nullptr,
                                               nullptr, nullptr);
        HWND lampWindow = ::CreateWindowExW(0, L"Button", L"", WS_POPUP | WS_DISABLED | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                                            0, 0, 60, 57, nullptr, nullptr, nullptr, nullptr);
        CColorStatic readout;
        CASkinButton lamp;
        readout.SubclassWindow(readoutWindow);
        lamp.SubclassWindow(lampWindow);
        readout.SetSkin(nullptr, 12);
        lamp.LoadDefaultSkin(12);

        PaintTarget readoutTarget(readoutWindow), lampTarget(lampWindow);
        const int paints = BenchLength(2000, 100);
        Measure("readout, a new range each paint", paints, [&](int i) {
            wchar_t text[64];
            swprintf(text, 64, L"Target Range: %.2f m\r\n\r\n", (i % 1000) / 100.0);
            readout.SetWindowText(text);
            readout.DrawItem(&readoutTarget.item);
        });
        Measure("readout, the same range", paints, [&](int) { readout.DrawItem(&readoutTarget.item); });
        lampTarget.item.CtlType = ODT_BUTTON;
        lampTarget.item.itemState = ODS_DISABLED;
        Measure("lamp, green and red in turn", paints, [&](int i) {
            lamp.SendMessage(BM_SETCHECK, i % 2 ? BST_CHECKED : BST_UNCHECKED);
            lamp.DrawItem(&lampTarget.item);
        });
        readout.DestroyWindow();
        lamp.DestroyWindow();

        // In a window: the parent hands the paint on to the label.
        HWND parentWindow = ::CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 80, nullptr,
                                              nullptr, nullptr, nullptr);
        CWnd parent;
        parent.SubclassWindow(parentWindow);
        CColorStatic shown;
        shown.SubclassWindow(::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 2, 2, 278, 57,
                                               parentWindow, nullptr, nullptr, nullptr));
        shown.SetSkin(nullptr, 12);
        Measure("readout in a window, a new range: text set, window updated", paints, [&](int i) {
            wchar_t text[64];
            swprintf(text, 64, L"Target Range: %.2f m\r\n\r\n", (i % 1000) / 100.0);
            shown.SetWindowText(text);
            shown.UpdateWindow();
        });
        shown.DestroyWindow();
        parent.DestroyWindow();
    }
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
