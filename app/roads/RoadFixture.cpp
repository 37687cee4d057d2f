#include "RoadFixture.h"

#include "AppStrings_rc.h"
#include "FirmwareStrings_rc.h"
#include "GdiplusForTests.h"
#include "MainDlg_rc.h"
#include "RoadTexts.h"

#include <gdiplus.h>

#include <cstdlib>

namespace {

const wchar_t kToolExe[] = L"VORN_Parm707KT05_RB37Tool.exe";
const wchar_t kMainClass[] = L"VORN_Parm707KT05_RB37Tool";
// The file name box of the explorer-style open and save dialogs (cmb13).
const int kFileNameCombo = 0x47C;

// GDI+ for the pictures.
const bool kGdiplusForTheRun = AddGdiplusEnvironment();

bool SavePng(const ScreenPixels& shot, const std::wstring& path)
{
    // {557CF406-1A04-11D3-9A73-0000F81EF32E}: GDI+'s PNG encoder.
    const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    std::vector<uint32_t> argb(shot.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = shot.pixels[i] | 0xFF000000u;
    Gdiplus::Bitmap bitmap(shot.width, shot.height, shot.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(argb.data()));
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace

// Becomes part of the test's name, so it has to be unique for each language and hold only letters,
// digits and underscores.
std::string RoadLanguageName(const ::testing::TestParamInfo<RoadLanguage>& info) { return info.param.name; }

void CUserRoad::SetUp()
{
    ASSERT_TRUE(m_sim.Connect()) << "no simulator on the control port: run through scripts/roads-run.sh";
    ASSERT_TRUE(m_sim.Ok("reset"));
    ASSERT_TRUE(m_sim.Ok("config pace 1"));   // a real line's pace
    // Mapped as data only: no code of the tool runs in the test process, yet Text can read its
    // string tables.
    m_resources = LoadLibraryExW(ToolFile(kToolExe).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(m_resources) << "the tool's executable is not beside the test";
    // The pointer out of the way, in the screen's corner: a chart under it
    // would show its tooltip in the pictures.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

// Also runs after a failed SetUp or a test that never started the tool, hence the checks of m_tool
// and m_resources.
void CUserRoad::TearDown()
{
    if (m_tool) {
        // A box left open would hold the tool's close.
        for (int i = 0; i < 3 && !NoPopup(); ++i)
            AnswerMessageBox(2000);
        CloseTool();
    }
    m_sim.Ok("fault none");
    if (m_resources)
        FreeLibrary(m_resources);
}

// inner is placed as child elements of AppConfig, for example a DataProcess line; left empty, the
// file carries just the language and the baud rate.
std::string CUserRoad::SettingsFile(const std::string& inner) const
{
    return std::string("<?xml version=\"1.0\"?>\n<AppConfig Language=\"") + GetParam().setting +
           "\" BaudRate=\"115200\">\n" + inner + "</AppConfig>\n";
}

void CUserRoad::StartTool(const std::string& settings)
{
    // An empty string means a start with no settings file at all, so one left from before has to
    // go.
    if (settings.empty())
        DeleteFileW(m_settings.Path().c_str());
    else
        ASSERT_TRUE(WriteWholeFile(m_settings.Path(), settings));
    m_tool.reset(new CToolProcess);
    std::string error;
    ASSERT_TRUE(m_tool->Start(kToolExe, kMainClass, &error)) << error;
    // Its first paint has been done once it answers.
    DWORD_PTR ignored = 0;
    // WM_NULL does nothing, but it is answered only when the window's thread gets to its messages,
    // after its start-up work.
    SendMessageTimeoutW(Main(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 20000, &ignored);
}

void CUserRoad::CloseTool()
{
    // A test may have closed the tool itself, so a second call does nothing.
    if (!m_tool)
        return;
    EXPECT_TRUE(m_tool->Close()) << "the tool did not end after its window was closed";
    m_tool.reset();
}

std::wstring CUserRoad::Text(UINT id) const
{
    // String resources lie in blocks of 16, numbered from 1. Id 100 is in block 100/16 + 1 = 7, at
    // place 100 % 16 = 4.
    HRSRC block = FindResourceExW(m_resources, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), GetParam().resources);
    HGLOBAL loaded = block ? LoadResource(m_resources, block) : nullptr;
    const WCHAR* p = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (!p)
        return L"<no string " + std::to_wstring(id) + L">";
    // Each string is a length word followed by that many characters, so a step of 1 + length
    // reaches the next; an unused id is a lone zero.
    for (UINT i = 0; i < id % 16; ++i)
        p += 1 + *p;
    // There is no terminator, so the length has to be passed.
    return std::wstring(p + 1, *p);
}

std::wstring CUserRoad::DialogCaption(UINT id) const
{
    HRSRC found = FindResourceExW(m_resources, RT_DIALOG, MAKEINTRESOURCEW(id), GetParam().resources);
    HGLOBAL loaded = found ? LoadResource(m_resources, found) : nullptr;
    const WORD* p = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!p || p[0] != 1 || p[1] != 0xFFFF)
        return L"<no extended dialog " + std::to_wstring(id) + L">";
    // After the header (version, signature, help id, extended style, style,
    // item count, x, y, cx, cy: 13 words), the menu and the class, each none
    // (0), an ordinal (0xFFFF and a word) or a string; then the caption.
    p += 13;
    for (int skip = 0; skip < 2; ++skip) {
        if (*p == 0xFFFF)
            p += 2;
        else
            p += std::wstring(reinterpret_cast<const wchar_t*>(p)).size() + 1;
    }
    return reinterpret_cast<const wchar_t*>(p);
}

void CUserRoad::ChoosePort()
{
    ASSERT_TRUE(m_tool->ChoosePort(CSimControlClient::ComPortFromEnvironment()))
        << "the port list lacks the simulator's port";
}

void CUserRoad::Connect()
{
    std::string error;
    const bool connected = m_tool->Connect(CSimControlClient::ComPortFromEnvironment(), &error) &&
                           WaitForText(GetDlgItem(Main(), IDC_BTN_CONNECT), Text(IDS_DISCONNECT));
    if (!connected) {
        const ShownBox box = AnswerMessageBox(2000);
        FAIL() << "not connected (" << error << "); the tool said: " << RoadNarrow(box.text);
    }
}

// Works from either state. A connected tool is disconnected first, and if the button then offers
// to connect, Connect does the full round; otherwise only the version line is awaited.
void CUserRoad::Reconnect()
{
    HWND button = GetDlgItem(Main(), IDC_BTN_CONNECT);
    if (WindowText(button) == Text(IDS_DISCONNECT)) {
        // Taken before the click, since a count read afterwards might already include the commands
        // the click caused.
        const std::string before = SimState("commands");
        Click(Main(), IDC_BTN_CONNECT);
        // The click is being handled once the module hears from the tool; the
        // send below returns when the handler has ended (or a box it opened runs).
        WaitFor([&] { return SimState("commands") != before || !NoPopup(); }, 10000);
        DWORD_PTR ignored = 0;
        // SMTO_NORMAL waits out a handler that is busy for long, where SMTO_ABORTIFHUNG could give
        // up on it early.
        SendMessageTimeoutW(Main(), WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
        if (!NoPopup())
            AnswerMessageBox(2000);
    }
    if (WindowText(button) == Text(IDS_CONNECT)) {
        Connect();
        return;
    }
    HWND version = GetDlgItem(Main(), IDC_STATIC_VERSION);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(version) && WindowText(version).find(L"SN:") != std::wstring::npos; }))
        << "not connected again";
}

HWND CUserRoad::ShowPage(int radioId, int shows)
{
    // Posted, so the test is not held while the tool handles the click. The page is recognised by
    // a control it holds; the handle is returned even when it did not show in time, and may be
    // null.
    PostMessageW(GetDlgItem(Main(), radioId), BM_CLICK, 0, 0);
    HWND page = Page(shows);
    EXPECT_TRUE(page && WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 20000)) << "page " << radioId;
    return page;
}

bool CUserRoad::NoPopup() const
{
    return !m_tool || FindTopLevelWindow(m_tool->ProcessId(), L"#32770", Main()) == nullptr;
}

void CUserRoad::AnswerFileDialog(const std::wstring& path)
{
    HWND dialog = nullptr;
    HWND name = nullptr;
    // The dialog window can exist before its file name box does, so both are looked up again on
    // each poll.
    ASSERT_TRUE(WaitFor([&] {
        dialog = WaitForPopup(100);
        name = dialog ? GetDlgItem(dialog, kFileNameCombo) : nullptr;
        return name != nullptr;
    }, 20000)) << "no file dialog";
    // Windows copies WM_SETTEXT strings between processes itself, so no memory in the tool is
    // needed here.
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 20000))
        << "the file dialog stayed open";
}

