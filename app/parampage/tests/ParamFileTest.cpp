// Parameter files on disk: a new file, saving into an existing one, and
// files that are partial, empty-valued, not XML or not there at all.
#include "ParamFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// The braces zero the fields first, so two records made here agree even in a field that
// InitRadarParam might not set. SameRecord depends on that, as it compares whole records.
tagRadarParam Defaults()
{
    tagRadarParam p{};
    InitRadarParam(&p);
    return p;
}

// Compares the bytes of the whole record, so a field changed by mistake is caught even if no test
// names it. Doubles must match bit for bit, which is why the tests use thresholds that two
// decimals hold exactly.
bool SameRecord(const tagRadarParam& a, const tagRadarParam& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

enum TextEncoding { UTF8, UTF16LE, UTF16BE, LATIN1 };

// Converts each wchar_t on its own, so the UTF8 branch cannot handle surrogate pairs and LATIN1
// keeps only the low byte; the texts used here stay below U+0100. For example, U+00F6 becomes F6
// 00 in UTF16LE, 00 F6 in UTF16BE, F6 in LATIN1 and C3 B6 in UTF8.
std::string Encode(const std::wstring& text, TextEncoding encoding)
{
    std::string bytes;
    for (wchar_t c : text) {
        switch (encoding) {
        case UTF16LE: bytes += (char)(c & 0xFF); bytes += (char)(c >> 8); break;
        case UTF16BE: bytes += (char)(c >> 8); bytes += (char)(c & 0xFF); break;
        case LATIN1: bytes += (char)c; break;
        case UTF8: {
            char buffer[8];
            const int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, buffer, 8, nullptr, nullptr);
            bytes.append(buffer, n);
            break;
        }
        }
    }
    return bytes;
}

// The inverse of Encode. The caller cuts off a byte order mark first, or it would become the first
// character; an odd last byte in UTF-16 is ignored.
std::wstring Decode(const std::string& bytes, TextEncoding encoding)
{
    std::wstring text;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (encoding == UTF16LE || encoding == UTF16BE) {
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += (wchar_t)(encoding == UTF16LE ? b[i] | (b[i + 1] << 8) : (b[i] << 8) | b[i + 1]);
    } else if (encoding == LATIN1) {
        for (unsigned char c : bytes)
            text += (wchar_t)c;
    } else {
        // The first call only returns the length, the second fills the text. The byte count is
        // passed explicitly, so no terminator is counted or written.
        const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), nullptr, 0);
        text.resize(n);
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), (int)bytes.size(), &text[0], n);
    }
    return text;
}

} // namespace

// Each saved file is judged twice: as text decoded in the encoding it started with, and through
// pugixml, which has to recognise that encoding again.
TEST(ParamFileTest, AFileIsWrittenBackInTheEncodingItWasReadIn)
{
    struct Case {
        const wchar_t* name;
        TextEncoding encoding;
        const char* bom;              // the bytes the file starts with, kept
        const wchar_t* declaration;
        // What pugixml must detect by itself in the saved bytes; load_buffer is told no encoding.
        pugi::xml_encoding parsedAs;
    };
    const Case cases[] = {
        {L"utf16le.xml", UTF16LE, "\xFF\xFE", L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", pugi::encoding_utf16_le},
        {L"utf16be.xml", UTF16BE, "\xFE\xFF", L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", pugi::encoding_utf16_be},
        {L"utf8bom.xml", UTF8, "\xEF\xBB\xBF", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", pugi::encoding_utf8},
        {L"utf8.xml", UTF8, "", L"<?xml version=\"1.0\"?>", pugi::encoding_utf8},
        {L"latin1.xml", LATIN1, "", L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", pugi::encoding_latin1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // The umlauts tell the encodings apart, since plain ASCII has the same bytes in UTF-8 and
        // Latin-1. The comment, Owner and "Other" are content that a save does not write itself
        // and has to carry over.
        const std::wstring text = std::wstring(c.declaration) +
                                  L"\n<!-- Sch\u00f6n -->\n<RadarParam Owner=\"M\u00fcller\" GateMax=\"3\"/>\n<Other/>\n";
        const std::wstring path = ScratchPath(c.name);
        const std::string bom = c.bom;
        ASSERT_TRUE(WriteWholeFile(path, bom + Encode(text, c.encoding)));

        tagRadarParam p = Defaults();
        p.GateMax = 7;
        ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));
        ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));   // no worse on a second save

        const std::string saved = ReadWholeFile(path);
        ASSERT_EQ(bom, saved.substr(0, bom.size()));
        const std::wstring back = Decode(saved.substr(bom.size()), c.encoding);
        // Position 0 also shows that the two saves put no second mark or declaration in front.
        EXPECT_EQ(0u, back.find(c.declaration));
        EXPECT_NE(std::wstring::npos, back.find(L"<!-- Sch\u00f6n -->"));
        EXPECT_NE(std::wstring::npos, back.find(L"Owner=\"M\u00fcller\""));
        EXPECT_NE(std::wstring::npos, back.find(L"<Other />"));

        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(saved.data(), saved.size(), pugi::parse_default);
        ASSERT_TRUE(parsed) << parsed.description();
        EXPECT_EQ(c.parsedAs, parsed.encoding);
        EXPECT_STREQ("7", document.child("RadarParam").attribute("GateMax").value());
        // pugixml hands out values as UTF-8 whatever the file's encoding, so the u-umlaut is C3 BC
        // in each case.
        EXPECT_STREQ("M\xC3\xBCller", document.child("RadarParam").attribute("Owner").value());

        // Read into a zeroed record, so the 7 can only come from the file.
        tagRadarParam read{};
        ASSERT_TRUE(LoadParamFile(path.c_str(), &read));
        EXPECT_EQ(7u, read.GateMax);
    }
}

