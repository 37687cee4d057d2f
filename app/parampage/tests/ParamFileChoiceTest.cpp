// The path the file dialogs propose, and the name remembered for next time.
#include "ParamFileChoice.h"

#include "AppConfig.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

TEST(ParamFileChoiceTest, ProposedPathIsTheRememberedNameInTheProgramFolder)
{
    const std::wstring folder = ProgramFolder();
    // With 300 characters the name alone exceeds MAX_PATH (260), so its case must fall back to the
    // default name.
    const std::string longName(300, 'n');
    struct Case {
        std::string config;
        std::wstring expected;
    };
    // A missing attribute and an empty one differ: the first gives the default name, the second
    // the folder without a trailing backslash.
    const Case cases[] = {
        {"", folder + L"\\RadarParamConfig.xml"},   // no "AppConfig"
        {"<AppConfig BaudRate=\"9600\"/>", folder + L"\\RadarParamConfig.xml"},
        {"<AppConfig RadarConfigFile=\"bench7.xml\"/>", folder + L"\\bench7.xml"},
        {"<appconfig radarconfigfile=\"lower.xml\"/>", folder + L"\\lower.xml"},
        {"<AppConfig RadarConfigFile=\"\"/>", folder},   // the bare program folder
        {"<AppConfig RadarConfigFile=\"" + longName + "\"/>", folder + L"\\RadarParamConfig.xml"},
    };
    for (const Case& c : cases) {
        LoadConfigText(c.config.c_str());
        EXPECT_EQ(c.expected, ProposedParamFilePath()) << c.config;
    }
}

TEST(ParamFileChoiceTest, RememberedNameIsTheNamePartAndIsSaved)
{
    // The lower-case attribute has to be found and reused: the saved text below shows the old
    // spelling with the new value.
    LoadConfigText("<AppConfig BaudRate=\"9600\" radarconfigfile=\"old.xml\"/>");
    RememberParamFile(L"D:\\elsewhere\\bench\\lab 3.xml");

    EXPECT_STREQ("lab 3.xml", GetAppConfigNode().GetAttributeValue("RadarConfigFile"));
    const std::string saved = ReadConfigFile();
    EXPECT_NE(std::string::npos, saved.find("radarconfigfile=\"lab 3.xml\"")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("old.xml"));
    // The next dialog proposes that name in the program folder, not in the other one.
    EXPECT_EQ(ProgramFolder() + L"\\lab 3.xml", ProposedParamFilePath());
}

TEST(ParamFileChoiceTest, WithoutAppConfigNothingIsStoredButTheFileIsSaved)
{
    // There is no place for the name here, and none may be created. The input "<Other/>" is found
    // again as "<Other />", the spacing of the XML writer, which shows that the document was
    // really saved and not just left on disk.
    LoadConfigText("<Other/>");
    RememberParamFile(L"C:\\x\\p.xml");
    EXPECT_TRUE(GetAppConfigNode().IsEmpty());
    const std::string saved = ReadConfigFile();
    EXPECT_NE(std::string::npos, saved.find("<Other />")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("p.xml"));
}
