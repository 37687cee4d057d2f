#include "ParamFile.h"

#include "FileUtils.h"
#include "ParamDocument.h"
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
// place, so that a failed write leaves the old file whole. A file that
// would not read back as a parameter file is not put in place either: the
// parser accepts a few forms (a declaration holding "?>" in a value) that
// it then writes in a form it rejects.
bool ReplaceWithDocument(const wchar_t* path, const XMLParser& document, pugi::xml_encoding encoding)
{
    wchar_t temporary[MAX_PATH];
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"rp", 0, temporary))
        return false;
    XMLParser written;
    if (!document.SaveFile(temporary, encoding) || ReadParamDocument(temporary, written) != PARAM_FILE_OK ||
        !MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
        return false;
    }
    return true;
}

} // namespace

ParamFileState ReadParamDocument(const wchar_t* path, XMLParser& document, pugi::xml_encoding* encoding)
{
    document.GetDocument().reset();
    if (encoding)
        *encoding = pugi::encoding_auto;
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
    const bool wellFormed = ParseParamDocument(data, size, document, encoding);
    ReleaseFileData(data);
    return wellFormed ? PARAM_FILE_OK : PARAM_FILE_MALFORMED;
}

bool LoadParamFile(const wchar_t* path, tagRadarParam* param)
{
    XMLParser document;
    if (ReadParamDocument(path, document) != PARAM_FILE_OK)
        return false;
    const XMLNode element = document.GetRoot().FindChild(kRadarParam);
    LoadParamKeys(element, param);
    return !element.IsEmpty();
}

bool SaveParamFile(const wchar_t* path, const tagRadarParam* param)
{
    if (!path || !*path || !param)
        return false;
    XMLParser document;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    const ParamFileState state = ReadParamDocument(path, document, &encoding);
    if (state == PARAM_FILE_UNREADABLE || state == PARAM_FILE_MALFORMED)
        return false;
    XMLNode element = document.GetRoot().GetOrAppendChild(kRadarParam);
    SaveParamKeys(element, param);
    return ReplaceWithDocument(path, document, encoding);
}
