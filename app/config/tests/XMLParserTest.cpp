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
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\n<AppConfig />\n");
}

TEST(XMLParser, RoundTripKeepsOrderCaseAndFormatting)
{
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
    EXPECT_NE(saved.find("\tBaudRate=\"115200\"\n\tRadarConfigFile=\"RadarParamConfig.xml\">"), std::string::npos) << saved;
    EXPECT_LT(saved.find("Language"), saved.find("BaudRate"));
    EXPECT_LT(saved.find("BaudRate"), saved.find("RadarConfigFile"));
}

TEST(XMLParser, UnreadableFileLeavesTheDocument)
{
    XMLParser doc;
    const char text[] = "<AppConfig BaudRate=\"1\"/>";
    doc.LoadBuffer(text, sizeof(text) - 1);
    EXPECT_FALSE(doc.LoadFile(L"Z:\\nonexistent\\dir\\x.xml"));
    EXPECT_STREQ(doc.GetRoot().FindChild("AppConfig").GetAttributeValue("BaudRate"), "1");
    EXPECT_FALSE(doc.SaveFile(L"Z:\\nonexistent\\dir\\x.xml"));
}

TEST(AppConfig, MissingFileIsCreatedWithAnEmptyRoot)
{
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetAppConfigPath(path));
    DeleteFileW(path);
    LoadAppConfig();
    EXPECT_EQ(ReadWholeFile(path), "<?xml version=\"1.0\"?>\n<AppConfig />\n");
    EXPECT_FALSE(GetAppConfigNode().IsEmpty());
    DeleteFileW(path);
}
