#pragma once
// The firmware page in a stand-in main window that has the port combo box
// 1101 and the baud edit 1102, with the modal windows answered by the test.
#include "DownloadDlg.h"
#include "Framework.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <vector>

// Reaches the page's private state.
class DownloadDlgTestAccess {
public:
    static unsigned int PartitionTag(const CDownloadDlg& dlg) { return dlg.m_nPartitionTag; }
    static int BootLoaderMode(const CDownloadDlg& dlg) { return dlg.m_bBootLoaderMode; }
    static std::wstring FilePath(const CDownloadDlg& dlg) { return dlg.m_szFilePath; }
    static bool IsRunning(const CDownloadDlg& dlg) { return dlg.m_thread.IsRunning() != FALSE; }
    static VORN_RADAR_HANDLE Device(const CDownloadDlg& dlg) { return dlg.m_hDevice; }
};

// Records the modal windows; a message box may be held until Release().
class CPageAnswerer : public CModalRecorder {
public:
    CPageAnswerer();
    ~CPageAnswerer() override;
    int OnMessageBox(const AfxMessageBoxRequest& request) override;

    void HoldMessageBoxes() { m_hold = true; }
    void Release();
    // Waits (pumping) until n message boxes were asked for.
    bool WaitForBoxes(size_t n, DWORD timeoutMs = 5000);
    size_t BoxCount();

    HWND mainWindow = nullptr;
    std::vector<bool> mainEnabledAtBox;   // was the main window enabled then?

private:
    std::atomic<bool> m_hold{false};
    HANDLE m_release;
    CRITICAL_SECTION m_lock;
};

class FirmwarePageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads this text as the configuration document ("" leaves it empty).
    static void LoadConfig(const std::string& xml);
    // Creates the page over the stand-in main window.
    void CreatePage(LANGID language = kEnglish);
    void DestroyMain();
    // The port list: one entry whose item data is portNumber.
    void SetPort(int portNumber);
    void SetBaud(int baud);

    DuiLib::CControlUI* Control(LPCWSTR name);
    HWND Native(LPCWSTR name);
    std::wstring Text(LPCWSTR name);
    std::wstring Log();
    void Click(LPCWSTR name);
    // Pumps messages until the page's procedure has ended.
    bool WaitIdle(DWORD timeoutMs = 60000);
    // A file in the temporary folder with these bytes.
    std::wstring WriteFile(const std::string& name, const std::vector<unsigned char>& bytes);

    static std::wstring ProgramFolder();

    CDownloadDlg m_page;
    HWND m_main = nullptr;
    HWND m_portCombo = nullptr;
    HWND m_baudEdit = nullptr;
    CPageAnswerer m_answers;
    CSettingsFileKeeper m_settings;   // appConfig.xml as it was, put back after the test
};

