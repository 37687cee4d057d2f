#include "ParamFile.h"

#include "FileUtils.h"
#include "ParamKeys.h"

#include <windows.h>

#include <string>

namespace {

const char kRadarParam[] = "RadarParam";

// The folder part of path ("." when it has none).
std::wstring FolderOf(const wchar_t* path)
{
    std::wstring text(path);
    const size_t slash = text.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    if (slash == 0 || (slash == 2 && text[1] == L':'))
        return text.substr(0, slash + 1);
    return text.substr(0, slash);
}

// Writes the document into a new file beside path, then puts it in path's
// place, so that a failed write leaves the old file whole.
bool ReplaceWithDocument(const wchar_t* path, const XMLParser& document)
{
    wchar_t temporary[MAX_PATH];
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"rp", 0, temporary))
        return false;
    if (!document.SaveFile(temporary) ||
        !MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
        return false;
    }
    return true;
}

// Parsed as a fragment, so that text outside any element shows up as a node
// of its own: a parameter file holds none. A document of only a declaration
// or comments is well formed enough to receive a "RadarParam" element; one
// that yields no node at all from non-blank bytes is not XML.
bool IsWellFormed(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                  const unsigned char* data, unsigned int size)
{
    if (parsed.status != pugi::status_ok)
        return false;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return false;
    const bool narrow = parsed.encoding == pugi::encoding_utf8 || parsed.encoding == pugi::encoding_latin1;
    bool blank = true;
    for (unsigned int i = 0; i < size; ++i) {
        if (narrow && data[i] == 0)
            return false;   // the parser would stop there and drop the rest
        if (data[i] != ' ' && data[i] != '\t' && data[i] != '\r' && data[i] != '\n')
            blank = false;
    }
    return blank || document.first_child();
}

} // namespace

ParamFileState ReadParamDocument(const wchar_t* path, XMLParser& document)
{
    document.Reset();
    if (!path || !*path)
        return PARAM_FILE_MISSING;
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &info)) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PARAM_FILE_MISSING
                                                                               : PARAM_FILE_UNREADABLE;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return PARAM_FILE_UNREADABLE;
    if (info.nFileSizeLow == 0 && info.nFileSizeHigh == 0)
        return PARAM_FILE_MISSING;

    unsigned char* data = nullptr;
    const unsigned int size = ReadFileDataW(path, &data);
    if (size == 0 || !data)
        return PARAM_FILE_UNREADABLE;
    // Declaration, comments and the like are kept so that a save writes them back.
    const unsigned int options =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype |
        pugi::parse_fragment;
    const pugi::xml_parse_result parsed = document.LoadBuffer(data, size, options);
    const bool wellFormed = IsWellFormed(document.GetDocument(), parsed, data, size);
    ReleaseFileData(data);
    if (!wellFormed) {
        document.Reset();
        return PARAM_FILE_MALFORMED;
    }
    return PARAM_FILE_OK;
}

bool LoadParamFile(const wchar_t* path, tagRadarParam* param, ParamFileState* state)
{
    XMLParser document;
    const ParamFileState read = ReadParamDocument(path, document);
    if (state)
        *state = read;
    if (read != PARAM_FILE_OK)
        return false;
    const XMLNode element = document.GetRoot().FindChild(kRadarParam);
    LoadParamKeys(element, param);
    return !element.IsEmpty();
}

ParamFileSaveResult SaveParamFile(const wchar_t* path, const tagRadarParam* param)
{
    if (!path || !*path || !param)
        return PARAM_SAVE_WRITE_FAILED;
    XMLParser document;
    const ParamFileState state = ReadParamDocument(path, document);
    if (state == PARAM_FILE_UNREADABLE || state == PARAM_FILE_MALFORMED)
        return PARAM_SAVE_REFUSED;
    XMLNode element = document.GetRoot().GetOrAppendChild(kRadarParam);
    SaveParamKeys(element, param);
    return ReplaceWithDocument(path, document) ? PARAM_SAVE_OK : PARAM_SAVE_WRITE_FAILED;
}
