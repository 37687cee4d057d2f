#pragma once
// The memory bitmap of one owner-drawn paint: a DC compatible with the item's
// DC holding a bitmap of the item's size, and a GDI+ graphics object on it.
// Drawing uses item coordinates from (0, 0); CopyToItem puts the whole bitmap
// on the item rectangle with one BitBlt. Everything is released with the object.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

class CItemPaintBuffer {
public:
    explicit CItemPaintBuffer(const DRAWITEMSTRUCT& item);
    ~CItemPaintBuffer();
    CItemPaintBuffer(const CItemPaintBuffer&) = delete;
    CItemPaintBuffer& operator=(const CItemPaintBuffer&) = delete;

    BOOL IsReady() const { return m_hMemDC != nullptr && m_pGraphics != nullptr; }
    HDC GetDC() const { return m_hMemDC; }
    Gdiplus::Graphics* GetGraphics() const { return m_pGraphics; }
    // The item rectangle moved to (0, 0).
    const RECT& GetRect() const { return m_rect; }
    // A rectangle in the item's coordinates, moved as the drawing is.
    RECT ToBuffer(const RECT& itemRect) const;
    void CopyToItem();

private:
    HDC m_hItemDC;
    POINT m_origin;
    RECT m_rect;
    HDC m_hMemDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    Gdiplus::Graphics* m_pGraphics;
};