// Copies from the screen, not from the window, so whatever lies over the window is in the picture
// too.
ScreenPixels CUserRoad::Capture(HWND window)
{
    ScreenPixels shot;
    RECT r;
    if (!GetWindowRect(window, &r))
        return shot;
    // What lies off the screen (a maximised window's frame) is not there to copy.
    const RECT screenRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&r, &r, &screenRect);
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    if (shot.width <= 0 || shot.height <= 0)
        return shot;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shot.width;
    // A negative height makes the rows run from top to bottom, in the order the pixels are stored.
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, r.left, r.top, SRCCOPY);
    // GDI may still hold the copy in its batch; the bits may be read only after the flush.
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    shot.pixels.assign(p, p + static_cast<size_t>(shot.width) * shot.height);
    // The fourth byte carries no colour and could differ between equal pictures, which would upset
    // the comparisons.
    for (uint32_t& pixel : shot.pixels)
        pixel &= 0x00FFFFFFu;
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// Settled means three repeats in a row, 200 ms apart, so a still window takes at least 600 ms. A
// change starts the count again; at the time-out the latest picture is returned without a failure.
ScreenPixels CUserRoad::SettledPixels(HWND window, DWORD timeoutMs)
{
    ScreenPixels last = Capture(window);
    const DWORD start = GetTickCount();
    int same = 0;
    while (same < 3 && GetTickCount() - start < timeoutMs) {
        Sleep(200);
        ScreenPixels now = Capture(window);
        same = now == last ? same + 1 : 0;
        last = std::move(now);
    }
    return last;
}

