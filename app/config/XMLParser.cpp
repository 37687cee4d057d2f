/*
 * Moves a document between bytes and memory, keeping the encoding and byte-order mark seen at the
 * last parse because saving depends on both. Loading a file goes through the buffer parse, and
 * saving one goes through the stream writer. A separate recursive comparison tells whether two
 * trees carry the same elements and attributes.
 */
#include "XMLParser.h"

#include "FileUtils.h"

#include <cstring>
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

bool XMLParser::Save(FILE* stream) const
{
    if (!stream)
        return false;
    pugi::xml_writer_file writer(stream);
    unsigned int flags = pugi::format_indent | pugi::format_indent_attributes;
    if (m_bom)
        flags |= pugi::format_write_bom;
    m_document.save(writer, "\t", flags, m_encoding);
    return ferror(stream) == 0;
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
