// The tool itself under Wine: connect to the simulated module, change a
// threshold on the parameter page, Set, Read, and see the module's values.
#include "SimControlClient.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";
const wchar_t kMainClass[] = L"VORN_Parm707KT05_RB37Tool";
const int kPortCombo = 1101;
const int kConnectButton = 1103;
const int kTriggerEdit0 = 2010;
const int kHoldEdit0 = 2030;
const int kReadButton = 2070;
const int kSetButton = 2071;

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

struct WindowSearch {
    DWORD pid;
    const wchar_t* className;
    HWND except;
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    if (pid == search->pid && hwnd != search->except && IsWindowVisible(hwnd) &&
        wcscmp(name, search->className) == 0) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(DWORD pid, const wchar_t* className, HWND except = nullptr)
{
    WindowSearch search = {pid, className, except, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[512] = L"";
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

unsigned long SimValue(CSimControlClient& sim, int id)
{
    const std::string reply = sim.Command("get " + std::to_string(id));
    return reply.compare(0, 3, "OK ") == 0 ? std::stoul(reply.substr(3)) : 0xFFFFFFFFul;
}

class ToolEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through ctest (radar_sim fixture)";
        ASSERT_TRUE(m_sim.Ok("reset"));
        m_savedConfig = ReadConfig(&m_hadConfig);
        WriteConfig("<?xml version=\"1.0\"?>\n<AppConfig Language=\"ENG\" BaudRate=\"115200\" />\n");

        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        std::wstring commandLine = std::wstring(L"\"") + kToolExe + L"\"";
        ASSERT_TRUE(CreateProcessW(kToolExe, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &m_process))
            << "cannot start " << GetLastError();
        ASSERT_TRUE(WaitFor([&] { return (m_main = FindTopLevel(m_process.dwProcessId, kMainClass)) != nullptr; },
                            60000));
    }

    void TearDown() override
    {
        if (m_process.hProcess) {
            if (m_main)
                PostMessageW(m_main, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0)
                TerminateProcess(m_process.hProcess, 1);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
        if (m_hadConfig)
            WriteConfig(m_savedConfig);
        else
            DeleteFileW(L"appConfig.xml");
    }

    static std::string ReadConfig(bool* exists)
    {
        FILE* f = _wfopen(L"appConfig.xml", L"rb");
        *exists = f != nullptr;
        std::string text;
        if (f) {
            char buffer[4096];
            size_t n;
            while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
                text.append(buffer, n);
            fclose(f);
        }
        return text;
    }
    static void WriteConfig(const std::string& text)
    {
        FILE* f = _wfopen(L"appConfig.xml", L"wb");
        if (f) {
            fwrite(text.data(), 1, text.size(), f);
            fclose(f);
        }
    }

    // The dialog page among the main window's children that holds control id.
    HWND PageHolding(int id)
    {
        for (HWND child = FindWindowExW(m_main, nullptr, L"#32770", nullptr); child;
             child = FindWindowExW(m_main, child, L"#32770", nullptr))
            if (GetDlgItem(child, id))
                return child;
        return nullptr;
    }

    void Click(HWND dialog, int id)
    {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }

    // Waits for the tool's message box, answers it with OK and returns its text.
    std::wstring AnswerMessageBox()
    {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = FindTopLevel(m_process.dwProcessId, L"#32770", m_main)) != nullptr; },
                     20000))
            return L"<no message box>";
        const std::wstring text = WindowText(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); }, 10000);
        return text;
    }

    // Types text into edit id of the page and moves the focus on, as a user would.
    void TypeInto(HWND page, int id, const wchar_t* text, int nextId)
    {
        const DWORD toolThread = GetWindowThreadProcessId(page, nullptr);
        AttachThreadInput(GetCurrentThreadId(), toolThread, TRUE);
        HWND edit = GetDlgItem(page, id);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (const wchar_t* c = text; *c; ++c)
            SendMessageW(edit, WM_CHAR, *c, 1);
        SetFocus(GetDlgItem(page, nextId));
        AttachThreadInput(GetCurrentThreadId(), toolThread, FALSE);
    }

    // For tests/photograph.sh: says the page is filled and holds it on the
    // screen a while (VORN_PHOTO_READY names the file to create).
    static void HoldForPhoto()
    {
        const char* ready = getenv("VORN_PHOTO_READY");
        if (!ready || !*ready)
            return;
        if (FILE* f = fopen(ready, "wb"))
            fclose(f);
        Sleep(5000);
    }

    CSimControlClient m_sim;
    PROCESS_INFORMATION m_process{};
    HWND m_main = nullptr;
    std::string m_savedConfig;
    bool m_hadConfig = false;
};

} // namespace

TEST_F(ToolEndToEndTest, ThresholdSetOnThePageReachesTheModuleAndReadComesBack)
{
    HWND page = PageHolding(kTriggerEdit0);
    if (!page)
        GTEST_SKIP() << "the main window does not hold the parameter page yet";
    ASSERT_TRUE(IsWindowVisible(page)) << "the parameter page is the first page shown";

    // Connect to the simulator's port.
    ASSERT_TRUE(m_sim.Ok("set 32 10000"));   // hold 0: 40 dB, read on connecting
    HWND combo = GetDlgItem(m_main, kPortCombo);
    const std::wstring port = L"COM" + std::to_wstring(CSimControlClient::ComPortFromEnvironment());
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(port.c_str()));
    ASSERT_NE(CB_ERR, index) << "the port list lacks the simulator's port";
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    Click(m_main, kConnectButton);
    if (!WaitFor([&] { return WindowText(GetDlgItem(m_main, kConnectButton)) == L"Disconn."; }, 20000))
        FAIL() << "not connected; message box: " << AnswerMessageBox();
    EXPECT_EQ(L"40", WindowText(GetDlgItem(page, kHoldEdit0)));   // refreshed after connecting

    // Change trigger threshold 0 and set it.
    TypeInto(page, kTriggerEdit0, L"42.5", kTriggerEdit0 + 1);
    Click(page, kSetButton);
    EXPECT_EQ(L"Succeed setting parameters", AnswerMessageBox());
    EXPECT_EQ(static_cast<unsigned long>(std::llround(std::pow(10.0, 4.25))), SimValue(m_sim, 0x10));

    // The module changes it; Read brings it back onto the page.
    ASSERT_TRUE(m_sim.Ok("set 16 100"));
    Click(page, kReadButton);
    EXPECT_EQ(L"Succeed reading parameters", AnswerMessageBox());
    EXPECT_EQ(L"20", WindowText(GetDlgItem(page, kTriggerEdit0)));
    HoldForPhoto();

    // Closing keeps the page's values in "ParamSetting".
    PostMessageW(m_main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_process.hProcess, 20000));
    bool exists = false;
    const std::string config = ReadConfig(&exists);
    EXPECT_NE(std::string::npos, config.find("TriggerGate0Threshold=\"20.00\"")) << config;
}
