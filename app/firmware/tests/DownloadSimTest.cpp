// The firmware page against the simulated module through a real COM port.
#include "FirmwarePageFixture.h"

#include "SimControlClient.h"

#include <commctrl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

// Makes a repeatable test image. The low byte of i * 31 repeats every 256 bytes, so the block
// number i >> 8 is mixed in to make neighbouring blocks differ; a lost, repeated or swapped packet
// then shows when the images are compared. The seed gives the tests different images.
std::vector<unsigned char> Image(unsigned int size, unsigned int seed)
{
    std::vector<unsigned char> bytes(size);
    for (unsigned int i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 31 + seed) ^ (i >> 8));
    return bytes;
}

// The label text expected for an image. The sum is worked out here without BinFileChecksum, so
// that a mistake there is not repeated in the expectation. For 102401 bytes the remainder is 1, so
// three padding bytes add 3 * 0xFF = 765.
CString Checksum(const std::vector<unsigned char>& bytes)
{
    uint32_t sum = 0;
    for (unsigned char b : bytes)
        sum += b;
    sum += 0xFFu * ((4 - bytes.size() % 4) % 4);
    CString text;
    text.Format(L"Checksum: 0x%08x\r\n", sum);
    return text;
}

// While set, the page's progress bar reaching this value makes the
// simulator give the next answer a wrong length.
struct ProgressTrap {
    HWND progress = nullptr;
    WPARAM value = 0;
    CSimControlClient* sim = nullptr;
    // Makes the trap work once: a repeated message with the same position sets no second fault.
    bool fired = false;
} g_trap;

