// Temporary wrapper objects for handles that no object owns.
#include "FrameworkInternal.h"
#include "ListCtrl.h"

#include <memory>
#include <unordered_map>

namespace afx_internal {
namespace {

// Owns wrapper objects keyed by the raw handle they stand for. The handles belong to someone else,
// so Clear frees the wrappers and leaves windows, device contexts and GDI objects alone.
struct TempMaps {
    std::unordered_map<HWND, CWnd*> windows;
    std::unordered_map<HWND, CHeaderCtrl*> headers;
    std::unordered_map<HDC, CDC*> dcs;
    std::unordered_map<HGDIOBJ, CGdiObject*> gdi[6];

    void Clear()
    {
        // With m_hWnd null, ~CWnd returns at once and does not look at the window.
        for (auto& kv : windows) { kv.second->m_hWnd = nullptr; delete kv.second; }
        windows.clear();
        for (auto& kv : headers) { kv.second->m_hWnd = nullptr; delete kv.second; }
        headers.clear();
        for (auto& kv : dcs) { kv.second->m_hDC = kv.second->m_hAttribDC = nullptr; delete kv.second; }
        dcs.clear();
        for (auto& map : gdi) {
            for (auto& kv : map) { kv.second->m_hObject = nullptr; delete kv.second; }
            map.clear();
        }
    }
    ~TempMaps() { Clear(); }
};

TempMaps& Maps()
{
    // One set per thread, freed by ~TempMaps when the thread ends.
    thread_local TempMaps maps;
    return maps;
}

CGdiObject* NewGdi(int kind)
{
    switch (kind) {
    case kGdiPen: return new CPen;
    case kGdiBrush: return new CBrush;
    case kGdiFont: return new CFont;
    case kGdiBitmap: return new CBitmap;
    case kGdiRgn: return new CRgn;
    default: return new CGdiObject;
    }
}

}  // namespace

CWnd* TempWnd(HWND hWnd)
{
    // operator[] adds a null slot for a new handle, so a later call for the same handle returns
    // the same wrapper.
    CWnd*& slot = Maps().windows[hWnd];
    if (!slot) {
        slot = new CWnd;
        slot->m_hWnd = hWnd;
    }
    return slot;
}

CHeaderCtrl* TempHeaderCtrl(HWND hWnd)
{
    // Kept apart from windows because a plain CWnd made earlier for this handle could not serve as
    // a CHeaderCtrl.
    CHeaderCtrl*& slot = Maps().headers[hWnd];
    if (!slot) {
        slot = new CHeaderCtrl;
        slot->m_hWnd = hWnd;
    }
    return slot;
}

CDC* TempDC(HDC hdc)
{
    CDC*& slot = Maps().dcs[hdc];
    if (!slot) {
        slot = new CDC;
        slot->m_hDC = slot->m_hAttribDC = hdc;
    }
    return slot;
}

CGdiObject* TempGdi(HGDIOBJ handle, int kind)
{
    // kind picks one of six maps and must be 0 to 5.
    CGdiObject*& slot = Maps().gdi[kind][handle];
    if (!slot) {
        slot = NewGdi(kind);
        slot->m_hObject = handle;
    }
    return slot;
}

// Pointers obtained from the Temp functions on this thread dangle after this call.
void DeleteTempObjects() { Maps().Clear(); }

int& ModalDepth()
{
    thread_local int depth = 0;
    return depth;
}

}  // namespace afx_internal
