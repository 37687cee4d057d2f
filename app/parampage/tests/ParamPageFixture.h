#pragma once
// The parameter page as a child of a stand-in main window, with the shared
// record and a device handle lent to it, and the modal windows answered.
#include "PageTestHost.h"
#include "ParamSettingDlg.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The texts of the page's 34 edits: 2002, 2003, then trigger 0..15, hold 0..15.
std::vector<std::wstring> EditTexts(HWND page);

// Records every message box with what the edits showed when it was asked for.
class CPageBoxRecorder : public CModalRecorder {
public:
    int OnMessageBox(const AfxMessageBoxRequest& request) override;
    HWND page = nullptr;
    std::vector<std::vector<std::wstring>> editsAtBox;
};

class ParamPageTest : public PageTestHost {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the page in this language over the stand-in main window.
    void CreatePage(LANGID language = kEnglish);
    HWND PageWindow() const override { return m_page.m_hWnd; }
    // Selects all of edit id, types text into it and moves the focus on.
    void Type(int id, const wchar_t* text);
    // Selects all of edit id, pastes text into it and moves the focus on.
    void Paste(int id, const wchar_t* text);

    CPageBoxRecorder m_modal;
    CParamSettingDlg m_page;

private:
    CSettingsFileKeeper m_settings;   // appConfig.xml as it was, put back after the test
};