// Sees a sent message before the progress bar does. The sender waits for the bar to handle it, so
// the simulator has the fault set before the sender goes on. Every message is passed on, whether
// it matches or not.
LRESULT CALLBACK OnCallWndProc(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->hwnd == g_trap.progress && msg->message == PBM_SETPOS &&
        msg->wParam == g_trap.value && !g_trap.fired) {
        g_trap.fired = true;
        g_trap.sim->Ok("fault wronglength 1");
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class FirmwareSimTest : public FirmwarePageTest {
protected:
    // Starts each test with a reset simulator and no faults, then chooses its port at 115200 baud.
    // An ASSERT that fails here keeps the test body from running.
    void SetUp() override
    {
        FirmwarePageTest::SetUp();
        ASSERT_TRUE(m_sim.Connect()) << "simulator control channel";
        ASSERT_TRUE(m_sim.Ok("reset"));
        ASSERT_TRUE(m_sim.Ok("fault none"));
        SetPort(CSimControlClient::ComPortFromEnvironment());
        SetBaud(115200);
    }

    // A failed ASSERT in a helper like this one leaves the helper and marks the test as failed,
    // but the calling test goes on.
    void Config(const std::string& key, unsigned long long value)
    {
        ASSERT_TRUE(m_sim.Ok("config " + key + " " + std::to_string(value))) << key;
    }

    // Reads one number from the simulator's state. Tests of the command counter compare two
    // readings, because earlier queries have already raised it.
    int State(const std::string& key)
    {
        return std::atoi(CSimControlClient::Field(m_sim.Command("state"), key).c_str());
    }

    // Waits for the worker, so the labels, the log and the partition list are final when it
    // returns.
    void Query()
    {
        Click(L"UpdateFWInfoButton");
        ASSERT_TRUE(WaitIdle());
    }

    // Enters the path as if typed, replacing the whole text. It is used for this run without being
    // stored in the configuration.
    void UsePath(const std::wstring& path)
    {
        HWND edit = Native(L"DownloadFilePath");
        SendMessageW(edit, EM_SETSEL, 0, -1);
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
    }

    // The click returns while the worker is still sending, and a whole image takes far longer than
    // a query, hence the limit of two minutes.
    void Download()
    {
        Click(L"DownloadButton");
        ASSERT_TRUE(WaitIdle(120000));
    }

    // Reads the image as the simulator stored it. Binary mode keeps line-end bytes in the image
    // from being translated. If the file cannot be opened the result is empty, and the comparison
    // with the sent image fails.
    std::vector<unsigned char> ReceivedImage()
    {
        const std::string path =
            CSimControlClient::ToWindowsPath(CSimControlClient::StateDirFromEnvironment() + "/firmware.bin");
        std::ifstream in(path.c_str(), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void ClearLog() { Click(L"ClearEditButton"); }

    // The page keeps its device handle between procedures, so the handle can be asked whether its
    // connection has ended.
    bool PortClosed() { return !VORN_Interface_RadarDevice_IsConnected(DownloadDlgTestAccess::Device(m_page)); }

    CSimControlClient m_sim;
};

struct Item {
    std::wstring text;
    UINT_PTR tag;
};

}  // namespace

TEST_F(FirmwareSimTest, QueryShowsTheFirmwareTheDeviceIdAndThePartitions)
{
    // Each set bit of the mask becomes one entry whose tag is the bit's value: mask 3 gives tags 1
    // and 2. A bit without a name, such as 4 or the topmost one, is listed as Unknown. Mask 0
    // gives an empty list, no selection and tag 0.
    const struct {
        unsigned long mode, deviceId, mask;
        std::wstring modeText, idText;
        std::vector<Item> items;
    } cases[] = {
        {2, 0x27050001, 3, L"App0", L"0x27050001", {{L"App0", 1}, {L"App1", 2}}},
        {1, 0x1234, 4, L"BootLoader", L"0x1234", {{L"Unknown", 4}}},
        {4, 0xABCDEF, 0, L"App1", L"0xabcdef", {}},
        {2, 7, 0x80000000, L"App0", L"0x7", {{L"Unknown", 0x80000000}}},
    };
    // One page serves all cases, so each query also has to replace the list of the one before: the
    // second case must end with one entry, not three.
    CreatePage();
    auto* combo = static_cast<DuiLib::CComboUI*>(Control(L"DownLoadAppCombo"));
    for (const auto& c : cases) {
        Config("runningmode", c.mode);
        Config("deviceid", c.deviceId);
        Config("partitions", c.mask);
        ClearLog();
        Query();
        EXPECT_EQ(Text(L"RunningMode"), L"Current Firmware: " + c.modeText);
        EXPECT_EQ(Text(L"DeviceId"), L"Device ID: " + c.idText + L"\r\n");
        EXPECT_EQ(Log(), L"Obtaining firmware information\r\nDevice ID: " + c.idText + L"\r\n");
        ASSERT_EQ(combo->GetCount(), static_cast<int>(c.items.size())) << c.mask;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(combo->GetItemAt(static_cast<int>(i))->GetText().Str(), c.items[i].text);
            EXPECT_EQ(combo->GetItemAt(static_cast<int>(i))->GetTag(), c.items[i].tag);
        }
        EXPECT_EQ(combo->GetCurSel(), c.items.empty() ? -1 : 0);
        EXPECT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), c.items.empty() ? 0u : c.items[0].tag);
        EXPECT_EQ(DownloadDlgTestAccess::BootLoaderMode(m_page), c.mode == 1 ? 1 : 0);
        // Command mode stays on only when the boot loader runs.
        EXPECT_EQ(State("cmdmode"), c.mode == 1 ? 1 : 0) << c.mode;
        EXPECT_TRUE(PortClosed());
        EXPECT_TRUE(m_answers.messageBoxes.empty());
    }
}

TEST_F(FirmwareSimTest, AFailedModeQueryIsLoggedAndShownAsUnknown)
{
    CreatePage();
    // A first query in boot loader mode sets the remembered mode to 1. Without it, a mode that was
    // kept and one that was cleared would both read 0.
    Config("runningmode", 1);
    Query();
    ASSERT_EQ(DownloadDlgTestAccess::BootLoaderMode(m_page), 1);
    ClearLog();
    ASSERT_TRUE(m_sim.Ok("fault noanswer 3"));   // both command-mode tries and the mode query
    Query();
    // The log ends at the mode query: after that failure neither the device id nor the partitions
    // are asked for.
    EXPECT_EQ(Log(), L"Obtaining firmware information\r\nFailed to enable program!\r\n"
                     L"Failed to obtain operation mode!\r\n");
    EXPECT_EQ(Text(L"RunningMode"), L"Current Firmware: Unknown");
    EXPECT_EQ(DownloadDlgTestAccess::BootLoaderMode(m_page), 1);   // kept from the last good query
    // The list still holds the entries of the first query.
    EXPECT_EQ(static_cast<DuiLib::CComboUI*>(Control(L"DownLoadAppCombo"))->GetCount(), 2);
}

