// CImageList: owns an HIMAGELIST and destroys it with the object.
#pragma once
#include "Dc.h"

// Ties a common-controls image list to the lifetime of a C++ object. The destructor deletes the
// list the object holds, and copying is disabled so that two objects cannot both destroy the same
// handle.
class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // image is dereferenced to get its HBITMAP, so it must not be null; mask may be null, for a
    // list without masks.
    int Add(CBitmap* image, CBitmap* mask) { return ImageList_Add(m_hImageList, *image, mask ? (HBITMAP)*mask : nullptr); }
    int Add(CBitmap* image, COLORREF maskColor) { return ImageList_AddMasked(m_hImageList, *image, maskColor); }
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    BOOL Draw(CDC* dc, int image, POINT pt, UINT style) { return ImageList_Draw(m_hImageList, image, dc->m_hDC, pt.x, pt.y, style); }
};
