/*
 * Takes documents through loading, changing and saving, mostly by way of scratch files. File
 * contents are compared exactly where layout matters, and element trees where only names and
 * values count. The last test differs from the others: it works on the shared theAppConfig and on
 * the real file in the program folder, which it deletes before and after.
 */
#include "AppConfig.h"
#include "TestSupport.h"
#include "XMLParser.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string>

namespace {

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
