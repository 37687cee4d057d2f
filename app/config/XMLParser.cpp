#include "XMLParser.h"

#include "FileUtils.h"

#include <cstring>
#include <string>
#include <initializer_list>

bool XMLParser::LoadFile(const wchar_t* path)
{
    unsigned char* data = nullptr;
    unsigned int size = ReadFileDataW(path, &data);
    // An empty file counts as unread too, so it does not replace the document.
    if (size == 0 || !data)
        return false;
    // The parse result is dropped here: a file that was read but did not parse still returns true.
    LoadBuffer(data, size);
    ReleaseFileData(data);
    return true;
}

namespace {

// Whether the bytes begin with the byte-order mark of encoding.
bool StartsWithMark(const void* data, size_t size, pugi::xml_encoding encoding)
{
    const unsigned char* b = static_cast<const unsigned char*>(data);
    auto starts = [&](std::initializer_list<unsigned char> mark) {
        // Checking the size first keeps a short or empty block from being read past its end.
        if (size < mark.size())
            return false;
        size_t i = 0;
        for (unsigned char m : mark)
            if (b[i++] != m)
                return false;
        return true;
    };
    switch (encoding) {
    case pugi::encoding_utf8: return starts({0xEF, 0xBB, 0xBF});
    case pugi::encoding_utf16_le: return starts({0xFF, 0xFE});
    case pugi::encoding_utf16_be: return starts({0xFE, 0xFF});
    case pugi::encoding_utf32_le: return starts({0xFF, 0xFE, 0x00, 0x00});
    case pugi::encoding_utf32_be: return starts({0x00, 0x00, 0xFE, 0xFF});
    default: return false;
    }
}

} // namespace

pugi::xml_parse_result XMLParser::LoadBuffer(const void* data, size_t size, unsigned int options)
{
    const pugi::xml_parse_result result = m_document.load_buffer(data, size, options, pugi::encoding_auto);
    m_encoding = result.encoding;
    // The detected encoding selects the mark to test, since FF FE also begins the UTF-32 mark FF
    // FE 00 00.
    m_bom = StartsWithMark(data, size, result.encoding);
    return result;
}

void XMLParser::Reset()
{
    m_document.reset();
    m_encoding = pugi::encoding_utf8;
    m_bom = false;
}

namespace {

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// The name a declaration gives the encoding: with a byte-order mark the mark
// tells the byte order, without one the name must.
const char* EncodingName(pugi::xml_encoding encoding, bool bom)
{
    switch (encoding) {
    case pugi::encoding_utf16_le: return bom ? "UTF-16" : "UTF-16LE";
    case pugi::encoding_utf16_be: return bom ? "UTF-16" : "UTF-16BE";
    case pugi::encoding_utf32_le: return bom ? "UTF-32" : "UTF-32LE";
    case pugi::encoding_utf32_be: return bom ? "UTF-32" : "UTF-32BE";
    case pugi::encoding_latin1: return "ISO-8859-1";
    default: return "UTF-8";
    }
}

enum NameMeaning { NAME_UNKNOWN, NAME_DENOTES, NAME_DENOTES_ANOTHER };

// Whether a declared encoding name is the encoding the bytes are in.
NameMeaning Denotes(const char* name, pugi::xml_encoding encoding)
{
    const struct { const char* name; pugi::xml_encoding a, b; } known[] = {
        {"UTF-8", pugi::encoding_utf8, pugi::encoding_utf8},
        {"UTF-16", pugi::encoding_utf16_le, pugi::encoding_utf16_be},
        {"UTF-16LE", pugi::encoding_utf16_le, pugi::encoding_utf16_le},
        {"UTF-16BE", pugi::encoding_utf16_be, pugi::encoding_utf16_be},
        {"UTF-32", pugi::encoding_utf32_le, pugi::encoding_utf32_be},
        {"UTF-32LE", pugi::encoding_utf32_le, pugi::encoding_utf32_le},
        {"UTF-32BE", pugi::encoding_utf32_be, pugi::encoding_utf32_be},
        {"ISO-8859-1", pugi::encoding_latin1, pugi::encoding_latin1},
        {"latin1", pugi::encoding_latin1, pugi::encoding_latin1},
    };
    for (const auto& k : known)
        if (_stricmp(name, k.name) == 0)
            return encoding == k.a || encoding == k.b ? NAME_DENOTES : NAME_DENOTES_ANOTHER;
    return NAME_UNKNOWN;
}

// The declaration the document writes (one before its first element).
pugi::xml_node DeclarationOf(const pugi::xml_document& document)
{
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_declaration)
            return child;
        if (child.type() == pugi::node_element)
            break;
    }
    return pugi::xml_node();
}

