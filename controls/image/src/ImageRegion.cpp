// Window regions from an image's alpha.
#include "ImageApiInternal.h"

using namespace Gdiplus;

namespace {

const DWORD kRectsPerStep = 100;   // the block grows by this many rectangles
const DWORD kRectsPerRegion = 2000;  // rectangles collected before a region is made

// The row rectangles, collected in one movable RGNDATA block and turned into
// a region every kRectsPerRegion rectangles, so that a large image does not
// combine one region per run.
class RegionBuilder {
public:
    // Frees the block and, unless TakeRegion has handed it out, the region too, so a build that
    // stops halfway leaves nothing behind.
    ~RegionBuilder()
    {
        Unlock();
        if (m_hBlock)
            GlobalFree(m_hBlock);
        if (m_hRegion)
            DeleteObject(m_hRegion);
    }

    // Must succeed before Add or Flush is called, since both write through m_pData without testing
    // it.
    bool Start()
    {
        m_hBlock = GlobalAlloc(GMEM_MOVEABLE, BlockSize(kRectsPerStep));
        if (!m_hBlock || !Lock())
            return false;
        m_nCapacity = kRectsPerStep;
        m_pData->rdh.dwSize = sizeof(RGNDATAHEADER);
        m_pData->rdh.iType = RDH_RECTANGLES;
        m_pData->rdh.nRgnSize = 0;
        Reset();
        return true;
    }

    bool Add(LONG left, LONG top, LONG right, LONG bottom)
    {
        // Growing comes before the buffer address is taken, because the block may move and m_pData
        // with it.
        if (m_pData->rdh.nCount == m_nCapacity && !Grow())
            return false;
        RECT* rects = reinterpret_cast<RECT*>(m_pData->Buffer);
        rects[m_pData->rdh.nCount++] = {left, top, right, bottom};
        RECT& b = m_pData->rdh.rcBound;
        if (left < b.left) b.left = left;
        if (top < b.top) b.top = top;
        if (right > b.right) b.right = right;
        if (bottom > b.bottom) b.bottom = bottom;
        // Reaching the limit flushes at once. The count restarts at 0 but the capacity stays, so
        // later batches reuse the grown block.
        return m_pData->rdh.nCount < kRectsPerRegion || Flush();
    }

    // Makes a region of the collected rectangles (possibly none) and adds it
    // to the result.
    bool Flush()
    {
        // The size covers the whole capacity; nCount tells Windows how many of the rectangles are
        // valid.
        HRGN part = ExtCreateRegion(nullptr, BlockSize(m_nCapacity), m_pData);
        if (!part)
            return false;
        if (!m_hRegion) {
            m_hRegion = part;
        } else {
            // The first part became the result itself; later ones are merged into it and then
            // deleted, as CombineRgn does not take them over.
            CombineRgn(m_hRegion, m_hRegion, part, RGN_OR);
            DeleteObject(part);
        }
        Reset();
        return true;
    }

    HRGN TakeRegion()
    {
        // Ownership passes to the caller. Without clearing the member, the destructor would delete
        // the region just returned.
        HRGN region = m_hRegion;
        m_hRegion = nullptr;
        return region;
    }

private:
    static DWORD BlockSize(DWORD rects) { return sizeof(RGNDATAHEADER) + rects * sizeof(RECT); }

    bool Lock()
    {
        m_pData = static_cast<RGNDATA*>(GlobalLock(m_hBlock));
        return m_pData != nullptr;
    }

    void Unlock()
    {
        if (m_pData)
            GlobalUnlock(m_hBlock);
        m_pData = nullptr;
    }

    bool Grow()
    {
        // A locked block cannot be moved, so it is unlocked first. If growing fails, the old block
        // stays in m_hBlock for the destructor to free, but m_pData is null and the builder must
        // not be used further.
        Unlock();
        HGLOBAL grown = GlobalReAlloc(m_hBlock, BlockSize(m_nCapacity + kRectsPerStep), GMEM_MOVEABLE);
        if (!grown)
            return false;
        m_hBlock = grown;
        m_nCapacity += kRectsPerStep;
        return Lock();
    }

    void Reset()
    {
        m_pData->rdh.nCount = 0;
        // An inverted box that the first rectangle replaces. Zero is low enough for right and
        // bottom, because the collected coordinates start at 0.
        m_pData->rdh.rcBound = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    }

    HGLOBAL m_hBlock = nullptr;
    RGNDATA* m_pData = nullptr;
    DWORD m_nCapacity = 0;
    HRGN m_hRegion = nullptr;
};

// Turns each run of pixels with alpha at or above threshold into a rectangle one row high. Alphas
// 0, 200, 200, 0, 255 with threshold 128 give columns 1 to 3 and 4 to 5, right edges exclusive. A
// threshold of 0 accepts whole rows.
bool CollectRuns(RegionBuilder& builder, const BitmapData& data, BYTE threshold)
{
    const LONG width = static_cast<LONG>(data.Width);
    const LONG height = static_cast<LONG>(data.Height);
    for (LONG y = 0; y < height; ++y) {
        const UINT32* row =
            reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(data.Scan0) + static_cast<INT_PTR>(y) * data.Stride);
        LONG x = 0;
        while (x < width) {
            while (x < width && (row[x] >> 24) < threshold)
                ++x;
            const LONG start = x;
            while (x < width && (row[x] >> 24) >= threshold)
                ++x;
            // The run is empty when the row ended in pixels below the threshold.
            if (x > start && !builder.Add(start, y, x, y + 1))
                return false;
        }
    }
    // Hands over the last partial batch. It also runs when no pixel qualified, so the result is
    // then an empty region, not null.
    return builder.Flush();
}

} // namespace

GDIPLUS_IMAGE_API HRGN Gdiplus_CreateRgnFromBitmap(Bitmap* image, BYTE threshold)
{
    int width, height;
    if (!image || !image_api::GetImageSize(image, &width, &height))
        return nullptr;
    const Rect whole(0, 0, width, height);
    BitmapData data = {};
    if (image->LockBits(&whole, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return nullptr;
    HRGN region = nullptr;
    {
        // The builder lives just for this block. If a step fails, its destructor cleans up and
        // region stays null.
        RegionBuilder builder;
        if (builder.Start() && CollectRuns(builder, data, threshold))
            region = builder.TakeRegion();
    }
    image->UnlockBits(&data);
    return region;
}
