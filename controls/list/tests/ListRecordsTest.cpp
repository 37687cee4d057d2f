// Cell records: every row gets at least one, a column beyond a row's records
// acts as a cell without one, and records go with their rows. The test
// program runs with Wine's heap checking (WINEDEBUG=warn+heap), which reports
// a write beyond a row's records.
#include "LiveAllocations.h"
#include "ListFixture.h"

#include <algorithm>

namespace {

// Paints, hovers and clicks every cell of the list, the header too.
void Exercise(ListDialog& dlg)
{
    ProbeList& list = dlg.list;
    CRect client;
    list.GetClientRect(&client);
    DibCanvas canvas(client.Width(), client.Height());
    dlg.PaintList(canvas);
    // A list without columns still gets one round per row, for column 0.
    const int columns = std::max(1, list.m_Header.GetItemCount());
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            CRect cell;
            // Fills cell with the row's bounds first, so the clicks below have a point to aim at
            // even where no cell rectangle is found.
            if (!list.GetItemRect(row, &cell, LVIR_BOUNDS))
                continue;
            if (list.GetCellRect(row, column, &cell)) {
                TOOLINFOW ti{};
                ti.cbSize = sizeof(ti);
                list.OnToolHitTest(Inside(cell), &ti);
            }
            // This is the order in which Windows reports a double click: down, up, double click in
            // place of the second down, up.
            for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
                SendClick(list, message, Inside(cell));
        }
    }
    for (int column = 0; column < list.m_Header.GetItemCount(); ++column) {
        CRect item;
        list.m_Header.GetItemRect(column, &item);
        list.m_Header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Inside(item).x, Inside(item).y));
        list.m_Header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Inside(item).x, Inside(item).y));
    }
    // Paints a second time because the clicks may have changed what the cells and the header show.
    dlg.PaintList(canvas);
    PumpLikeTheDialogLoop();
}

TEST(ListRecords, ListWithoutColumns)
{
    ListDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeList& list = dlg.list;
    for (int row = 0; row < 3; ++row)
        ASSERT_EQ(row, list.InsertItem(row, L"gate"));
    // The rows went in while the list had no column, so this record does not come from a column
    // count.
    XListRowCells* cells = list.GetRowCells(1);
    ASSERT_NE(nullptr, cells);
    EXPECT_EQ(1u, cells->cells.size()) << "every row has at least one record";
    EXPECT_EQ(list.m_clrWindow, cells->cells[0].bkColor);
    EXPECT_FALSE(list.SetItemTextDefaultColors(0, 0, L"x")) << "no column to write into";
    Exercise(dlg);
}

// The rows are inserted while there is one column, so each owns a single record. Columns 1 and 2
// come later and must work from the cell text alone.
TEST(ListRecords, ColumnsAddedAfterTheRows)
{
    ListDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeList& list = dlg.list;
    list.InsertColumn(0, L"Gate", 60);
    for (int row = 0; row < 4; ++row)
        list.InsertItem(row, L"gate");
    list.InsertColumn(1, L"Trigger", 80);
    list.InsertColumn(2, L"Hold", 80);
    for (int row = 0; row < 4; ++row) {
        list.GetCellData(row, 0)->checkState = 0;
        EXPECT_TRUE(list.SetItemTextDefaultColors(row, 2, L"12.50"));
        EXPECT_EQ(nullptr, list.GetCellData(row, 2)) << "no record beyond the row's own";
    }
    // Both boxes start in state 1. Exercise clicks each header item once, which is why state 2 is
    // expected afterwards.
    list.SetHeaderCheckedState(0, 1);
    list.SetHeaderCheckedState(2, 1);
    list.GetCellData(2, 0)->tipText = L"tip";
    Exercise(dlg);
    EXPECT_EQ(2, list.GetHeaderCheckedState(2)) << "the header box toggles; the cells have none to change";
    EXPECT_EQ(2, list.GetHeaderCheckedState(0)) << "column 0's boxes were all checked by the header";

    // A cell without a record shows its own text as the tip.
    CPoint p = Inside([&] { CRect r; list.GetCellRect(1, 2, &r); return r; }());
    // The tip request below names no cell, so the cursor is first placed over row 1, column 2, the
    // cell whose text is expected.
    list.ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
    // WM_NULL has no effect of its own, but it gives the loop a message for the list to
    // pre-translate with the cursor in place.
    list.PostMessage(WM_NULL);
    PumpLikeTheDialogLoop();
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = list.m_Header.m_hWnd;
    info.hdr.idFrom = 1003;
    info.hdr.code = TTN_NEEDTEXTW;
    // Sends the request by hand, so the test need not wait for a tooltip window to appear.
    list.SendMessage(WM_NOTIFY, 1003, (LPARAM)&info);
    EXPECT_EQ(CString(L"12.50"), CString(info.szText));
}

