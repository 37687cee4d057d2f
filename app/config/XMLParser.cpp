#include "XMLParser.h"

#include "FileUtils.h"

#include <initializer_list>

bool XMLParser::LoadFile(const wchar_t* path)
{
    unsigned char* data = nullptr;
    unsigned int size = ReadFileDataW(path, &data);
    if (size == 0 || !data)
        return false;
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
    ok = (fclose(stream) == 0) && ok;
    return ok;
}