TEST_F(FirmwareSimTest, ADeviceIdOrPartitionFailureIsLoggedAndKeepsThePartitions)
{
    // The device id is asked for before the partitions. When it is refused the query ends there,
    // so the first log has no partition line; when the partitions are refused, the id has already
    // been shown.
    const struct {
        const char* fault;
        std::wstring log, deviceId;
    } cases[] = {
        {"fault refuse 0x75", L"Obtaining firmware information\r\nFailed to obtain device ID\r\n", L"Device ID: Unknown"},
        {"fault refuse 0x71",
         L"Obtaining firmware information\r\nDevice ID: 0x42\r\nFailed to obtain program partition information\r\n",
         L"Device ID: 0x42\r\n"},
    };
    CreatePage();
    auto* combo = static_cast<DuiLib::CComboUI*>(Control(L"DownLoadAppCombo"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Config("partitions", 3);
        Config("deviceid", 0x42);
        // A good query first, so that there is a known list and selection for the failed query to
        // leave alone.
        Query();
        ASSERT_EQ(combo->GetCount(), 2);
        ASSERT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 1u);
        // A query that got through would now list App1 alone and choose it.
        Config("partitions", 2);
        ClearLog();
        ASSERT_TRUE(m_sim.Ok(c.fault));
        Query();
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Text(L"DeviceId"), c.deviceId);
        EXPECT_EQ(Text(L"RunningMode"), L"Current Firmware: App0");
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetItemAt(0)->GetText().Str(), L"App0");
        EXPECT_EQ(combo->GetCurSel(), 0);
        EXPECT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 1u);
        // Command mode is ended after a failed query too, since the application is running.
        EXPECT_EQ(State("cmdmode"), 0);
        EXPECT_TRUE(PortClosed());
        EXPECT_TRUE(m_answers.messageBoxes.empty());
    }
}

TEST_F(FirmwareSimTest, ClosingDuringADeviceCallKeepsTheHandleUntilTheWorkerEnds)
{
    CreatePage();
    int before = State("commands");
    Query();
    // Measured on an undisturbed query and compared at the end with the query that is interrupted
    // by closing the page.
    const int wholeQuery = State("commands") - before;   // command mode, three queries, its end

    // The device-id answer comes 1.5 s late: the worker sits inside the call
    // when the page goes.
    ASSERT_TRUE(m_sim.Ok("fault delay 0x75 1500"));
    before = State("commands");
    Click(L"UpdateFWInfoButton");
    // The third command is the device-id query, after the command-mode command and the mode query.
    // From then on its late answer holds the worker inside the call.
    ASSERT_TRUE(PumpUntil([&] { return State("commands") - before >= 3; }, 5000)) << "device-id query sent";
    ASSERT_TRUE(DownloadDlgTestAccess::IsRunning(m_page));

    std::atomic<bool> stop{false}, handleGoneWhileRunning{false};
    // Watches from a thread of its own, because this one is blocked in DestroyMain.
    std::thread watcher([&] {
        while (!stop) {
            // The handle has to be read before IsRunning. In the other order the worker could end
            // and the handle be closed between the two reads, which would look like a handle
            // closed too early.
            const VORN_RADAR_HANDLE handle = DownloadDlgTestAccess::Device(m_page);
            if (!handle && DownloadDlgTestAccess::IsRunning(m_page))
                handleGoneWhileRunning = true;
            Sleep(1);
        }
    });
    DestroyMain();   // destroys the page with it
    stop = true;
    watcher.join();
    EXPECT_FALSE(handleGoneWhileRunning);
    EXPECT_FALSE(DownloadDlgTestAccess::IsRunning(m_page));
    EXPECT_EQ(DownloadDlgTestAccess::Device(m_page), nullptr);
    // The late answer reached a handle still open: the worker went on to the
    // partition query and ended command mode as in a whole query.
    EXPECT_EQ(State("commands") - before, wholeQuery);
    EXPECT_EQ(State("cmdmode"), 0);
}

