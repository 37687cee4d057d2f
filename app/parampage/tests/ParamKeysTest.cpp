// The parameter keys of one element: names, order, formats, and what a
// reader keeps when a key is missing, empty or not a number.
#include "ParamKeys.h"

#include "XMLParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The names come back in document order and as spelled in the element, so a comparison with a list
// checks order, case and extra attributes at once. The loop ends on the null attribute handle, and
// an element without attributes gives an empty list.
std::vector<std::string> AttributeNames(const XMLNode& element)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute a = element.GetNode().first_attribute(); a; a = a.next_attribute())
        names.push_back(a.name());
    return names;
}

// The returned node is only a handle into the tree that the document owns, so the document must
// outlive it. That is why the caller passes the document in instead of having one made here.
XMLNode Parse(XMLParser& document, const char* text)
{
    document.LoadBuffer(text, strlen(text));
    return XMLNode(document.GetDocument().first_child());
}

// The value initialisation gives any field that InitRadarParam might leave alone a fixed value.
// The memcmp comparisons below depend on two calls giving the same bytes.
tagRadarParam Defaults()
{
    tagRadarParam p{};
    InitRadarParam(&p);
    return p;
}

} // namespace

TEST(ParamKeysTest, NewElementListsTheWrittenKeysInOrderWithTheirFormats)
{
    XMLParser document;
    XMLNode element = document.GetRoot().GetOrAppendChild("RadarParam");
    tagRadarParam p = Defaults();
    // Gate 15 is the last of the hold thresholds, so a loop that stops one gate short is noticed.
    // The frame count gets a non-zero value so that its absence from the element cannot be put
    // down to it being zero.
    p.HoldGateThreshold[15] = 12.5;
    p.TakeEffectFrameCount = 7;
    SaveParamKeys(element, &p);

    // The full list has 2 + 16 + 16 = 34 names. Gate numbers are written without a leading zero,
    // as in TriggerGate0Threshold, unlike the two-digit labels on the page.
    std::vector<std::string> expected = {"GateMax", "ObjectDisappearDelayTime"};
    for (int i = 0; i < 16; ++i)
        expected.push_back("TriggerGate" + std::to_string(i) + "Threshold");
    for (int i = 0; i < 16; ++i)
        expected.push_back("HoldGate" + std::to_string(i) + "Threshold");
    EXPECT_EQ(expected, AttributeNames(element));   // no frame counts
    EXPECT_STREQ("15", element.GetAttributeValue("GateMax"));
    EXPECT_STREQ("10", element.GetAttributeValue("ObjectDisappearDelayTime"));
    EXPECT_STREQ("30.00", element.GetAttributeValue("TriggerGate0Threshold"));
    EXPECT_STREQ("12.50", element.GetAttributeValue("HoldGate15Threshold"));
}

TEST(ParamKeysTest, ValuesOfAnySizeAreWrittenWhole)
{
    struct Case {
        uint32_t gateMax;
        uint32_t delay;
        double threshold;
        const char* gateMaxText;
        const char* delayText;
    };
    // 4294967291 is 2^32 - 5 and would come out as -5 through a signed format. The gate maximum of
    // 20 and the threshold of -5.0 lie outside what the page accepts, yet the writer applies no
    // limits.
    const Case cases[] = {
        {0, 0, 0.0, "0", "0"},
        {20, 4294967291u, -5.0, "20", "4294967291"},   // unsigned, never negative
        {4294967295u, 4294967295u, 1e300, "4294967295", "4294967295"},
        {15, 10, 123456789012345.678, "15", "10"},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps the attributes of the previous case out of the
        // element.
        XMLParser document;
        XMLNode element = document.GetRoot().GetOrAppendChild("RadarParam");
        tagRadarParam p = Defaults();
        p.GateMax = c.gateMax;
        p.ObjectDisappearDelayTime = c.delay;
        p.TriggerGateThreshold[3] = c.threshold;
        SaveParamKeys(element, &p);

        // With two decimals, 1e300 takes 301 digits, a point and 2 more digits, 304 characters in
        // all, so 400 leaves room for the terminator. A writer with a small fixed buffer would cut
        // this value off.
        char expected[400];
        snprintf(expected, sizeof(expected), "%.2f", c.threshold);
        EXPECT_STREQ(c.gateMaxText, element.GetAttributeValue("GateMax"));
        EXPECT_STREQ(c.delayText, element.GetAttributeValue("ObjectDisappearDelayTime"));
        EXPECT_STREQ(expected, element.GetAttributeValue("TriggerGate3Threshold")) << c.threshold;
    }
}