TEST(ParamFileTest, NewFileHoldsTheDeclarationAndOneElementInTheDocumentFormat)
{
    const std::wstring path = ScratchPath(L"new.xml");
    tagRadarParam p = Defaults();
    // One gate differs from the rest, so a threshold written under the wrong gate or kind would
    // show.
    p.TriggerGateThreshold[0] = 12.5;
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));

    // The file is compared as a whole, which fixes the order of the keys, the tabs and line breaks
    // and the number format. The values 15, 10 and 30.00 are the ones InitRadarParam sets.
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
    // Above 2147483647, so it survives only if the field is treated as unsigned in both
    // directions.
    written.ObjectDisappearDelayTime = 4000000000u;
    for (int i = 0; i < 16; ++i) {
        // Gives each gate its own value inside 1 to 90: the triggers rise from 1.0 to 79.75 and
        // the holds fall from 90.0 to 37.5. None needs more than two decimals, so the text loses
        // nothing.
        written.TriggerGateThreshold[i] = 1.0 + i * 5.25;
        written.HoldGateThreshold[i] = 90.0 - i * 3.5;
    }
    written.TakeEffectFrameCount = 9;   // never written: the reader keeps its own
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &written));

    tagRadarParam read = Defaults();
    ASSERT_TRUE(LoadParamFile(path.c_str(), &read));
    tagRadarParam expected = written;
    expected.TakeEffectFrameCount = Defaults().TakeEffectFrameCount;
    EXPECT_TRUE(SameRecord(expected, read));
}

TEST(ParamFileTest, SavingIntoAnExistingFileKeepsEverythingElse)
{
    const std::wstring path = ScratchPath(L"existing.xml");
    // The element is in lower case and must be reused, not joined by a second one. Custom and
    // TakeEffectFrameCount are attributes that a save does not write, so they have to stay as they
    // are.
    ASSERT_TRUE(WriteWholeFile(path,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- bench 3 -->\n"
        "<Other a=\"1\"><Child/></Other>\n"
        "<radarparam Custom=\"x\" GateMax=\"3\" TakeEffectFrameCount=\"5\"/>\n"));
    tagRadarParam p = Defaults();
    p.GateMax = 9;
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));   // twice: still one element

    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")) << text;
    EXPECT_NE(std::string::npos, text.find("<!-- bench 3 -->"));
    // Kept content may be laid out anew, with one attribute per line, as long as nothing is lost.
    EXPECT_NE(std::string::npos, text.find("<Other\n\ta=\"1\">\n\t<Child />\n</Other>"));
    EXPECT_EQ(1u, Count(text, "<radarparam"));
    EXPECT_EQ(0u, Count(text, "<RadarParam"));
    // An attribute that already exists takes the new value in its old place, behind Custom.
    EXPECT_LT(text.find("Custom=\"x\""), text.find("GateMax=\"9\""));
    EXPECT_NE(std::string::npos, text.find("TakeEffectFrameCount=\"5\""));
    // The last key of a save. One hit after two saves means that the second found the attribute
    // the first had appended.
    EXPECT_EQ(1u, Count(text, "HoldGate15Threshold"));
}