TEST(ListRecords, RecordsGoWithTheirRows)
{
    ListDialog dlg;
    ASSERT_TRUE(dlg.Open());
    ProbeList& list = dlg.list;
    list.InsertColumn(0, L"Gate", 60);
    list.InsertColumn(1, L"Trigger", 80);
    {
        // Counting starts after the columns are in, so only what happens to the rows is measured.
        // The block ends this counter before the next one is made, as only one may exist at a
        // time.
        LiveAllocations live;
        for (int row = 0; row < 4; ++row)
            list.InsertItem(row, L"gate");
        // Shows that the inserts are tracked at all; otherwise the zero below would prove nothing.
        EXPECT_GT(live.Count(), 0u);
        ASSERT_TRUE(list.DeleteItem(1));
        ASSERT_TRUE(list.DeleteAllItems());
        EXPECT_EQ(0u, live.Count()) << "deleted rows took their records";
    }
    {
        LiveAllocations live;
        for (int row = 0; row < 4; ++row)
            list.InsertItem(row, L"gate");
        // No row is deleted here: the records have to go as part of the window's destruction.
        dlg.DestroyWindow();
        EXPECT_EQ(0u, live.Count()) << "the window's destruction freed the records";
    }
}

TEST(ListRecords, TheParentReadsADeletedRowsRecordsThenTheyGo)
{
    const struct {
        const char* name;
        bool allRows;
        BOOL suppressRowNotifications;
        std::vector<int> seen;   // rows whose live records the parent read
    } cases[] = {
        {"one row", false, FALSE, {1}},
        {"all rows", true, FALSE, {0, 1, 2, 3}},
        {"all rows, the parent suppressing the rows' notifications", true, TRUE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog dlg;
        ASSERT_TRUE(dlg.Open());
        ProbeList& list = dlg.list;
        list.InsertColumn(0, L"Gate", 60);
        list.InsertColumn(1, L"Trigger", 80);
        LiveAllocations live;
        std::vector<XListRowCells*> records;
        for (int row = 0; row < 4; ++row) {
            list.InsertItem(row, L"gate");
            list.GetCellData(row, 1)->buttonUserData = 100 + row;
            records.push_back(list.GetRowCells(row));
        }
        std::vector<int> seen;
        dlg.onDeleteItem = [&](int row) {
            XListRowCells* cells = list.GetRowCells(row);
            const bool alive = cells && live.Holds(cells);
            EXPECT_TRUE(alive) << "row " << row << ": its records are gone before the parent hears of it";
            if (alive && cells->cells[1].buttonUserData == (UINT_PTR)(100 + row))
                seen.push_back(row);
        };
        dlg.suppressRowDeletions = c.suppressRowNotifications;
        ASSERT_TRUE(c.allRows ? list.DeleteAllItems() : list.DeleteItem(1));
        dlg.onDeleteItem = nullptr;
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(c.seen, seen);
        for (int row = 0; row < 4; ++row) {
            const bool deleted = c.allRows || row == 1;
            EXPECT_EQ(!deleted, live.Holds(records[row])) << "row " << row << ": records kept while it is there";
        }
    }
}

TEST(ListRecords, DestructionFreesTheRecordsWhateverTheParent)
{
    // A parent of no class of ours: no notification comes back to the list.
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    CWnd* parentWnd = CWnd::FromHandle(parent);   // a wrapper that lives past the counting
    for (bool objectFirst : {false, true}) {
        SCOPED_TRACE(objectFirst ? "the object goes first" : "the window goes first");
        LiveAllocations live;
        HWND hWnd;
        {
            // The inner scope closes before the count, so whatever the object itself allocated
            // must be gone as well.
            CXListCtrl list;
            ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 180), parentWnd, 5));
            list.InsertColumn(0, L"Gate", 60);
            list.InsertItem(0, L"0");
            list.InsertItem(1, L"1");
            // Kept outside the scope, because the object can no longer be asked for its handle
            // once it is destroyed.
            hWnd = list.m_hWnd;
            // When this is skipped, the closing brace destroys the object while its window still
            // exists.
            if (!objectFirst)
                list.DestroyWindow();
        }
        EXPECT_FALSE(::IsWindow(hWnd)) << "the list destroys its own window";
        EXPECT_EQ(0u, live.Count());
    }
    ::DestroyWindow(parent);
}

}  // namespace