TEST_F(FirmwareSimTest, TheAnnouncementMayTakeLongerThanAnyOtherAnswer)
{
    const std::vector<unsigned char> image = Image(300, 4);
    const std::wstring path = WriteFile("fw_slow_announcement.bin", image);
    // With the boot loader running there is no reset before the announcement, so the delayed
    // answer is the first one the download waits for.
    Config("runningmode", 1);
    CreatePage();
    Query();
    UsePath(path);
    ClearLog();
    // Past the 3500 ms of the other commands, within the announcement's 10000 ms.
    ASSERT_TRUE(m_sim.Ok("fault delay 0x72 6000"));
    Download();
    EXPECT_EQ(Log(), L"Downloading\u2026 \r\nDownload successful! \r\n");
    EXPECT_EQ(ReceivedImage(), image) << m_sim.Command("image");
}

TEST_F(FirmwareSimTest, DownloadFromTheApplicationResetsIntoTheBootLoaderFirst)
{
    const std::vector<unsigned char> image = Image(100 * 1024 + 1, 5);   // a 100 KB image, padded
    const std::wstring path = WriteFile("fw_from_app.bin", image);
    CreatePage();
    Query();   // App0 running, partitions App0 and App1
    ASSERT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 1u);
    UsePath(path);
    ClearLog();
    Download();

    EXPECT_EQ(Log(), L"Downloading\u2026 \r\nDownload successful! \r\n");
    // Size and progress count the file's own bytes: 102401, without the three padding bytes.
    EXPECT_EQ(Text(L"FileSize"), L"Size of bin file: 102401 byte\r\n");
    EXPECT_EQ(Text(L"FileVerifyNum"), Checksum(image).GetString());
    EXPECT_EQ(Text(L"DownloadProgressText"), L"Download Progress: 100.00%\r\n");
    EXPECT_EQ(SendMessageW(Native(L"DownloadProgress"), PBM_GETPOS, 0, 0), 102401);
    // FALSE asks for the upper limit. At 102401 it does not fit into 16 bits, so the bar needs its
    // 32-bit range.
    EXPECT_EQ(SendMessageW(Native(L"DownloadProgress"), PBM_GETRANGE, FALSE, 0), 102401);
    EXPECT_FALSE(Control(L"DownloadingInfoLable")->IsVisible());
    EXPECT_EQ(ReceivedImage(), image) << m_sim.Command("image");
    EXPECT_EQ(State("running"), 2);   // the boot loader started the new App0
    EXPECT_TRUE(PortClosed());
    EXPECT_TRUE(m_answers.messageBoxes.empty());
}

TEST_F(FirmwareSimTest, DownloadFromTheBootLoaderSendsOnlyTheImage)
{
    const std::vector<unsigned char> image = Image(500, 9);
    const std::wstring path = WriteFile("fw_from_boot.bin", image);
    Config("runningmode", 1);
    CreatePage();
    Query();
    ASSERT_EQ(DownloadDlgTestAccess::BootLoaderMode(m_page), 1);
    // The query has selected App0; one key press moves on to App1, whose tag is 2.
    SendMessageW(Native(L"DownLoadAppCombo"), WM_KEYDOWN, VK_DOWN, 0);   // App1
    ASSERT_EQ(DownloadDlgTestAccess::PartitionTag(m_page), 2u);
    UsePath(path);
    // Read after the query, so the difference covers the download alone.
    const int before = State("commands");
    Download();

    // 236 is a largest packet of 256 bytes less the 20 of BIN_PACKET_OVERHEAD. A reset or a
    // command-mode command would raise the count above 4.
    EXPECT_EQ(State("commands") - before, 1 + 3);   // the announcement and 236 + 236 + 28 bytes
    EXPECT_EQ(Text(L"DownloadProgressText"), L"Download Progress: 100.00%\r\n");
    EXPECT_EQ(ReceivedImage(), image) << m_sim.Command("image");
    // The module now runs App1, the partition that was selected.
    EXPECT_EQ(State("running"), 4);
}

