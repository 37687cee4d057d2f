#pragma once
// The realtime page as a child of a stand-in main window, with the shared
// record and a device handle lent to it, message boxes answered and the
// debug output's lines collected.
#include "ObjectInfoDlg.h"
#include "PageTestHost.h"
#include "SimControlClient.h"
#include "TestLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// The debug output's texts while it lives (any thread).
class CLogCollector {
public:
    CLogCollector();
    ~CLogCollector();
    std::vector<std::string> Lines();
    int Count(const std::string& text);

private:
    static void Sink(void* self, UINT_PTR level, const char* text, int length);
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

class ObjectInfoPageTest : public PageTestHost {
protected:
    void TearDown() override;

    // Creates the page in this language over the stand-in main window, shown.
    void CreatePage(LANGID language = kEnglish);
    HWND PageWindow() const override { return m_page.m_hWnd; }
    bool LampOn() const;

    CModalRecorder m_modal;
    CLogCollector m_log;
    CObjectInfoDlg m_page;

private:
    CSettingsFileKeeper m_settings;   // appConfig.xml as it was, put back after the test
};

// "appConfig.xml" beside the program, every run of white space made one blank.
std::string ReadConfigFile();

// The newest whole frame of a wave's samples.
std::vector<double> LastFrame(CWaveBuffer& buffer);

// Takes every WM_REALTIME_UPDATE waiting for the page, handles each, and
// returns how many there were.
int DispatchUpdateMessages(HWND page);

bool SaverActive();
void SetSaver(bool active);

// The page with a module: the simulator reset before each test, the screen
// saver put back as it was after it.
class ObjectInfoPageSimTest : public ObjectInfoPageTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Connected as the main window leaves it: port open, command mode ended,
    // and the page created (hidden, then shown, as page 1188).
    void Connect();
    std::string SimState(const char* key) { return CSimControlClient::Field(m_sim.Command("state"), key); }
    // Waits until the simulator's command words since the last reset end with
    // tail (" 0x00FF 0x0062 0x00FE": the show's opening, answered) and returns
    // them ("OK ..."); what was read last when they never do.
    std::string WaitForCommandsEndingWith(const std::string& tail, DWORD ms = 5000)
    {
        std::string words;
        WaitFor([&] {
            words = m_sim.Command("commands");
            return words.size() >= tail.size() && words.compare(words.size() - tail.size(), tail.size(), tail) == 0;
        }, ms);
        return words;
    }
    bool WaitForText(const std::wstring& text, DWORD ms = 5000)
    {
        return PumpUntil([&] { return Text(IDC_STATIC_RANGE) == text; }, ms);
    }

    CSimControlClient m_sim;
    bool m_saverBefore = false;
};
