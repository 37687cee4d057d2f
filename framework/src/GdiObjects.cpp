/*
 * Owns GDI handles and creates fonts and bitmaps. Each creation function passes its new handle to
 * Attach, which releases the previous object only when the new handle is valid, so a failed
 * creation leaves the old one in place. The FromHandle functions instead return temporary wrappers
 * from a shared pool, which callers must not keep or delete.
 */
#include "FrameworkInternal.h"

using afx_internal::TempGdi;

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle)
        return FALSE;
    DeleteObject();
    m_hObject = handle;
    return TRUE;
}

// Ownership passes to the caller, who must now delete the handle; this object is empty afterwards.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    // Cleared even when the system call fails, so a second call returns FALSE without touching the
    // handle again.
    m_hObject = nullptr;
    return ok;
}

// Stock objects are never deleted by the system, so holding one is harmless.
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return h ? TempGdi(h, afx_internal::kGdiAny) : nullptr; }
// The static_cast relies on TempGdi building a wrapper of the class that matches the kind passed.
CPen* CPen::FromHandle(HPEN h) { return h ? static_cast<CPen*>(TempGdi(h, afx_internal::kGdiPen)) : nullptr; }
CBrush* CBrush::FromHandle(HBRUSH h) { return h ? static_cast<CBrush*>(TempGdi(h, afx_internal::kGdiBrush)) : nullptr; }
CFont* CFont::FromHandle(HFONT h) { return h ? static_cast<CFont*>(TempGdi(h, afx_internal::kGdiFont)) : nullptr; }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return h ? static_cast<CBitmap*>(TempGdi(h, afx_internal::kGdiBitmap)) : nullptr; }
CRgn* CRgn::FromHandle(HRGN h) { return h ? static_cast<CRgn*>(TempGdi(h, afx_internal::kGdiRgn)) : nullptr; }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR face)
{
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR face, CDC* dc)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // For the moment the height holds tenths of a point; CreatePointFontIndirect converts it to
    // device units.
    lf.lfHeight = pointSizeTenths;
    if (face)
        lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTW* source, CDC* dc)
{
    LOGFONTW lf = *source;
    HDC screen = nullptr;
    HDC hdc = dc ? dc->m_hAttribDC : nullptr;
    if (!hdc)
        hdc = screen = ::GetDC(nullptr);
    // Tenths of a point become pixels: 720 is 72 points per inch times 10, so 90 (9 pt) at 96 dpi
    // gives 90 * 96 / 720 = 12, stored as -12. The minus sign asks for character height rather
    // than cell height.
    lf.lfHeight = -::MulDiv(source->lfHeight, ::GetDeviceCaps(hdc, LOGPIXELSY), 720);
    // Only a screen DC obtained here is released; the caller's DC is left alone.
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