TEST_F(FirmwareSimTest, AModuleAnnouncingPacketsLargerThanAFrameStillGetsItsImage)
{
    // Packets of 4103 - 20 = 4083 data bytes; the third ends the file and
    // with its 3 bytes of padding fills a command to its 4094 payload bytes.
    const std::vector<unsigned char> image = Image(3 * 4083, 5);
    const std::wstring path = WriteFile("fw_large_packets.bin", image);
    Config("runningmode", 1);
    CreatePage();
    Query();
    UsePath(path);
    for (unsigned long announced : {8192ul, 65535ul}) {
        SCOPED_TRACE(announced);
        ASSERT_TRUE(m_sim.Ok("reset"));
        Config("runningmode", 1);
        Config("packetsize", announced);
        ClearLog();
        const int before = State("commands");
        Download();
        EXPECT_EQ(Log(), L"Downloading\u2026 \r\nDownload successful! \r\n");
        EXPECT_EQ(State("commands") - before, 1 + 3);
        EXPECT_EQ(ReceivedImage(), image) << m_sim.Command("image");
    }
}

TEST_F(FirmwareSimTest, AFailedPacketEndsTheDownloadWithoutARetry)
{
    const std::vector<unsigned char> image = Image(1500, 1);
    const std::wstring path = WriteFile("fw_packet_fail.bin", image);
    Config("runningmode", 1);
    CreatePage();
    Query();
    UsePath(path);
    ClearLog();

    g_trap = ProgressTrap();
    g_trap.progress = Native(L"DownloadProgress");
    // The bar reaches 708 once packets 0, 1 and 2 have been accepted, so the fault meets the
    // answer to packet 3.
    g_trap.value = 3 * 236;   // after packet 2: packet 3 gets a 7-byte answer
    g_trap.sim = &m_sim;
    // The hook is set for this thread, which owns the page's windows.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, OnCallWndProc, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    const int before = State("commands");
    Download();
    // Removed before the checks, because a failed ASSERT would leave the test with the hook still
    // in place.
    UnhookWindowsHookEx(hook);

    ASSERT_TRUE(g_trap.fired);
    // The error code is the value of the last good answer (packet 2's).
    EXPECT_EQ(Log(), L"Downloading\u2026 \r\nFailed to download, serial no.: 3, error code: 2\r\n");
    // The announcement and packets 0 to 3; a retry of packet 3 would make it six.
    EXPECT_EQ(State("commands") - before, 1 + 4);
    // 708 of 1500 bytes are 47.20 %: the failed packet is not counted.
    EXPECT_EQ(Text(L"DownloadProgressText"), L"Download Progress: 47.20%\r\n");
    EXPECT_FALSE(Control(L"DownloadingInfoLable")->IsVisible());
    EXPECT_TRUE(PortClosed());
}

TEST_F(FirmwareSimTest, AnnouncementAndPacketSizeFailuresAreLogged)
{
    const std::vector<unsigned char> image = Image(64, 3);
    const std::wstring path = WriteFile("fw_announce.bin", image);
    Config("runningmode", 1);
    CreatePage();
    Query();
    UsePath(path);

    // With partitions 2 the module has App1 alone, while the page still has App0's tag chosen, so
    // the announcement is refused. With a packet size of 20 the announcement succeeds, but 20 - 20
    // leaves no room for data and no packet is sent.
    const struct { std::string setting; unsigned long value; std::wstring log; int commands; } cases[] = {
        {"partitions", 2, L"Failed to send bin file information, error code: 57350\r\n", 1},   // App0 gone
        {"packetsize", 20, L"Each pack must be more than 20 byte\r\n", 1},
    };
    for (const auto& c : cases) {
        // Undoes the setting of the case before. No query follows, so the page keeps the mode and
        // the partition from the first one.
        ASSERT_TRUE(m_sim.Ok("reset"));
        Config("runningmode", 1);
        Config(c.setting, c.value);
        ClearLog();
        const int before = State("commands");
        Download();
        EXPECT_EQ(Log(), c.log) << c.setting;
        EXPECT_EQ(State("commands") - before, c.commands) << c.setting;
        // The size is shown before the announcement, so it is there although the download failed.
        EXPECT_EQ(Text(L"FileSize"), L"Size of bin file: 64 byte\r\n");
        EXPECT_EQ(Text(L"DownloadProgressText"), L"Download Progress: 0.00%\r\n");
        EXPECT_TRUE(PortClosed());
    }
}

