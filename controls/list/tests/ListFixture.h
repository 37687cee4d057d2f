#pragma once
// A shown dialog holding a cell list of three columns and four rows, filled
// the way the tool's dialogs fill theirs.
#include "ListTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class ListFixture : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Open());
        ASSERT_EQ(0, list.InsertColumn(0, L"Gate", 70));
        ASSERT_EQ(1, list.InsertColumn(1, L"Trigger", 90));
        ASSERT_EQ(2, list.InsertColumn(2, L"Hold", 90));
        for (int row = 0; row < 4; ++row) {
            CString text;
            text.Format(L"%d", row);
            ASSERT_EQ(row, list.InsertItem(row, text));
            list.SetItemText(row, 1, L"30.00");
            list.SetItemText(row, 2, L"12.50");
        }
        PumpLikeTheDialogLoop();
    }

    // The window goes while everything a test gave the list (a listener)
    // is still alive: an open editor commits as it loses the focus.
    void TearDown() override { dlg.DestroyWindow(); }

    CRect Cell(int row, int column)
    {
        CRect rect;
        EXPECT_TRUE(list.GetCellRect(row, column, &rect));
        return rect;
    }

    // The list's client area as painted now.
    std::unique_ptr<DibCanvas> Paint(COLORREF fill = RGB(1, 2, 3))
    {
        CRect client;
        list.GetClientRect(&client);
        auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), fill);
        dlg.PaintList(*canvas);
        return canvas;
    }

    ListDialog dlg;
    ProbeList& list = dlg.list;
};