TEST(ParamKeysTest, ExistingElementKeepsItsOrderSpellingAndOtherAttributes)
{
    XMLParser document;
    // Two of the attributes are written keys in another case, Custom is unknown to the writer, and
    // TakeEffectFrameCount is a key that only the reader uses.
    XMLNode element = Parse(document,
                            "<radarparam Custom=\"x\" HOLDGATE2THRESHOLD=\"1\" gatemax=\"3\" "
                            "TakeEffectFrameCount=\"5\"/>");
    tagRadarParam p = Defaults();
    SaveParamKeys(element, &p);

    const std::vector<std::string> names = AttributeNames(element);
    // Of the 34 written keys, HoldGate2Threshold and GateMax match existing attributes in spite of
    // their case, so 32 are appended and the total is 36. The first one appended is
    // ObjectDisappearDelayTime, because GateMax was updated in place.
    ASSERT_EQ(4u + 32u, names.size());   // 4 kept, the 32 others appended
    EXPECT_EQ((std::vector<std::string>{"Custom", "HOLDGATE2THRESHOLD", "gatemax", "TakeEffectFrameCount",
                                        "ObjectDisappearDelayTime"}),
              std::vector<std::string>(names.begin(), names.begin() + 5));
    EXPECT_STREQ("x", element.GetAttributeValue("Custom"));
    EXPECT_STREQ("30.00", element.GetAttributeValue("HoldGate2Threshold"));
    EXPECT_STREQ("15", element.GetAttributeValue("GateMax"));
    EXPECT_STREQ("5", element.GetAttributeValue("TakeEffectFrameCount"));   // read, never written
}

TEST(ParamKeysTest, ReaderChangesOnlyFieldsWithAValueThatConverts)
{
    struct Case {
        const char* xml;
        void (*expect)(tagRadarParam&);
    };
    // A value must convert as a whole: surrounding blanks and hexadecimal are accepted, but
    // "1.5dB" is dropped rather than read as 1.5. So are nan, inf, a negative count and
    // 4294967296, which is one more than 32 bits hold. TriggerGate16 and TriggerGate01 match no
    // key, since gates run from 0 to 15 without padding.
    const Case cases[] = {
        {"<P GateMax=\"3\"/>", [](tagRadarParam& p) { p.GateMax = 3; }},
        {"<P gatemax=\" 7 \" takeeffectframecount=\"4\" LoseEffectFrameCount=\"0x10\"/>",
         [](tagRadarParam& p) { p.GateMax = 7; p.TakeEffectFrameCount = 4; p.LoseEffectFrameCount = 16; }},
        {"<P ObjectDisappearDelayTime=\"4294967295\" TriggerGate15Threshold=\"12.5\" HoldGate0Threshold=\"0\"/>",
         [](tagRadarParam& p) {
             p.ObjectDisappearDelayTime = 4294967295u;
             p.TriggerGateThreshold[15] = 12.5;
             p.HoldGateThreshold[0] = 0.0;   // taken as it is, limits or not
         }},
        {"<P GateMax=\"\" ObjectDisappearDelayTime=\"\" TriggerGate0Threshold=\"\"/>", [](tagRadarParam&) {}},
        {"<P GateMax=\"abc\" ObjectDisappearDelayTime=\"-5\" TriggerGate0Threshold=\"1.5dB\" "
         "HoldGate1Threshold=\"nan\" TriggerGate2Threshold=\"inf\" LoseEffectFrameCount=\"4294967296\"/>",
         [](tagRadarParam&) {}},
        {"<P TriggerGate16Threshold=\"50\" TriggerGate01Threshold=\"50\"/>", [](tagRadarParam&) {}},
    };
    for (const Case& c : cases) {
        XMLParser document;
        tagRadarParam actual = Defaults();
        LoadParamKeys(Parse(document, c.xml), &actual);
        // The expected record starts from the same defaults and gets only the fields named by the
        // case. Comparing the whole record therefore also catches a change to a field that the
        // case does not mention.
        tagRadarParam expected = Defaults();
        c.expect(expected);
        EXPECT_EQ(0, memcmp(&expected, &actual, sizeof(actual))) << c.xml;
    }
}

// A default XMLNode refers to no element. Loading from it must keep the record, and saving to it
// must simply return, so callers may pass on the result of a failed lookup.
TEST(ParamKeysTest, EmptyHandleChangesNothing)
{
    tagRadarParam p = Defaults();
    LoadParamKeys(XMLNode(), &p);
    XMLNode empty;
    SaveParamKeys(empty, &p);
    tagRadarParam expected = Defaults();
    EXPECT_EQ(0, memcmp(&expected, &p, sizeof(p)));
}
