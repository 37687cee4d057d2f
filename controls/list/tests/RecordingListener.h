/*
 * Stands in for a dialog that listens to the list: each call is appended to events in the order of
 * arrival, and the list gets the configured answer back. A test sets answer, beginText and
 * comboItems beforehand, then compares events, or only Names when the order is all that matters.
 */
#pragma once
// A cell listener that records every call and answers as told.
#include "XListCtrlListener.h"
#include "StdControls.h"

#include <string>
#include <vector>

struct CellEvent {
    std::string what;
    UINT_PTR context;
    int row, column;
    // Zero for events that have neither.
    UINT_PTR data;   // button user data, combo selection
    CString text;
};

class RecordingListener : public IXListCtrlListener {
public:
    std::vector<CellEvent> events;
    // Button and check calls return nothing, so this does not affect them.
    BOOL answer = TRUE;          // what the Begin / edit / combo calls return
    CString beginText;           // replaces the text at OnBeginEdit when not empty
    std::vector<CString> comboItems = {L"Low", L"High"};

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CellEvent& e : events)
            names.push_back(e.what);
        return names;
    }

    void OnButtonClicked(UINT_PTR context, int row, int column, UINT_PTR data) override
    {
        events.push_back({"button", context, row, column, data, L""});
    }
    void OnCheckChanged(UINT_PTR context, int row, int column) override
    {
        events.push_back({"check", context, row, column, 0, L""});
    }
    BOOL OnBeginEdit(UINT_PTR context, int row, int column, CString* text) override
    {
        // Recorded before beginText replaces it, so the event shows the text the list offered.
        events.push_back({"begin edit", context, row, column, 0, *text});
        if (!beginText.IsEmpty())
            *text = beginText;
        return answer;
    }
    BOOL OnEditKillFocus(UINT_PTR context, int row, int column, CString* text) override
    {
        events.push_back({"edit kill focus", context, row, column, 0, *text});
        return answer;
    }
    BOOL OnEditReturn(UINT_PTR context, int row, int column, CString* text) override
    {
        events.push_back({"edit return", context, row, column, 0, *text});
        return answer;
    }
    BOOL OnBeginCombo(UINT_PTR context, int row, int column, CString* text, CComboBox* combo) override
    {
        events.push_back({"begin combo", context, row, column, 0, *text});
        // Emptied first, so entries from an earlier opening do not pile up. The box is filled even
        // when answer is FALSE.
        combo->ResetContent();
        for (const CString& item : comboItems)
            combo->AddString(item);
        return answer;
    }
    BOOL OnComboSelChange(UINT_PTR context, int row, int column, int selection, CString* text) override
    {
        // The cast turns a selection of -1 into the largest UINT_PTR value.
        events.push_back({"combo change", context, row, column, (UINT_PTR)selection, *text});
        return answer;
    }
};
