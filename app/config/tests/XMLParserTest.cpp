#include "AppConfig.h"
#include "DbgOutput.h"
#include "TestSupport.h"
#include "TextEncodings.h"
#include "XMLParser.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdio.h>
#include <string>
#include <utility>
#include <vector>

namespace {

void CollectLine(void* lines, UINT_PTR level, const char* text, int length)
{
    static_cast<std::vector<std::pair<UINT_PTR, std::string>>*>(lines)->emplace_back(level,
                                                                                     std::string(text, length));
}

} // namespace

TEST(XMLParser, NewRootIsWrittenAsDeclarationAndEmptyElement)
{
    XMLParser doc;
    EXPECT_FALSE(doc.LoadFile(ScratchPath(L"no_such_config.xml").c_str()));
    doc.GetRoot().GetOrAppendChild("AppConfig");
    std::wstring path = ScratchPath(L"config_new.xml");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    // The document holds no declaration of its own, so this one comes from the save. With no
    // attributes or children, the root closes on its own line.
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\n<AppConfig />\n");
}

TEST(XMLParser, RoundTripKeepsOrderCaseAndFormatting)
{
    // This text is already laid out the way a save writes it, so loading and saving must give back
    // identical bytes, including the escaped ampersand and the lower-case first letter of the
    // root.
    const std::string original =
        "<?xml version=\"1.0\"?>\n"
        "<appConfig\n"
        "\tLanguage=\"ENG\"\n"
        "\tBaudRate=\"256000\">\n"
        "\t<ParamSetting\n"
        "\t\tGateMax=\"15\"\n"
        "\t\tTrigger0=\"30.00\" />\n"
        "\t<Download\n"
        "\t\tDownloadFilePath=\"C:\\fw &amp; app.bin\" />\n"
        "</appConfig>\n";
    std::wstring path = ScratchPath(L"config_round.xml");
    WriteWholeFile(path, original);
    XMLParser doc;
    ASSERT_TRUE(doc.LoadFile(path.c_str()));
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), original);

    XMLNode app = doc.GetRoot().FindChild("AppConfig");
    app.SetAttributeInt("BaudRate", 115200);
    app.SetAttributeString("RadarConfigFile", "RadarParamConfig.xml");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    std::string saved = ReadWholeFile(path);
    // One search covers three things: the new value took the place of the old one, the added
    // attribute follows on a line of its own, and the closing bracket moved behind it.
    EXPECT_NE(saved.find("\tBaudRate=\"115200\"\n\tRadarConfigFile=\"RadarParamConfig.xml\">"), std::string::npos) << saved;
    // A name that is not found gives npos, the largest value, so a lost Language attribute fails
    // here as well.
    EXPECT_LT(saved.find("Language"), saved.find("BaudRate"));
    EXPECT_LT(saved.find("BaudRate"), saved.find("RadarConfigFile"));
}

// Read as UTF-32, these bytes hold values past U+10FFFF that UTF-32 cannot
// carry: written back in it, the names and values would change, so the
// document is written in UTF-8 and reads back the same.
TEST(XMLParser, ADocumentItsEncodingCannotCarryIsSavedSoThatItReadsBackTheSame)
{
    // The length is passed explicitly because the bytes contain zeros, and a string built from the
    // literal alone would end at the first of them.
    const std::string damaged(
        "\x3c\x00\x00\x00\xe8\xe8\xe8\xe8\xe8\x91\x91\x91\x91\x91\x91\x91"
        "\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91"
        "\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x00\x00\x00\x00\x00\x91"
        "\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x91\x7f\x00\x00\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
        "\xff\xff\xff\xff\xff\xff\xff\xff\xff\x0b\xff\xff\xff\x00\x00\xff"
        "\x2f\x00\x00\x00\x3e\x00\x00\x00\x03\x00\x00\x00\xe8\xe8\xe8\xe8"
        "\xe8\x46\x46\x46\x75\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46"
        "\xe8\xe8\xe8\xe8\xe8\x69\xff\xff\xff\xff\xff\xff\xff\xff\x72\x00"
        "\x57\x37\xc6\x7f\x00\x00\xe8\xe8\xff\xff\x00\x00\xff\x2f\x00\x00"
        "\x3e\x00\x00\x00\x03\x0e\x00\x06\xf5\xdb\x00\x00\xe8\xe8\xe8\xe8"
        "\xe8\xb7\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46\x46"
        "\x46\x46\x46\x46\x46\x46\x46\x46\x46\xe8\xe8\xe8\x46\x46\xe8\xe8"
        "\x46\x69\xff\xff\xff\xff\xff\xbf\xff\xff\x72\x00\x57\x37\xc6\x7f"
        "\x00\x00\xe8\xe8\xff\xff\x00\x00\xff\xff\x00\x00\xff\x2f\x00\x00"
        "\x3e\x00\x00\x00\x03\x0e\x0e\x00\xff\x2f\x00\x00\x3e\x00\x00\x00"
        "\x03\x0e\x0e\x00\xff\xff\xff\x72\x00\x57\x37\x3b\x7f\x00\x00\xff"
        "\xff\xff\xff\x00\x00\xff\x2f\x00\x00\x3e\x00\x00\x00\x03\x0e\x0e"
        "\x00\xff\xff\xff\x72\x00\x57\x37\x3b\x7f\x00\x00\xff\xff\xff\xff"
        "\x00\x00\xff\x2f\x00\x00\x3e\x3c\x41\x70\x70\x43\x6f\x6e\x66\x20"
        "\x64\x3d\x22\x20\x20\x31\x32\x20\x20\x22\x20\x65\x00\x00\x3d\x27"
        "\x30\x78\x22\x20\x27\x00",
        358);
    XMLParser doc;
    ASSERT_TRUE(doc.LoadBuffer(damaged.data(), damaged.size()));
    // Stops the test if detection settles on another encoding, as the steps after it would then no
    // longer cover the UTF-32 case.
    ASSERT_EQ(pugi::encoding_utf32_le, doc.GetEncoding());
    const std::wstring path = ScratchPath(L"damaged_utf32.xml");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    const std::string saved = ReadWholeFile(path);
    XMLParser back;
    ASSERT_TRUE(back.LoadBuffer(saved.data(), saved.size()));
    EXPECT_TRUE(SameElementTree(doc.GetDocument(), back.GetDocument()));
}

