/*
 * Checks node lookups and setters against a small document parsed from memory. The fixture is
 * built anew for each test, so what one test writes is not seen by another. Most checks go through
 * the handles, and the pugixml node underneath is examined where spelling or position matters.
 */
#include "XMLParser.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

// The tests rely on the details of this text: a root spelled unlike the name looked up, an
// attribute that is present but empty, and two sections whose names differ only in case, with
// GateMax 15 in the first and 3 in the second.
const char kConfig[] =
    "<?xml version=\"1.0\"?>\n"
    "<appconfig\n\tbaudrate=\"9600\"\n\tDataType=\"\"\n\tLanguage=\"CHS\">\n"
    "\t<ParamSetting\n\t\tGateMax=\"15\" />\n"
    "\t<paramsetting\n\t\tGateMax=\"3\" />\n"
    "</appconfig>\n";

class XMLNodeTest : public ::testing::Test {
protected:
    void SetUp() override { doc.LoadBuffer(kConfig, strlen(kConfig)); }
    XMLNode App() { return doc.GetRoot().FindChild("AppConfig"); }
    XMLParser doc;
};

} // namespace

TEST_F(XMLNodeTest, LookupsIgnoreCaseAndTakeTheFirstMatch)
{
    ASSERT_FALSE(App().IsEmpty());
    EXPECT_STREQ(App().GetAttributeValue("BaudRate"), "9600");
    EXPECT_STREQ(App().GetAttributeValue("DATATYPE"), "") << "empty differs from missing";
    EXPECT_EQ(App().GetAttributeValue("RadarConfigFile"), nullptr);
    // Both sections match this name, so 15 shows that the first one was taken; 3 would mean the
    // second.
    EXPECT_STREQ(App().FindChild("PARAMSETTING").GetAttributeValue("gatemax"), "15");
}

TEST_F(XMLNodeTest, EmptyHandlesFindNothingAndIgnoreWrites)
{
    XMLNode none = App().FindChild("Missing");
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.FindChild("x").IsEmpty());
    EXPECT_TRUE(none.GetOrAppendChild("x").IsEmpty());
    EXPECT_EQ(none.GetAttributeValue("x"), nullptr);
    // The setters return 1 even when nothing is written, so the result does not tell whether a
    // value was stored.
    EXPECT_EQ(none.SetAttributeString("x", "1"), 1);
    EXPECT_EQ(none.SetAttributeInt("x", 1), 1);
}

TEST_F(XMLNodeTest, WritesKeepTheSpellingAndAppendNewAttributesLast)
{
    XMLNode app = App();
    app.SetAttributeInt("BaudRate", 115200);
    app.SetAttributeString("RadarConfigFile", "a.xml");
    pugi::xml_node node = app.GetNode();
    // The old spelling in first place shows that the attribute was changed where it stood, not
    // removed and appended again.
    EXPECT_STREQ(node.first_attribute().name(), "baudrate");
    EXPECT_STREQ(node.first_attribute().value(), "115200");
    EXPECT_STREQ(node.last_attribute().name(), "RadarConfigFile");

    XMLNode section = app.GetOrAppendChild("DataProcess");
    EXPECT_STREQ(node.last_child().name(), "DataProcess");
    EXPECT_EQ(section.GetNode(), app.GetOrAppendChild("dataprocess").GetNode()) << "found, not appended twice";
}

TEST_F(XMLNodeTest, NumberFormats)
{
    // kind picks the setter: 0 and 1 write i as decimal or hex, 2 writes d. A null text means the
    // result is checked by reading the number back.
    struct Case { const char* name; int kind; long long i; double d; const char* text; };
    // The lowest long long is written as a subtraction because its digits without the sign do not
    // fit the type.
    const Case cases[] = {
        {"a", 0, -1, 0, "-1"},
        {"b", 0, 4294967295LL, 0, "4294967295"},
        {"c", 0, -9223372036854775807LL - 1, 0, "-9223372036854775808"},
        {"d", 1, 0xBFC3C3C3LL, 0, "0xbfc3c3c3"},
        {"e", 1, 0xFF, 0, "0x000000ff"},
        {"f", 2, 0, 5.0, "5.000000"},
        {"g", 2, 0, -3.5, "-3.500000"},
        {"h", 2, 0, 1e300, nullptr},   // far beyond 15 characters: written whole
    };
    XMLNode app = App();
    for (const Case& c : cases) {
        if (c.kind == 0) app.SetAttributeInt(c.name, c.i);
        if (c.kind == 1) app.SetAttributeHex(c.name, static_cast<unsigned>(c.i));
        if (c.kind == 2) app.SetAttributeDouble(c.name, c.d);
        const char* text = app.GetAttributeValue(c.name);
        ASSERT_NE(text, nullptr);
        if (c.text)
            EXPECT_STREQ(text, c.text) << c.name;
        else
            EXPECT_EQ(strtod(text, nullptr), c.d) << c.name;
    }
}