TEST_F(FirmwareSimTest, AResetThatDoesNotReachTheBootLoaderIsLogged)
{
    const std::wstring path = WriteFile("fw_reset_fail.bin", Image(40, 2));
    CreatePage();
    Query();   // App0
    UsePath(path);
    ClearLog();
    ASSERT_TRUE(m_sim.Ok("fault noanswer 3"));   // command-mode tries and the reset are lost
    Download();
    // The log has no "Downloading" line: the download ends before the image is announced.
    EXPECT_EQ(Log(), L"Software-Reset Failed!\r\n");
    EXPECT_EQ(State("running"), 2);
    EXPECT_TRUE(PortClosed());
}

TEST_F(FirmwareSimTest, ADownloadWithoutPartitionOrWithAnEmptyFileShowsANote)
{
    const std::wstring empty = WriteFile("fw_empty.bin", {});
    const std::wstring good = WriteFile("fw_good.bin", Image(8, 1));
    CreatePage();
    // A good file, so that the missing partition is what stops the download.
    UsePath(good);
    Download();   // no query: no partition
    ASSERT_EQ(m_answers.messageBoxes.size(), 1u);
    EXPECT_EQ(m_answers.messageBoxes[0].text, L"Please choose the download partition!");
    EXPECT_EQ(m_answers.messageBoxes[0].type, static_cast<UINT>(MB_TOPMOST | MB_ICONINFORMATION));

    // Supplies the partition, so that the second download gets as far as the empty file.
    Query();
    UsePath(empty);
    Download();
    ASSERT_EQ(m_answers.messageBoxes.size(), 2u);
    EXPECT_EQ(m_answers.messageBoxes[1].text, L"Bin file error!");
    EXPECT_TRUE(PortClosed());
    EXPECT_EQ(State("running"), 2);   // nothing was sent
}

TEST_F(FirmwareSimTest, AFileTooLargeToAnnounceIsABinFileErrorBeforeAnyCommand)
{
    // 2 GiB: beyond what the size label and the progress bar can show. Made
    // sparse, so that nothing of it is written to the disk.
    const std::wstring path = WriteFile("fw_huge.bin", {});
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 2147483648 bytes, one more than the largest signed 32-bit number.
    size.QuadPart = 0x80000000ll;
    // SetEndOfFile makes the current position the new end of the file, so the pointer has to be
    // moved first.
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    // Opened without sharing, the file could not be read by the page while this handle is open.
    CloseHandle(file);

    CreatePage();
    Query();
    ClearLog();
    const int commandsBefore = State("commands");
    UsePath(path);
    Download();
    ASSERT_EQ(m_answers.messageBoxes.size(), 1u);
    EXPECT_EQ(m_answers.messageBoxes[0].text, L"Bin file error!");
    EXPECT_EQ(m_answers.messageBoxes[0].type, static_cast<UINT>(MB_TOPMOST | MB_ICONINFORMATION));
    EXPECT_EQ(State("running"), 2);   // no soft reset
    // The size is checked before the port is used for anything: no command has been sent, and the
    // size label and the log are still empty.
    EXPECT_EQ(State("commands"), commandsBefore);
    EXPECT_EQ(Text(L"FileSize"), L"");
    EXPECT_EQ(Log(), L"");
    EXPECT_TRUE(PortClosed());
    DeleteFileW(path.c_str());
}
