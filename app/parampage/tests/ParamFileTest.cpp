// Parameter files on disk: a new file, saving into an existing one, and
// files that are partial, empty-valued, not XML or not there at all.
#include "ParamFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

tagRadarParam Defaults()
{
    tagRadarParam p{};
    InitRadarParam(&p);
    return p;
}

bool SameRecord(const tagRadarParam& a, const tagRadarParam& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(ParamFileTest, NewFileHoldsTheDeclarationAndOneElementInTheDocumentFormat)
{
    const std::wstring path = ScratchPath(L"new.xml");
    tagRadarParam p = Defaults();
    p.TriggerGateThreshold[0] = 12.5;
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));

    std::string expected = "<?xml version=\"1.0\"?>\n<RadarParam\n\tGateMax=\"15\"\n\tObjectDisappearDelayTime=\"10\"";
    for (int i = 0; i < 16; ++i)
        expected += "\n\tTriggerGate" + std::to_string(i) + "Threshold=\"" + (i == 0 ? "12.50" : "30.00") + "\"";
    for (int i = 0; i < 16; ++i)
        expected += "\n\tHoldGate" + std::to_string(i) + "Threshold=\"30.00\"";
    expected += " />\n";
    EXPECT_EQ(expected, ReadWholeFile(path));
}

TEST(ParamFileTest, RoundTripRestoresEveryWrittenField)
{
    const std::wstring path = ScratchPath(L"roundtrip.xml");
    tagRadarParam written = Defaults();
    written.GateMax = 6;
    written.ObjectDisappearDelayTime = 4000000000u;
    for (int i = 0; i < 16; ++i) {
        written.TriggerGateThreshold[i] = 1.0 + i * 5.25;
        written.HoldGateThreshold[i] = 90.0 - i * 3.5;
    }
    written.TakeEffectFrameCount = 9;   // never written: the reader keeps its own
    ASSERT_TRUE(SaveParamFile(path.c_str(), &written));

    tagRadarParam read = Defaults();
    ASSERT_TRUE(LoadParamFile(path.c_str(), &read));
    tagRadarParam expected = written;
    expected.TakeEffectFrameCount = Defaults().TakeEffectFrameCount;
    EXPECT_TRUE(SameRecord(expected, read));
}

TEST(ParamFileTest, SavingIntoAnExistingFileKeepsEverythingElse)
{
    const std::wstring path = ScratchPath(L"existing.xml");
    ASSERT_TRUE(WriteWholeFile(path,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- bench 3 -->\n"
        "<Other a=\"1\"><Child/></Other>\n"
        "<radarparam Custom=\"x\" GateMax=\"3\" TakeEffectFrameCount=\"5\"/>\n"));
    tagRadarParam p = Defaults();
    p.GateMax = 9;
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));   // twice: still one element

    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")) << text;
    EXPECT_NE(std::string::npos, text.find("<!-- bench 3 -->"));
    EXPECT_NE(std::string::npos, text.find("<Other\n\ta=\"1\">\n\t<Child />\n</Other>"));
    EXPECT_EQ(1u, Count(text, "<radarparam"));
    EXPECT_EQ(0u, Count(text, "<RadarParam"));
    EXPECT_LT(text.find("Custom=\"x\""), text.find("GateMax=\"9\""));
    EXPECT_NE(std::string::npos, text.find("TakeEffectFrameCount=\"5\""));
    EXPECT_EQ(1u, Count(text, "HoldGate15Threshold"));
}

struct EncodedFile {
    const char* name;
    std::string bytes;      // a file with Note="Café 中" in some encoding
    std::string noteBytes;  // how the note's text lies in that file
};
void PrintTo(const EncodedFile& file, std::ostream* out) { *out << file.name; }

std::string Utf16Le(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class ParamFileEncodings : public ::testing::TestWithParam<EncodedFile> {};

// The file's other text keeps its bytes however often it is saved: it used
// to be written as UTF-8 under the file's own (here ISO-8859-1) declaration,
// so every save garbled it further.
TEST_P(ParamFileEncodings, SavingKeepsTheFilesOwnEncoding)
{
    const EncodedFile& file = GetParam();
    const std::wstring path = ScratchPath((std::wstring(L"encoded-") + std::wstring(file.name, file.name + strlen(file.name)) + L".xml").c_str());
    ASSERT_TRUE(WriteWholeFile(path, file.bytes));
    tagRadarParam p = Defaults();
    p.GateMax = 4;
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));

    const std::string text = ReadWholeFile(path);
    EXPECT_NE(std::string::npos, text.find(file.noteBytes)) << file.name;
    tagRadarParam back = Defaults();
    EXPECT_TRUE(LoadParamFile(path.c_str(), &back));
    EXPECT_EQ(4u, back.GateMax);
}

INSTANTIATE_TEST_SUITE_P(Files, ParamFileEncodings, ::testing::Values(
    EncodedFile{"latin1",
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<RadarParam Note=\"Caf\xE9\" GateMax=\"7\"/>\n",
                "Note=\"Caf\xE9\""},
    EncodedFile{"utf8",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RadarParam Note=\"Caf\xC3\xA9 \xE4\xB8\xAD\" GateMax=\"7\"/>\n",
                "Note=\"Caf\xC3\xA9 \xE4\xB8\xAD\""},
    EncodedFile{"utf16",
                std::string("\xFF\xFE", 2) + Utf16Le("<RadarParam Note=\"Caf") + std::string("\xE9\0 \0\x2D\x4E", 6) +
                    Utf16Le("\" GateMax=\"7\"/>"),
                Utf16Le("Note=\"Caf") + std::string("\xE9\0 \0\x2D\x4E", 6)}),
    [](const ::testing::TestParamInfo<EncodedFile>& info) { return std::string(info.param.name); });

