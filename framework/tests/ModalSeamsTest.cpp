// The test seam answers message boxes, file dialogs and the folder browser
// and records what each would have shown.
#include "FrameworkTestResources.h"
#include "TestLanguages.h"
#include "TestWindows.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ModalSeams, MessageBoxesAreRecordedAndAnswered)
{
    CModalRecorder rec;
    rec.messageBoxAnswers = { IDYES, IDNO };
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));

    EXPECT_EQ(IDYES, frame.MessageBox(L"Failed to open device", L"Error", MB_ICONERROR | MB_TOPMOST));
    EXPECT_EQ(IDNO, AfxMessageBox(L"plain"));
    AfxSetUILanguage(kChinese);
    EXPECT_EQ(IDOK, AfxMessageBox(IDS_BOTH, MB_ICONINFORMATION));   // queue empty: OK
    AfxSetUILanguage(0);
    std::thread worker([] { AfxShowMessageBox(nullptr, L"from worker", L"Note", MB_ICONERROR); });
    worker.join();

    ASSERT_EQ(4u, rec.messageBoxes.size());
    const AfxMessageBoxRequest& first = rec.messageBoxes[0];
    EXPECT_EQ(frame.m_hWnd, first.owner);
    EXPECT_EQ(CString(L"Failed to open device"), first.text);
    EXPECT_EQ(CString(L"Error"), first.caption);
    EXPECT_EQ((UINT)(MB_ICONERROR | MB_TOPMOST), first.type);
    EXPECT_EQ(CString(L"framework_tests"), rec.messageBoxes[1].caption);   // the application's title
    EXPECT_EQ(CString(L"设备未连接"), rec.messageBoxes[2].text);
    EXPECT_EQ((UINT)MB_ICONINFORMATION, rec.messageBoxes[2].type & MB_ICONMASK);
    EXPECT_EQ(CString(L"from worker"), rec.messageBoxes[3].text);
}

TEST(ModalSeams, FileDialogTellsWhatWasAskedAndTakesTheAnswer)
{
    CModalRecorder rec;
    rec.fileAnswers.push_back({ IDOK, L"C:\\data\\Radar.Param.xml" });
    CWnd frame;
    ASSERT_TRUE(CreateTestFrame(frame));
    // The dialogs below are given no parent, so the frame has to be the active window for the
    // owner check at the end to hold.
    frame.SetFocus();
    ::SetActiveWindow(frame.m_hWnd);

    const wchar_t* filter = L"Radar Parameter Config File(*.xml)|*.xml|All Files (*.*)|*.*||";
    CFileDialog save(FALSE, L"xml", L"C:\\prog\\RadarParamConfig.xml", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, filter);
    ASSERT_EQ(IDOK, save.DoModal());
    EXPECT_EQ(CString(L"C:\\data\\Radar.Param.xml"), save.GetPathName());
    // The three parts are cut from the answered path, not from the suggested name. Only the last
    // dot separates the extension: Radar.Param.xml gives xml and the title Radar.Param.
    EXPECT_EQ(CString(L"Radar.Param.xml"), save.GetFileName());
    EXPECT_EQ(CString(L"xml"), save.GetFileExt());
    EXPECT_EQ(CString(L"Radar.Param"), save.GetFileTitle());

    CFileDialog open(TRUE, nullptr, L"fw.bin", OFN_HIDEREADONLY, L"Download Files (*.bin)|*.bin||");
    EXPECT_EQ(IDCANCEL, open.DoModal());   // queue empty: the user cancels
    EXPECT_EQ(CString(L"fw.bin"), open.GetPathName());

    // A cancelled dialog is recorded as well, hence two requests.
    ASSERT_EQ(2u, rec.fileDialogs.size());
    const AfxFileDialogRequest& asked = rec.fileDialogs[0];
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(CString(L"xml"), asked.defaultExt);
    EXPECT_EQ(CString(L"C:\\prog\\RadarParamConfig.xml"), asked.fileName);
    EXPECT_EQ((DWORD)(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY), asked.flags);
    EXPECT_EQ(CString(filter), asked.filter);
    EXPECT_EQ(frame.m_hWnd, asked.owner);   // no parent given: the active top-level window
    EXPECT_TRUE(rec.fileDialogs[1].open);
}

TEST(ModalSeams, FolderBrowserAnswersWithAShellItem)
{
    CModalRecorder rec;
    wchar_t temp[MAX_PATH];
    DWORD n = ::GetTempPathW(MAX_PATH, temp);
    // Must be fatal: with n at 0 the next line would index in front of the buffer.
    ASSERT_GT(n, 0u);
    // The path read back from the shell item has no trailing backslash for an ordinary folder, so
    // it is cut here to let the two compare equal.
    if (temp[n - 1] == L'\\')
        temp[n - 1] = 0;
    rec.folderAnswers = { temp };

    CString current = L"C:\\SaveData";
    BROWSEINFOW bi{};
    wchar_t display[MAX_PATH] = {};
    bi.pszDisplayName = display;
    // The pointer itself is handed over and is read back through param at the end, so current must
    // stay alive and unchanged until then.
    bi.lParam = (LPARAM)current.GetString();
    // The caller owns the returned item list and frees it with CoTaskMemFree.
    PIDLIST_ABSOLUTE chosen = AfxBrowseForFolder(&bi);
    ASSERT_NE(nullptr, chosen);
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(::SHGetPathFromIDListW(chosen, path));
    // Case is ignored because the shell may spell the folder differently from the environment.
    EXPECT_EQ(0, _wcsicmp(temp, path));
    ::CoTaskMemFree(chosen);

    EXPECT_EQ(nullptr, AfxBrowseForFolder(&bi));   // queue empty: Cancel
    ASSERT_EQ(2u, rec.folderBrowses.size());
    EXPECT_STREQ(L"C:\\SaveData", (LPCWSTR)rec.folderBrowses[0].param);
}

}  // namespace