void CUserRoad::SavePicture(HWND window, const char* name)
{
    const char* folder = std::getenv("VORN_ROAD_PICTURES");
    // Without the environment variable, or with an empty one, the pictures go to the scratch
    // folder.
    std::wstring path = folder && *folder ? RoadWiden(CSimControlClient::ToWindowsPath(folder)) : ScratchFolder();
    std::string language = GetParam().name;
    for (char& c : language)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    path += L"\\" + RoadWiden(name) + L"-" + RoadWiden(language) + L".png";
    EXPECT_TRUE(SavePng(SettledPixels(window), path)) << RoadNarrow(path);
}

void CUserRoad::FinalScreen(const char* road)
{
    ExpectEveryControlInsideItsParent();
    SavePicture(Main(), road);
}

void CUserRoad::ExpectEveryControlInsideItsParent()
{
    for (HWND control : ShownDescendants(Main())) {
        HWND parent = GetAncestor(control, GA_PARENT);
        RECT client;
        GetClientRect(parent, &client);
        // The client area is mapped to screen coordinates, which GetWindowRect uses; the two
        // points are the rectangle's corners. A control that just touches the edge counts as
        // inside.
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT r;
        GetWindowRect(control, &r);
        const bool inside = r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                            r.bottom <= client.bottom;
        EXPECT_TRUE(inside) << RoadDescribe(control) << " lies outside the client area of " << RoadDescribe(parent);
    }
}

