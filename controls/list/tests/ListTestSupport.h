#pragma once
// Helpers shared by the cell list's tests: a 32-bit canvas to paint into and
// read back, the framework's message loop steps, and a dialog that holds a
// cell list the way the tool's dialogs do.
#include "Framework.h"
#include "ListTestResources.h"
#include "XListCtrl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// A top-down 32-bit DIB section selected into a memory DC.
class DibCanvas {
public:
    DibCanvas(int width, int height, COLORREF fill = RGB(1, 2, 3));
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const;
    // Columns (x) of row y, in [x0, x1), that hold colour.
    std::vector<int> ColumnsOf(COLORREF colour, int y, int x0, int x1) const;
    // Rows (y) of column x, in [y0, y1), that hold colour.
    std::vector<int> RowsOf(COLORREF colour, int x, int y0, int y1) const;
    // Whether any pixel of rect holds colour.
    bool Contains(const RECT& rect, COLORREF colour) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    uint32_t* m_bits = nullptr;
};

std::vector<int> Range(int first, int last);   // first..last inclusive

// Runs what is queued through the steps of the framework's dialog loop
// (pre-translation from the target window up, then dispatch), so that keys
// reach the editor's and the dialog's pre-translation as they would.
void PumpLikeTheDialogLoop();

// A cell list that records the colours custom draw announced for each cell
// and lets tests read where a cell's parts lie.
class ProbeList : public CXListCtrl {
public:
    using CXListCtrl::GetCellButtonRect;
    using CXListCtrl::GetCellCheckBoxRect;
    using CXListCtrl::GetCellComboArrowRect;
    using CXListCtrl::GetRowCells;

    struct Announced {
        COLORREF text, bk;
    };
    std::map<std::pair<int, int>, Announced> announced;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The dialog around the list: records its own OK and Cancel.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(IDD_LIST_TEST) {}
    ~ListDialog() override;
    ProbeList list;
    int okCount = 0;
    int cancelCount = 0;
    int columnClicks = 0;   // LVN_COLUMNCLICK seen by the dialog
    int clicks = 0;         // NM_CLICK seen by the dialog
    int doubleClicks = 0;   // NM_DBLCLK seen by the dialog
    std::function<void(int row)> onDeleteItem;   // called on LVN_DELETEITEM
    BOOL suppressRowDeletions = FALSE;           // the answer to LVN_DELETEALLITEMS

    void OnOK() override { ++okCount; }
    void OnCancel() override { ++cancelCount; }
    // Creates, shows and activates the dialog.
    bool Open();
    // Paints the list's client area into a canvas of its size.
    void PaintList(DibCanvas& canvas);

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LIST, list); }
    afx_msg void OnListColumnClick(NMHDR*, LRESULT*) { ++columnClicks; }
    afx_msg void OnListClick(NMHDR*, LRESULT*) { ++clicks; }
    afx_msg void OnListDoubleClick(NMHDR*, LRESULT*) { ++doubleClicks; }
    afx_msg void OnListDeleteItem(NMHDR* nm, LRESULT*);
    afx_msg void OnListDeleteAllItems(NMHDR*, LRESULT* result) { *result = suppressRowDeletions; }
    DECLARE_MESSAGE_MAP()
};

// Gives a list an image list and takes it back when it goes, before the
// image list is destroyed: a list view destroys the image lists it still
// holds with its window. Declare it after the image list.
class ListImageListGuard {
public:
    ListImageListGuard(CListCtrl& list, CImageList& images, int type) : m_list(list), m_type(type)
    {
        list.SetImageList(&images, type);
    }
    ~ListImageListGuard()
    {
        if (m_list.m_hWnd && ::IsWindow(m_list.m_hWnd))
            m_list.SetImageList(nullptr, m_type);
    }
    ListImageListGuard(const ListImageListGuard&) = delete;
    ListImageListGuard& operator=(const ListImageListGuard&) = delete;

private:
    CListCtrl& m_list;
    int m_type;
};

// A point inside a rectangle, away from its edges.
inline CPoint Inside(const RECT& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Mouse messages as the system sends them to the list.
void SendClick(CWnd& wnd, UINT message, POINT p);

inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

void PrintTo(const CString& s, std::ostream* os);
