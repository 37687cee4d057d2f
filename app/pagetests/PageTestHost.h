#pragma once
// A stand-in main window for a page under test: a visible 900x600 top-level
// window with its CWnd for the page to be created over, the shared parameter
// record and a device handle to lend the page, over the settings document
// "<AppConfig/>". It counts the lost links the page reports to its main
// window. A page's fixture derives from it, holds its page, names the page's
// window (PageWindow) for the control helpers, and destroys the page's window
// before PageTestHost::TearDown.
#include "ConfigText.h"
#include "Framework.h"
#include "RadarParam.h"
#include "VORN_DataProcess.h"

#include <gtest/gtest.h>

#include <string>

class CWaveWnd;
struct WaveTextItem;

class PageTestHost : public ::testing::Test {
public:
    // The text item of a chart with this key, or null.
    static WaveTextItem* TextItem(CWaveWnd& chart, LONGLONG key);

protected:
    void SetUp() override;
    // Destroys the host window and the device handle, and puts the UI
    // language back to the system's.
    void TearDown() override;

    // Creates page (dialog id) in this language over the host window, with
    // the device handle and the record lent to it, moved to (x, y, width,
    // height) and shown; false when the page's window was not created.
    template <class Page>
    bool CreateOverHost(Page& page, UINT id, LANGID language, int x, int y, int width, int height)
    {
        AfxSetUILanguage(language);
        page.m_hDevice = m_hDevice;
        page.m_pRadarParam = &m_param;
        if (!page.Create(id, &m_mainWnd))
            return false;
        page.MoveWindow(x, y, width, height, TRUE);
        page.ShowWindow(SW_SHOW);
        return true;
    }

    // The window of the page under test (null before it is created).
    virtual HWND PageWindow() const = 0;
    // The text of the page's control id.
    std::wstring Text(int id) const;
    // Whether the page's control id takes input.
    bool Enabled(int id) const;
    // A click on the page's button id, sent to the page as BN_CLICKED.
    void Click(int id);
    // The simulated module's port (the tests' COM port) opened as the main
    // window leaves it: port open, command mode ended. False when it did not open.
    bool OpenSimulatorPort();
    // After a `fault drop` of ms milliseconds begun at dropped (GetTickCount):
    // waits out the drop and opens the port again as above, for what comes next.
    void ReopenAfterDrop(DWORD dropped, DWORD ms);
    // The WM_DEVICE_LINK_LOST messages the host window got since SetUp.
    static int LinkLostAtHost() { return s_linkLostAtHost; }

    HWND m_main = nullptr;
    CWnd m_mainWnd;
    tagRadarParam m_param{};
    VORN_RADAR_HANDLE m_hDevice = nullptr;

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static int s_linkLostAtHost;
};
