/*
 * Copies the bitmap into a 32-bit DIB whose pixels can be read directly, then scans it row by row
 * for runs of non-key pixels. RunBlock collects the runs as rectangles and merges them into the
 * result in batches. The result is all or nothing: if a step fails, the partial region is deleted
 * and null is returned.
 */
#include "BitmapToRegion.h"

#include <climits>
#include <cstring>

namespace {

const DWORD kGrowBy = 100;     // rectangles added to the block at a time
const DWORD kFlushAt = 2000;   // rectangles turned into a region at a time

// Bytes are in the order blue, green, red, unused. Pure red (0, 0, 255) matches, while white fails
// because its green and blue are 255.
bool IsKeyPixel(const BYTE* bgrx)
{
    return bgrx[2] == 255 && bgrx[1] <= 16 && bgrx[0] <= 16;
}

// The bounds start inverted, so the first rectangle added sets the left and top by being smaller
// and the right and bottom by being larger.
void ResetHeader(RGNDATAHEADER* header)
{
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = 0;
    header->nRgnSize = 0;
    ::SetRect(&header->rcBound, LONG_MAX, LONG_MAX, 0, 0);
}

// The rectangles gathered so far, in movable global memory as a RGNDATA block.
class RunBlock {
public:
    ~RunBlock()
    {
        if (m_data)
            ::GlobalUnlock(m_memory);
        if (m_memory)
            ::GlobalFree(m_memory);
    }

    bool Init()
    {
        m_capacity = kGrowBy;
        m_memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(RGNDATAHEADER) + m_capacity * sizeof(RECT));
        if (!m_memory)
            return false;
        m_data = static_cast<RGNDATA*>(::GlobalLock(m_memory));
        if (!m_data)
            return false;
        ResetHeader(&m_data->rdh);
        return true;
    }

    // Appends the one-pixel-high run from x0 up to, but not including, x1. Needs a successful
    // Init.
    bool Add(LONG x0, LONG y, LONG x1)
    {
        RGNDATAHEADER* header = &m_data->rdh;
        if (header->nCount >= m_capacity && !Grow())
            return false;
        // Fetched again because Grow may have moved the block.
        header = &m_data->rdh;
        RECT* rects = reinterpret_cast<RECT*>(m_data->Buffer);
        ::SetRect(&rects[header->nCount], x0, y, x1, y + 1);
        if (x0 < header->rcBound.left) header->rcBound.left = x0;
        if (y < header->rcBound.top) header->rcBound.top = y;
        if (x1 > header->rcBound.right) header->rcBound.right = x1;
        if (y + 1 > header->rcBound.bottom) header->rcBound.bottom = y + 1;
        ++header->nCount;
        return true;
    }

    DWORD Count() const { return m_data->rdh.nCount; }

    // ORs the gathered rectangles into *accumulated and empties the block.
    bool FlushInto(HRGN* accumulated)
    {
        DWORD size = sizeof(RGNDATAHEADER) + m_data->rdh.nCount * sizeof(RECT);
        HRGN part = ::ExtCreateRegion(nullptr, size, m_data);
        // Only the header is reset. The capacity is kept, so later batches reuse the memory, which
        // never needs room for more than kFlushAt rectangles.
        ResetHeader(&m_data->rdh);
        if (!part)
            return false;
        // The first part becomes the accumulated region itself; later parts are merged into it and
        // then deleted.
        if (!*accumulated) {
            *accumulated = part;
            return true;
        }
        bool ok = ::CombineRgn(*accumulated, *accumulated, part, RGN_OR) != ERROR;
        ::DeleteObject(part);
        return ok;
    }

private:
    // Unlocks the block so that it can move while growing. If growing fails, the old memory is
    // still valid and is locked again, leaving the destructor a consistent state to release.
    bool Grow()
    {
        ::GlobalUnlock(m_memory);
        m_data = nullptr;
        DWORD capacity = m_capacity + kGrowBy;
        HGLOBAL grown = ::GlobalReAlloc(m_memory, sizeof(RGNDATAHEADER) + capacity * sizeof(RECT), GMEM_MOVEABLE);
        if (grown) {
            m_memory = grown;
            m_capacity = capacity;
        }
        m_data = static_cast<RGNDATA*>(::GlobalLock(m_memory));
        return grown && m_data;
    }

    HGLOBAL m_memory = nullptr;
    RGNDATA* m_data = nullptr;
    DWORD m_capacity = 0;
};

}  // namespace

HRGN BitmapToRegion(HBITMAP bitmap)
{
    if (!bitmap)
        return nullptr;
    HDC memDC = ::CreateCompatibleDC(nullptr);
    if (!memDC)
        return nullptr;

    HRGN region = nullptr;
    BITMAP bm{};
    void* bits = nullptr;
    HBITMAP copy = nullptr;
    HGDIOBJ oldCopy = nullptr;
    HDC srcDC = nullptr;
    HGDIOBJ oldSrc = nullptr;
    bool copied = false;

    if (::GetObjectW(bitmap, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
        BITMAPINFOHEADER info{};
        info.biSize = sizeof(info);
        info.biWidth = bm.bmWidth;
        info.biHeight = bm.bmHeight;   // bottom-up rows
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        copy = ::CreateDIBSection(memDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (copy) {
        oldCopy = ::SelectObject(memDC, copy);
        srcDC = ::CreateCompatibleDC(memDC);
    }
    if (srcDC) {
        // A bitmap still selected into another DC cannot be selected here:
        // that is a failure, not a picture of whatever the DC holds.
        oldSrc = ::SelectObject(srcDC, bitmap);
        // The copy counts only if the source could be selected. The flush that follows completes
        // pending GDI drawing before the pixels are read from memory.
        copied = oldSrc && ::BitBlt(memDC, 0, 0, bm.bmWidth, bm.bmHeight, srcDC, 0, 0, SRCCOPY);
        ::GdiFlush();
    }

    RunBlock block;
    if (copied && block.Init()) {
        const int width = bm.bmWidth;
        const int height = bm.bmHeight;
        const int stride = width * 4;
        bool ok = true;
        for (int y = 0; ok && y < height; ++y) {
            // Row 0 of the region is the top, but the DIB stores the bottom row first: with a
            // height of 3, y = 0 reads stored row 2.
            const BYTE* row = static_cast<const BYTE*>(bits) + (size_t)(height - 1 - y) * stride;
            int x = 0;
            while (ok && x < width) {
                while (x < width && IsKeyPixel(row + x * 4))
                    ++x;
                // In a row of 10 pixels with key pixels at 0 to 2 and 8 to 9, x0 is 3 and x stops
                // at 8, giving a rectangle from 3 to 8. A row of key pixels alone gives none.
                int x0 = x;
                while (x < width && !IsKeyPixel(row + x * 4))
                    ++x;
                if (x > x0) {
                    ok = block.Add(x0, y, x);
                    if (ok && block.Count() == kFlushAt)
                        ok = block.FlushInto(&region);
                }
            }
        }
        // Adds the last batch, which has not reached kFlushAt.
        if (ok)
            ok = block.FlushInto(&region);
        if (!ok && region) {
            ::DeleteObject(region);
            region = nullptr;
        }
    }

    // Each bitmap is taken out of its DC first, since a selected bitmap cannot be deleted and the
    // caller's bitmap must be free for use elsewhere.
    if (srcDC) {
        if (oldSrc)
            ::SelectObject(srcDC, oldSrc);
        ::DeleteDC(srcDC);
    }
    if (copy) {
        ::SelectObject(memDC, oldCopy);
        ::DeleteObject(copy);
    }
    ::DeleteDC(memDC);
    return region;
}
