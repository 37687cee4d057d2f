#pragma once
// The user's roads through the tool: its own executable (the copy beside the
// test, so its settings, log and captures are the test's own) started on a
// real screen, driven through its windows from this process as a user's
// clicks and keys would be, against the simulated module. One fixture per
// language: the texts a road expects are the tool's own string table in that
// language.
#include "SimControlClient.h"
#include "TestLanguages.h"
#include "TestSupport.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RoadLanguage {
    const char* name;      // the test's parameter name
    const char* setting;   // "Language" in appConfig.xml
    LANGID resources;      // the language of the tool's resources
};

// The pixels of a window as it is on the screen, 0x00RRGGBB, row by row.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const ScreenPixels& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

class CUserRoad : public ::testing::TestWithParam<RoadLanguage> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of a start: "Language" of this run, and what a road adds
    // inside <AppConfig> (elements of pages).
    std::string SettingsFile(const std::string& inner = std::string()) const;
    // Starts the tool with this appConfig.xml beside it (none when empty).
    void StartTool(const std::string& settings);
    // Closes the tool and waits for it to end.
    void CloseTool();

    // A text of the tool's string table in this run's language.
    std::wstring Text(UINT id) const;
    // The caption of the tool's dialog template id in this run's language.
    std::wstring DialogCaption(UINT id) const;

    // The simulator's port in the port list, then Connect, until the version
    // label shows the module's serial number.
    void Connect();
    void ChoosePort();
    // After a pulled link, connects again from whatever state the main
    // window shows (a box it shows on the way is answered).
    void Reconnect();
    // A click on the main window's page button (IDC_RADIO_*), until the page
    // holding control `shows` is visible.
    HWND ShowPage(int radioId, int shows);
    // A button's click, posted as a user's click ends up.
    static void Click(HWND button) { CToolProcess::Click(GetParent(button), GetDlgCtrlID(button)); }
    static void Click(HWND dialog, int id) { CToolProcess::Click(dialog, id); }
    static void TypeInto(HWND edit, const std::wstring& text, HWND next) { CToolProcess::TypeInto(edit, text, next); }

    // The tool's shown dialog other than the main window (a message box, a
    // file dialog, the calculation dialog), or null after timeoutMs.
    HWND WaitForPopup(DWORD timeoutMs = 20000) const { return m_tool->WaitForPopup(timeoutMs); }
    // Waits for a message box, reads it and presses its OK.
    ShownBox AnswerMessageBox(DWORD timeoutMs = 20000) const { return m_tool->AnswerMessageBox(timeoutMs); }
    // No message box is shown by the tool now.
    bool NoPopup() const;
    // Answers the tool's open or save dialog with this path.
    void AnswerFileDialog(const std::wstring& path);

    // A window as the screen shows it.
    ScreenPixels Capture(HWND window);
    // Waits until the window's pixels stay the same for a while (the last
    // repaint has reached the screen); its pixels then.
    ScreenPixels SettledPixels(HWND window, DWORD timeoutMs = 10000);
    // Saves the main window as <road>-<language>.png in the pictures folder,
    // and checks that no shown control lies partly outside its parent.
    void FinalScreen(const char* road);
    // Saves a window as <name>-<language>.png in the pictures folder.
    void SavePicture(HWND window, const char* name);
    void ExpectEveryControlInsideItsParent();

    // The simulator's value of parameter id.
    unsigned long SimValue(int id);
    std::string SimState(const std::string& key);

    HWND Main() const { return m_tool ? m_tool->Main() : nullptr; }
    HWND Page(int holding) const { return m_tool ? m_tool->PageHolding(holding) : nullptr; }
    // The firmware page: shown through its page button; its controls found
    // by the texts of this language's layout.
    bool ShowFirmwarePage();
    // A layout text of the firmware page ("UpdateFWInfoButton", ...).
    std::wstring FirmwareText(const char* name) const;
    // A shown control of the main window of this class (and text, unless empty).
    HWND ShownControl(const wchar_t* className, const std::wstring& text = std::wstring()) const;
    // "Get FW Info" until the main window takes input again and shows the device id.
    bool QueryFirmware();
    // App1 chosen, "Download" clicked; true once the main window takes input again.
    bool StartDownload();
    bool WaitForDownloadEnd(DWORD timeoutMs = 120000);
    // A shown text of the main window (the firmware log) holds part.
    bool ShownTextHolds(const std::wstring& part) const;

    static bool WaitForText(HWND window, const std::wstring& text, DWORD timeoutMs = 20000);

    // The program folder of the tool (beside the test), and a file there.
    static std::wstring ToolFile(const std::wstring& name) { return ProgramFile(name); }
    // The simulator's state folder as the tool sees it.
    std::wstring SimFile(const std::string& name) const;

    CSimControlClient m_sim;
    CSettingsFileKeeper m_settings;   // put back after the tool has ended
    std::unique_ptr<CToolProcess> m_tool;
    HMODULE m_resources = nullptr;
};

const RoadLanguage kRoadLanguages[] = {
    {"English", "ENG", kEnglish},
    {"Chinese", "CHS", kChinese},
};

std::string RoadLanguageName(const ::testing::TestParamInfo<RoadLanguage>& info);

#define VORN_ROADS_IN_BOTH_LANGUAGES(suite) \
    INSTANTIATE_TEST_SUITE_P(Languages, suite, ::testing::ValuesIn(kRoadLanguages), RoadLanguageName)
