#include "CaptureFile.h"
#include "DbgOutput.h"
#include "FileUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The debug lines written while it lives.
class CDebugLines {
public:
    CDebugLines() { DbgOutputAddCallback(&CDebugLines::Sink, this); }
    ~CDebugLines() { DbgOutputDelCallback(&CDebugLines::Sink); }
    std::string All() const
    {
        std::string all;
        for (const std::string& l : lines)
            all += l;
        return all;
    }
    std::vector<std::string> lines;

private:
    // The text is taken by its length, not up to a terminator.
    static void Sink(void* self, UINT_PTR, const char* text, int length)
    {
        static_cast<CDebugLines*>(self)->lines.emplace_back(text, static_cast<size_t>(length));
    }
};

// Casts each wide character to one char, which keeps ASCII text as it is; the stamped file names
// are ASCII.
std::string Narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

TEST(CaptureFile, EveryCreateMakesANewStampedFile)
{
    const std::wstring folder = ScratchPath(L"captures");
    ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str()));
    CCaptureFile first, second;
    ASSERT_TRUE(first.Create(folder.c_str()));
    ASSERT_TRUE(second.Create(folder.c_str()));
    // Both files may be created within the same millisecond, and the names must differ even then.
    EXPECT_NE(first.Path(), second.Path());
    const std::regex name(R"(.*\\RadarData_\d{8}_\d{6}_\d{3}\.dat)");
    EXPECT_TRUE(std::regex_match(Narrow(first.Path()), name)) << Narrow(first.Path());
    ASSERT_TRUE(first.Write("abc", 3));
    ASSERT_TRUE(first.Write("de", 2));
    first.Close();
    EXPECT_EQ("abcde", ReadWholeFile(first.Path()));
}

} // namespace

// Names handed out from a list, as a clock would in that order.
class CListedNames : public CCaptureFile {
public:
    explicit CListedNames(std::vector<std::wstring> names) : m_names(std::move(names)) {}

protected:
    bool NextName(wchar_t* name) override
    {
        if (m_next >= m_names.size())
            return false;
        wcscpy(name, m_names[m_next++].c_str());
        return true;
    }

private:
    std::vector<std::wstring> m_names;
    size_t m_next = 0;
};

TEST(CaptureFile, ANameAlreadyTakenIsNeverTruncated)
{
    // The coming names already taken, as by a clock set back or another
    // instance: the next free name is taken instead, up to the limit of 100
    // tries; an earlier capture is never touched.
    const struct {
        const char* name;
        int taken;
        bool created;
    } cases[] = {
        {"one name taken", 1, true},
        {"99 names taken: the 100th try", 99, true},
        {"100 names taken: no file", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring folder = ScratchPath(L"clash-" + std::to_wstring(c.taken));
        ASSERT_TRUE(RecursiveCreateDirectoryW(folder.c_str()));
        std::vector<std::wstring> names;
        for (int i = 0; i <= c.taken; ++i)
            names.push_back(L"RadarData_20270102_101500_" + std::to_wstring(100 + i) + L".dat");
        for (int i = 0; i < c.taken; ++i)
            ASSERT_TRUE(WriteWholeFile(folder + L"\\" + names[static_cast<size_t>(i)], "earlier capture"));
        CDebugLines log;
        CListedNames file(names);
        ASSERT_EQ(c.created, file.Create(folder.c_str()));
        if (c.created) {
            EXPECT_EQ(folder + L"\\" + names.back(), file.Path());
            ASSERT_TRUE(file.Write("new", 3));
            file.Close();
            EXPECT_EQ("new", ReadWholeFile(file.Path()));
        } else {
            EXPECT_NE(std::string::npos, log.All().find("No capture file can be created")) << log.All();
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder + L"\\" + names.back()).c_str()));
        }
        for (int i = 0; i < c.taken; ++i)
            EXPECT_EQ("earlier capture", ReadWholeFile(folder + L"\\" + names[static_cast<size_t>(i)])) << i;
    }
}

TEST(CaptureFile, AFolderThatCannotHoldFilesIsLogged)
{
    // Must be listening before Create runs, or the logged line would be missed.
    CDebugLines log;
    CCaptureFile file;
    const std::wstring missing = ScratchPath(L"no-such-folder\\below");
    EXPECT_FALSE(file.Create(missing.c_str()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_NE(std::string::npos, log.All().find("cannot be created")) << log.All();
}