// Whether a declaration of the document's own must be told the encoding: it
// names another one; or it names one this reader does not know while the
// bytes are not passed through as they were read (read and written as
// UTF-8, which keeps bytes as they are); or it names none where only a name
// tells (UTF-16 and UTF-32 without a byte-order mark).
bool DeclarationNeedsName(pugi::xml_node declaration, pugi::xml_encoding encoding, bool bom, bool passedThrough)
{
    const char* name = declaration.attribute("encoding").value();
    if (!*name)
        return !bom && encoding != pugi::encoding_utf8 && encoding != pugi::encoding_latin1;
    const NameMeaning meaning = Denotes(name, encoding);
    return meaning == NAME_DENOTES_ANOTHER || (meaning == NAME_UNKNOWN && !passedThrough);
}

// Whether bytes parse again, detected as encoding, into the same elements.
bool ReadsBackAs(const std::string& bytes, pugi::xml_encoding encoding, const pugi::xml_document& document)
{
    pugi::xml_document back;
    const pugi::xml_parse_result parsed =
        back.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    return parsed && parsed.encoding == encoding && SameElementTree(document, back);
}

} // namespace

std::string XMLParser::Write(pugi::xml_encoding encoding, bool bom) const
{
    unsigned int flags = pugi::format_indent | pugi::format_indent_attributes;
    if (bom && encoding != pugi::encoding_latin1)
        flags |= pugi::format_write_bom;
    StringWriter text;
    const pugi::xml_node declaration = DeclarationOf(m_document);
    if (declaration) {
        const bool passedThrough = encoding == pugi::encoding_utf8 && m_encoding == pugi::encoding_utf8;
        if (!DeclarationNeedsName(declaration, encoding, bom, passedThrough)) {
            m_document.save(text, "\t", flags, encoding);
            return text.bytes;
        }
        // Written from a copy whose declaration names the encoding.
        pugi::xml_document copy;
        copy.reset(m_document);
        pugi::xml_node own = DeclarationOf(copy);
        pugi::xml_attribute name = own.attribute("encoding");
        if (!name)
            name = own.attribute("version") ? own.insert_attribute_after("encoding", own.attribute("version"))
                                            : own.prepend_attribute("encoding");
        name.set_value(EncodingName(encoding, bom));
        copy.save(text, "\t", flags, encoding);
        return text.bytes;
    }
    if (encoding == pugi::encoding_utf8 || encoding == pugi::encoding_latin1) {
        // pugixml's own declaration: no name for UTF-8, XML's default;
        // "ISO-8859-1" for Latin-1.
        m_document.save(text, "\t", flags, encoding);
        return text.bytes;
    }
    pugi::xml_document head;
    pugi::xml_node own = head.append_child(pugi::node_declaration);
    own.append_attribute("version") = "1.0";
    own.append_attribute("encoding") = EncodingName(encoding, bom);
    head.save(text, "\t", flags, encoding);
    m_document.save(text, "\t", (flags & ~pugi::format_write_bom) | pugi::format_no_declaration, encoding);
    return text.bytes;
}

std::string XMLParser::SaveToBytes() const
{
    std::string bytes = Write(m_encoding, m_bom);
    // A document can hold what its own encoding cannot carry: text Latin-1
    // has no place for, or, read from a damaged file, UTF-32 values past
    // U+10FFFF. Written in it, names and values would come back changed;
    // such a document is written in UTF-8, which carries whatever was read,
    // and its declaration then says so.
    if (m_encoding != pugi::encoding_utf8 && !ReadsBackAs(bytes, m_encoding, m_document))
        bytes = Write(pugi::encoding_utf8, false);
    return bytes;
}

bool XMLParser::Save(FILE* stream) const
{
    if (!stream)
        return false;
    const std::string bytes = SaveToBytes();
    return fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && ferror(stream) == 0;
}

bool XMLParser::SaveFile(const wchar_t* path) const
{
    if (!path)
        return false;
    FILE* stream = _wfopen(path, L"wb");
    if (!stream)
        return false;
    bool ok = Save(stream);
    // fclose writes out what is still buffered, so an error may show only here. It stands first in
    // the expression so that the stream is closed even when Save failed.
    ok = (fclose(stream) == 0) && ok;
    return ok;
}

bool SameElementTree(pugi::xml_node a, pugi::xml_node b)
{
    if (strcmp(a.name(), b.name()) != 0)
        return false;
    pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute())
        if (strcmp(x.name(), y.name()) != 0 || strcmp(x.value(), y.value()) != 0)
            return false;
    // The loop ends with the shorter list, so an attribute left on either side means the counts
    // differ.
    if (x || y)
        return false;
    pugi::xml_node c = a.first_child(), d = b.first_child();
    for (;;) {
        // Each side skips its own non-elements, so a comment present in only one tree does not
        // shift the pairs.
        while (c && c.type() != pugi::node_element)
            c = c.next_sibling();
        while (d && d.type() != pugi::node_element)
            d = d.next_sibling();
        if (!c || !d)
            return !c && !d;
        if (!SameElementTree(c, d))
            return false;
        c = c.next_sibling();
        d = d.next_sibling();
    }
}