TEST(ParamFileTest, FileWithoutRadarParamGetsOneAppendedAtTheEnd)
{
    const std::wstring path = ScratchPath(L"noparam.xml");
    // Only an element at the top level counts, so the nested one must be passed over. In the saved
    // text the two tabs before its GateMax and the single tab before the new one show the depth of
    // each.
    ASSERT_TRUE(WriteWholeFile(path, "<Settings Mode=\"2\"><RadarParam GateMax=\"1\"/></Settings>"));
    tagRadarParam p = Defaults();
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));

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
    // The cases go from plain text and cut-off XML to input that parses but would not survive
    // being saved. The two with zero bytes are built with an explicit length, since a C string
    // would end at the first zero.
    const Case cases[] = {
        {L"plain.txt", "GateMax=3\r\nnot xml at all\r\n"},
        {L"truncated.xml", "<?xml version=\"1.0\"?>\n<RadarParam\n\tGateMax=\"3\"\n\tHoldGate0Thre"},
        {L"unclosed.xml", "<Root><RadarParam GateMax=\"3\"/>"},
        {L"binary.bin", std::string("\x00\x01\xff\xfe<\x00", 6)},
        // Read leniently, but saved as a declaration that ends inside its own value.
        {L"declaration.xml", "<?xml e=\"?>?>\"/>"},
        // Taken as UTF-32 with code points no encoding holds: saved, its names
        // and values would change.
        {L"utf32.xml", std::string(
             "\x3c\x00\x00\x00\x00\x03\x00\x3e\x3c\x00\xf3\x40\x00\x3f\x78\xb8"
             "\x6d\x6c\x20\x76\x65\x72\x73\x69\x6f\x6e\x3d\x22\x31\x2e\x30\x22"
             "\xfd\xff\xff\xff\x20\x65\x6e\x63\x6f\x64\x69\x6e\x67\x3d\x22\xd3"
             "\x53\x4f\x2d\x35\x30\x32\x34\x2d\x31\x22\x61\x57\x61\x72\x50\x61"
             "\x8e\x99\x6d\x20\x4e\x61\x00\x74\x65\x4d\x61\x78\x3d\x22\x37\x22"
             "\x2f\x00\x00\x00\x3e\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
             "\x00\xf3\xf3\xf3\xd6",
             101)},
    };
    for (const Case& c : cases) {
        const std::wstring path = ScratchPath(c.name);
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        tagRadarParam p = Defaults();
        EXPECT_EQ(PARAM_SAVE_REFUSED, SaveParamFile(path.c_str(), &p));
        // The refusal alone is not enough: the bytes on disk must be exactly those written before.
        EXPECT_EQ(c.bytes, ReadWholeFile(path));
    }
    // A folder by the chosen name.
    const std::wstring folder = ScratchPath(L"folder.xml");
    CreateDirectoryW(folder.c_str(), nullptr);
    tagRadarParam p = Defaults();
    // A folder gives the same answer as a file that cannot be kept, not a write failure.
    EXPECT_EQ(PARAM_SAVE_REFUSED, SaveParamFile(folder.c_str(), &p));
    EXPECT_EQ(FILE_ATTRIBUTE_DIRECTORY, GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

// Zero bytes hold nothing that could be lost, so the file counts as new, although other content
// that is not XML is refused. Loading such a file still reports false, as the table of the loading
// test shows.
TEST(ParamFileTest, EmptyFileIsWrittenAsANewOne)
{
    const std::wstring path = ScratchPath(L"empty.xml");
    ASSERT_TRUE(WriteWholeFile(path, ""));
    tagRadarParam p = Defaults();
    ASSERT_EQ(PARAM_SAVE_OK, SaveParamFile(path.c_str(), &p));
    EXPECT_EQ(0u, ReadWholeFile(path).find("<?xml version=\"1.0\"?>\n<RadarParam\n\tGateMax=\"15\""));
}

TEST(ParamFileTest, UnwritableFolderLeavesNoFileBehind)
{
    // There is no old file to protect here, so the result is a failed write and not a refusal: the
    // folders in the path do not exist, and saving must not create the file.
    const std::wstring path = ScratchPath(L"no\\such\\folder\\p.xml");
    tagRadarParam p = Defaults();
    EXPECT_EQ(PARAM_SAVE_WRITE_FAILED, SaveParamFile(path.c_str(), &p));
    EXPECT_EQ("<missing>", ReadWholeFile(path));
}

TEST(ParamFileTest, LoadingChangesOnlyWhatTheFileValidlyHolds)
{
    struct Case {
        const wchar_t* name;
        const char* bytes;   // null: no such file
        bool found;
        // Makes in a default record the changes the file should cause; an empty function means the
        // record must come through untouched.
        void (*expect)(tagRadarParam&);
    };
    // The flag tells whether a top-level "RadarParam" was read, not whether its values were
    // usable: not_numbers.xml gives true and changes nothing, since "12,5" and "-1" do not
    // convert. malformed.xml has a complete GateMax before the break, yet none of it may reach the
    // record.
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
        // A null entry skips the write, so the loader meets a path with no file.
        if (c.bytes) {
            ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        }
        tagRadarParam actual = Defaults();
        EXPECT_EQ(c.found, LoadParamFile(path.c_str(), &actual)) << (c.bytes ? c.bytes : "(missing)");
        tagRadarParam expected = Defaults();
        c.expect(expected);
        // Comparing whole records also catches a field that was changed although the file does not
        // mention it.
        EXPECT_TRUE(SameRecord(expected, actual)) << (c.bytes ? c.bytes : "(missing)");
    }
}