unsigned long CUserRoad::SimValue(int id)
{
    const std::string reply = m_sim.Command("get " + std::to_string(id));
    // "OK 5000" gives 5000; any other reply gives 0xFFFFFFFF, which stands out in a failed
    // comparison.
    return reply.compare(0, 3, "OK ") == 0 ? std::stoul(reply.substr(3)) : 0xFFFFFFFFul;
}

std::string CUserRoad::SimState(const std::string& key) { return CSimControlClient::Field(m_sim.Command("state"), key); }

HWND CUserRoad::ShownControl(const wchar_t* className, const std::wstring& text) const
{
    for (HWND hwnd : ShownDescendants(Main()))
        if (ClassOf(hwnd) == className && (text.empty() || WindowText(hwnd) == text))
            return hwnd;
    return nullptr;
}

std::wstring CUserRoad::FirmwareText(const char* name) const
{
    const std::wstring layout = ToolFile(std::wstring(L"Skin\\") + RoadWiden(GetParam().setting) +
                                         L"\\Download\\Download_FW.xml");
    return LayoutText(ReadWholeFile(layout), name);
}

bool CUserRoad::ShowFirmwarePage()
{
    PostMessageW(GetDlgItem(Main(), IDC_RADIO_FIRMWARE), BM_CLICK, 0, 0);
    const std::wstring query = FirmwareText("UpdateFWInfoButton");
    // An empty caption has to be refused here, because ShownControl would then accept any button.
    return !query.empty() && WaitFor([&] { return ShownControl(L"Button", query) != nullptr; }, 20000);
}

bool CUserRoad::ShownTextHolds(const std::wstring& part) const
{
    for (HWND hwnd : ShownDescendants(Main()))
        if (WindowText(hwnd).find(part) != std::wstring::npos)
            return true;
    return false;
}

bool CUserRoad::QueryFirmware()
{
    HWND query = ShownControl(L"Button", FirmwareText("UpdateFWInfoButton"));
    if (!query)
        return false;
    // Read before the click, so that a changed count proves the query reached the module;
    // otherwise a main window still enabled would look like a finished query.
    const std::string before = SimState("commands");
    Click(query);
    const std::wstring deviceId = RoadPrefix(Text(IDS_FW_DEVICE_ID));
    // Under way once the module hears from the tool; done when the main
    // window takes input again.
    return WaitFor([&] { return SimState("commands") != before; }, 10000) &&
           WaitFor([&] { return IsWindowEnabled(Main()) != FALSE; }, 30000) &&
           WaitFor([&] { return ShownTextHolds(deviceId); }, 5000);
}

bool CUserRoad::StartDownload()
{
    HWND combo = nullptr;   // the partition list, not the main window's port list
    for (HWND hwnd : ShownDescendants(Main()))
        if (ClassOf(hwnd) == L"ComboBox" && GetAncestor(hwnd, GA_PARENT) != Main())
            combo = hwnd;
    if (!combo)
        return false;
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(L"App1"));
    if (index == CB_ERR)
        return false;
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    // The notification goes to the list's own parent, not the main window, as it would after a
    // choice by hand.
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    HWND download = ShownControl(L"Button", FirmwareText("DownloadButton"));
    if (!download)
        return false;
    Click(download);
    // The main window is disabled while a download runs. WaitForDownloadEnd waits for the
    // opposite, so it is meaningful only after this returned true.
    return WaitFor([&] { return !IsWindowEnabled(Main()); }, 10000);
}

bool CUserRoad::WaitForDownloadEnd(DWORD timeoutMs)
{
    return WaitFor([&] { return IsWindowEnabled(Main()) != FALSE; }, timeoutMs);
}

bool CUserRoad::WaitForText(HWND window, const std::wstring& text, DWORD timeoutMs)
{
    return WaitFor([&] { return WindowText(window) == text; }, timeoutMs);
}

std::wstring CUserRoad::SimFile(const std::string& name) const
{
    return RoadWiden(CSimControlClient::ToWindowsPath(CSimControlClient::StateDirFromEnvironment() + "/" + name));
}
