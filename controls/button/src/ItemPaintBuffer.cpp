/*
 * Gives an owner-drawn item a bitmap of its own size to paint on, with GDI through the memory DC
 * or with GDI+, and copies the result to the screen in one step. Nothing shows until CopyToItem is
 * called.
 */
#include "ItemPaintBuffer.h"

CItemPaintBuffer::CItemPaintBuffer(const DRAWITEMSTRUCT& item)
    : m_hItemDC(item.hDC), m_origin{item.rcItem.left, item.rcItem.top},
      m_rect{0, 0, item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top}, m_hMemDC(nullptr),
      m_hBitmap(nullptr), m_hOldBitmap(nullptr), m_pGraphics(nullptr)
{
    // An empty item leaves all handles null, which the destructor and CopyToItem allow for.
    if (m_rect.right <= 0 || m_rect.bottom <= 0)
        return;
    m_hMemDC = ::CreateCompatibleDC(m_hItemDC);
    // Made from the item's DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours.
    m_hBitmap = m_hMemDC ? ::CreateCompatibleBitmap(m_hItemDC, m_rect.right, m_rect.bottom) : nullptr;
    if (!m_hBitmap) {
        if (m_hMemDC)
            ::DeleteDC(m_hMemDC);
        m_hMemDC = nullptr;
        return;
    }
    m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
    m_pGraphics = new Gdiplus::Graphics(m_hMemDC);
}

CItemPaintBuffer::~CItemPaintBuffer()
{
    // The Graphics goes before the DC it draws on, and the bitmap is deselected before it is
    // deleted, since GDI does not delete a selected one.
    delete m_pGraphics;
    if (m_hMemDC) {
        ::SelectObject(m_hMemDC, m_hOldBitmap);
        ::DeleteDC(m_hMemDC);
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

RECT CItemPaintBuffer::ToBuffer(const RECT& itemRect) const
{
    // With the item at (10, 5), {15, 8, 60, 20} becomes {5, 3, 50, 15}.
    return RECT{itemRect.left - m_origin.x, itemRect.top - m_origin.y, itemRect.right - m_origin.x,
                itemRect.bottom - m_origin.y};
}

void CItemPaintBuffer::CopyToItem()
{
    if (!m_hMemDC)
        return;
    // GDI+ may still hold back drawing, which the copy would miss.
    if (m_pGraphics)
        m_pGraphics->Flush(Gdiplus::FlushIntentionSync);
    ::BitBlt(m_hItemDC, m_origin.x, m_origin.y, m_rect.right, m_rect.bottom, m_hMemDC, 0, 0, SRCCOPY);
}
