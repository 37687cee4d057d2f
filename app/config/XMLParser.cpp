#include "XMLParser.h"

#include "FileUtils.h"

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

void XMLParser::LoadBuffer(const void* data, size_t size)
{
    m_document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
}

bool XMLParser::Save(FILE* stream, pugi::xml_encoding encoding) const
{
    if (!stream)
        return false;
    unsigned int flags = pugi::format_indent | pugi::format_indent_attributes;
    // Text in two- or four-byte units is only recognised again by its byte-order mark.
    if (encoding != pugi::encoding_auto && encoding != pugi::encoding_utf8 && encoding != pugi::encoding_latin1)
        flags |= pugi::format_write_bom;
    pugi::xml_writer_file writer(stream);
    m_document.save(writer, "\t", flags, encoding);
    return ferror(stream) == 0;
}

bool XMLParser::SaveFile(const wchar_t* path, pugi::xml_encoding encoding) const
{
    if (!path)
        return false;
    FILE* stream = _wfopen(path, L"wb");
    if (!stream)
        return false;
    bool ok = Save(stream, encoding);
    ok = (fclose(stream) == 0) && ok;
    return ok;
}