TEST(ParamFileTest, FileWithoutRadarParamGetsOneAppendedAtTheEnd)
{
    const std::wstring path = ScratchPath(L"noparam.xml");
    ASSERT_TRUE(WriteWholeFile(path, "<Settings Mode=\"2\"><RadarParam GateMax=\"1\"/></Settings>"));
    tagRadarParam p = Defaults();
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));

    const std::string text = ReadWholeFile(path);
    EXPECT_NE(std::string::npos, text.find("<RadarParam\n\t\tGateMax=\"1\" />"));   // nested one untouched
    EXPECT_LT(text.find("</Settings>"), text.find("<RadarParam\n\tGateMax=\"15\""));
}

TEST(ParamFileTest, FilesThatCannotBeKeptAreNeverOverwritten)
{
    struct Case {
        const wchar_t* name;
        std::string bytes;
    };
    const Case cases[] = {
        {L"plain.txt", "GateMax=3\r\nnot xml at all\r\n"},
        {L"truncated.xml", "<?xml version=\"1.0\"?>\n<RadarParam\n\tGateMax=\"3\"\n\tHoldGate0Thre"},
        {L"unclosed.xml", "<Root><RadarParam GateMax=\"3\"/>"},
        {L"binary.bin", std::string("\x00\x01\xff\xfe<\x00", 6)},
        // Read leniently, but saved as a declaration that ends inside its own value.
        {L"declaration.xml", "<?xml e=\"?>?>\"/>"},
    };
    for (const Case& c : cases) {
        const std::wstring path = ScratchPath(c.name);
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        tagRadarParam p = Defaults();
        EXPECT_FALSE(SaveParamFile(path.c_str(), &p));
        EXPECT_EQ(c.bytes, ReadWholeFile(path));
    }
    // A folder by the chosen name.
    const std::wstring folder = ScratchPath(L"folder.xml");
    CreateDirectoryW(folder.c_str(), nullptr);
    tagRadarParam p = Defaults();
    EXPECT_FALSE(SaveParamFile(folder.c_str(), &p));
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ParamFileTest, EmptyFileIsWrittenAsANewOne)
{
    const std::wstring path = ScratchPath(L"empty.xml");
    ASSERT_TRUE(WriteWholeFile(path, ""));
    tagRadarParam p = Defaults();
    ASSERT_TRUE(SaveParamFile(path.c_str(), &p));
    EXPECT_EQ(0u, ReadWholeFile(path).find("<?xml version=\"1.0\"?>\n<RadarParam\n\tGateMax=\"15\""));
}

TEST(ParamFileTest, UnwritableFolderLeavesNoFileBehind)
{
    const std::wstring path = ScratchPath(L"no\\such\\folder\\p.xml");
    tagRadarParam p = Defaults();
    EXPECT_FALSE(SaveParamFile(path.c_str(), &p));
    EXPECT_EQ("<missing>", ReadWholeFile(path));
}

TEST(ParamFileTest, LoadingChangesOnlyWhatTheFileValidlyHolds)
{
    struct Case {
        const wchar_t* name;
        const char* bytes;   // null: no such file
        bool found;
        void (*expect)(tagRadarParam&);
    };
    const Case cases[] = {
        {L"gatemax_only.xml", "<RadarParam GateMax=\"3\"/>", true, [](tagRadarParam& p) { p.GateMax = 3; }},
        {L"lower_case.xml", "<?xml version=\"1.0\"?><radarparam holdgate4threshold=\"12.5\" "
                            "TakeEffectFrameCount=\"6\"/>", true,
         [](tagRadarParam& p) { p.HoldGateThreshold[4] = 12.5; p.TakeEffectFrameCount = 6; }},
        {L"first_of_two.xml", "<RadarParam GateMax=\"1\"/><RadarParam GateMax=\"2\"/>", true,
         [](tagRadarParam& p) { p.GateMax = 1; }},
        {L"empty_values.xml", "<RadarParam GateMax=\"\" TriggerGate0Threshold=\"\"/>", true, [](tagRadarParam&) {}},
        {L"not_numbers.xml", "<RadarParam GateMax=\"x\" TriggerGate0Threshold=\"12,5\" "
                             "ObjectDisappearDelayTime=\"-1\"/>", true, [](tagRadarParam&) {}},
        {L"other_root.xml", "<Config GateMax=\"3\"><RadarParam GateMax=\"4\"/></Config>", false,
         [](tagRadarParam&) {}},
        {L"malformed.xml", "<RadarParam GateMax=\"3\" HoldGate0Threshold=\"4", false, [](tagRadarParam&) {}},
        {L"not_xml.txt", "GateMax = 3", false, [](tagRadarParam&) {}},
        {L"empty.xml", "", false, [](tagRadarParam&) {}},
        {L"missing.xml", nullptr, false, [](tagRadarParam&) {}},
    };
    for (const Case& c : cases) {
        const std::wstring path = ScratchPath(c.name);
        if (c.bytes) {
            ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        }
        tagRadarParam actual = Defaults();
        EXPECT_EQ(c.found, LoadParamFile(path.c_str(), &actual)) << (c.bytes ? c.bytes : "(missing)");
        tagRadarParam expected = Defaults();
        c.expect(expected);
        EXPECT_TRUE(SameRecord(expected, actual)) << (c.bytes ? c.bytes : "(missing)");
    }
}