TEST(XMLParser, UnreadableFileLeavesTheDocument)
{
    XMLParser doc;
    const char text[] = "<AppConfig BaudRate=\"1\"/>";
    // Taking one off sizeof leaves out the terminator of the literal, which is not part of the
    // XML.
    doc.LoadBuffer(text, sizeof(text) - 1);
    // Relies on this folder not existing on the machine that runs the test.
    EXPECT_FALSE(doc.LoadFile(L"Z:\\nonexistent\\dir\\x.xml"));
    EXPECT_STREQ(doc.GetRoot().FindChild("AppConfig").GetAttributeValue("BaudRate"), "1");
    // Mode "wb" creates a missing file but not a missing folder, so the open fails.
    EXPECT_FALSE(doc.SaveFile(L"Z:\\nonexistent\\dir\\x.xml"));
}

TEST(AppConfig, MissingFileIsCreatedWithAnEmptyRoot)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetAppConfigPath(path));
    // The result is ignored because a file that was not there is just the state the test needs.
    DeleteFileW(path);
    // A failed load keeps what theAppConfig already holds, so the text expected below requires
    // that nothing earlier in the process has put settings into it.
    LoadAppConfig();
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\n<AppConfig />\n");
    EXPECT_FALSE(GetAppConfigNode().IsEmpty());
    DeleteFileW(path);
}

// Whatever encoding a document is written in, read as its declaration says,
// its bytes give back what the document holds: where the encoding cannot
// carry it (Latin-1 and the euro sign) the document is written in UTF-8 and
// a declaration of its own is told so; UTF-16 without a byte-order mark is
// named; a declaration that names another encoding is mended. A second
// save writes the same bytes.
TEST(XMLParser, TheDeclarationSaysTheEncodingTheBytesAreIn)
{
    const unsigned int keepDeclaration = pugi::parse_default | pugi::parse_declaration;
    const std::wstring latin = L"<AppConfig Owner=\"M\u00fcller\"/>\n";
    const std::wstring wide = L"<AppConfig Owner=\"Pr\u00fcfstand \u4e09\"/>\n";
    const std::wstring latinDeclaration = L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const struct {
        const char* what;
        std::string bytes;
        unsigned int options;
        std::wstring path;   // stored into "Path"
        std::string how;     // the encoding the saved bytes are read in
    } cases[] = {
        {"Latin-1, a euro sign stored", EncodeText(latinDeclaration + latin, TEST_LATIN1), pugi::parse_default,
         L"\u20ac 1", "UTF-8"},
        {"Latin-1 keeping its declaration, a euro sign stored", EncodeText(latinDeclaration + latin, TEST_LATIN1),
         keepDeclaration, L"\u20ac 1", "UTF-8"},
        {"Latin-1, text it holds stored", EncodeText(latinDeclaration + latin, TEST_LATIN1), keepDeclaration,
         L"caf\u00e9", "ISO-8859-1"},
        {"UTF-16 LE without a mark or declaration", EncodeText(wide, TEST_UTF16LE), pugi::parse_default,
         L"\u56fa\u4ef6", "UTF-16LE"},
        {"UTF-16 BE declared UTF-8", "\xFE\xFF" + EncodeText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + wide,
                                                               TEST_UTF16BE),
         keepDeclaration, L"\u56fa\u4ef6", "UTF-16BE BOM"},
        {"UTF-16 LE with a mark", "\xFF\xFE" + EncodeText(wide, TEST_UTF16LE), pugi::parse_default,
         L"\u56fa\u4ef6", "UTF-16LE BOM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XMLParser doc;
        ASSERT_TRUE(doc.LoadBuffer(c.bytes.data(), c.bytes.size(), c.options));
        XMLNode app = doc.GetRoot().FindChild("AppConfig");
        std::wstring owner;
        ASSERT_TRUE(app.GetAttributeText("Owner", &owner));
        app.SetAttributeText("Path", c.path.c_str());
        const std::string saved = doc.SaveToBytes();

        std::wstring text;
        std::string how;
        EXPECT_TRUE(DecodeAsDeclared(saved, &text, &how)) << how;
        EXPECT_EQ(c.how, how);
        EXPECT_NE(std::wstring::npos, text.find(L"Owner=\"" + owner + L"\"")) << how;
        EXPECT_NE(std::wstring::npos, text.find(L"Path=\"" + c.path + L"\"")) << how;

        XMLParser again;
        ASSERT_TRUE(again.LoadBuffer(saved.data(), saved.size(), c.options));
        EXPECT_TRUE(SameElementTree(doc.GetDocument(), again.GetDocument()));
        EXPECT_EQ(saved, again.SaveToBytes());
    }
}

