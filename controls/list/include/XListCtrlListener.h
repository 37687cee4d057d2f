#pragma once
// Cell events of a CXListCtrl, for the owner that decides about its content.
//
// Every call passes the context stored beside the listener in the list, then
// the cell's row and column. The list never deletes its listener.
#include "CString.h"

class CComboBox;

class IXListCtrlListener {
public:
    virtual ~IXListCtrlListener() = default;
    // Kept in its place for listeners built against the whole interface; the
    // list does not call it.
    virtual void OnReserved(UINT_PTR context, int row, int column)
    {
        (void)context;
        (void)row;
        (void)column;
    }
    // A press on the cell's push button was released inside it.
    virtual void OnButtonClicked(UINT_PTR context, int row, int column, UINT_PTR buttonUserData) = 0;
    // The cell's check box was toggled by the mouse; the new state is in its record.
    virtual void OnCheckChanged(UINT_PTR context, int row, int column) = 0;
    // A double-click on an editable cell: TRUE opens the editor with *text.
    virtual BOOL OnBeginEdit(UINT_PTR context, int row, int column, CString* text) = 0;
    // The editor lost the focus: TRUE writes *text into the cell.
    virtual BOOL OnEditKillFocus(UINT_PTR context, int row, int column, CString* text) = 0;
    // Enter in the editor: TRUE writes *text into the cell.
    virtual BOOL OnEditReturn(UINT_PTR context, int row, int column, CString* text) = 0;
    // A click released on the cell's combo arrow: fill and select combo's
    // items; TRUE shows and drops it down.
    virtual BOOL OnBeginCombo(UINT_PTR context, int row, int column, CString* text, CComboBox* combo) = 0;
    // The combo's selection changed: TRUE writes *text into the cell.
    virtual BOOL OnComboSelChange(UINT_PTR context, int row, int column, int selection, CString* text) = 0;
};