// A declaration naming an encoding the document does not know is left as
// it is: the bytes are written back as they were read.
TEST(XMLParser, AnUnknownDeclaredEncodingIsKept)
{
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<AppConfig Path=\"caf\xe9\" />\n";
    XMLParser doc;
    ASSERT_TRUE(doc.LoadBuffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration));
    doc.GetRoot().FindChild("AppConfig").SetAttributeInt("BaudRate", 9600);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<AppConfig\n\tPath=\"caf\xe9\"\n\tBaudRate=\"9600\" />\n",
              doc.SaveToBytes());
}

// A save that does not read back, or cannot be put in place, leaves the old
// file whole and no new file beside it, and is logged at level 2; once the
// cause is gone the next save goes through.
TEST(AppConfig, AFailedSaveIsLoggedAndLeavesTheOldFileWhole)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetAppConfigPath(path));
    const std::string old = "<?xml version=\"1.0\"?>\n<AppConfig\n\tBaudRate=\"256000\" />\n";
    const auto oldFileWhole = [&path, &old] { return ReadWholeFile(path) == old; };
    const struct {
        const char* what;
        std::function<void()> cause;
        std::function<bool()> whole;
        std::function<void()> mend;
    } cases[] = {
        // Written, an element name with a space reads back as something else.
        {"an element name no file can carry", [] { GetAppConfigNode().GetOrAppendChild("Bad name"); }, oldFileWhole,
         [] { theAppConfig.GetDocument().child("AppConfig").remove_child("Bad name"); }},
        // A folder in the file's place: no file can be put there.
        {"a folder of that name",
         [&path] {
             DeleteFileW(path);
             CreateDirectoryW(path, nullptr);
         },
         [&path] { return (GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY) != 0; },
         [&path] { RemoveDirectoryW(path); }},
    };
    RemoveDirectoryW(path);   // left by a run that stopped half-way
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(path, old));
        LoadAppConfig();
        GetAppConfigNode().SetAttributeInt("BaudRate", 9600);
        c.cause();

        std::vector<std::pair<UINT_PTR, std::string>> lines;
        ASSERT_TRUE(DbgOutputAddCallback(CollectLine, &lines));
        EXPECT_FALSE(SaveAppConfig());
        DbgOutputDelCallback(CollectLine);

        EXPECT_TRUE(c.whole());
        EXPECT_EQ(1u, lines.size());
        for (const auto& line : lines) {
            EXPECT_EQ(2u, line.first);
            EXPECT_NE(std::string::npos, line.second.find("appConfig.xml")) << line.second;
        }
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((ProgramFolder() + L"\\*.tmp").c_str(), &found);
        EXPECT_EQ(INVALID_HANDLE_VALUE, search) << "left behind: " << testing::PrintToString(std::wstring(found.cFileName));
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);

        c.mend();
        EXPECT_TRUE(SaveAppConfig());
        EXPECT_EQ("<?xml version=\"1.0\"?>\n<AppConfig\n\tBaudRate=\"9600\" />\n", ReadWholeFile(path));
        DeleteFileW(path);
    }
}
