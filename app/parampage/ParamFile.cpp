/*
 * Loads and saves parameter files while keeping whatever else the XML holds. Both directions start
 * with ReadParamDocument, whose state decides whether to go on. A save edits the "RadarParam"
 * element inside the document just read, or inside an empty one when there was nothing to keep.
 * ReplaceWithDocument then writes a temporary file, reads it back and moves it over the old one.
 */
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
    // A root keeps its slash: "C:\a.xml" gives "C:\", since "C:" alone would mean the current
    // folder of that drive.
    if (slash == 0 || (slash == 2 && text[1] == L':'))
        return text.substr(0, slash + 1);
    return text.substr(0, slash);
}

// Writes the document into a new file beside path, then puts it in path's
// place, so that a failed write leaves the old file whole. A file that does
// not read back as the same parameter file is not put in place either
// (refused): see ParamDocumentReadsBack.
ParamFileSaveResult ReplaceWithDocument(const wchar_t* path, XMLParser& document)
{
    wchar_t temporary[MAX_PATH];
    // With 0 as the number, Windows picks a unique name and creates the file, so each later
    // failure has to delete it. Being in the target's folder also lets the final move be a rename.
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"rp", 0, temporary))
        return PARAM_SAVE_WRITE_FAILED;
    // Stands for a failed write or a failed move; just the read-back check turns it into a
    // refusal.
    ParamFileSaveResult result = PARAM_SAVE_WRITE_FAILED;
    if (document.SaveFile(temporary)) {
        unsigned char* data = nullptr;
        const unsigned int size = ReadFileDataW(temporary, &data);
        XMLParser written;
        const bool same = data && size > 0 && ParamDocumentReadsBack(document, data, size, written);
        ReleaseFileData(data);
        if (!same)
            result = PARAM_SAVE_REFUSED;
        else if (MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return PARAM_SAVE_OK;
    }
    // Reached on each failure after the temporary file was created; after a successful move it no
    // longer exists under this name.
    DeleteFileW(temporary);
    return result;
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
        // Other errors, such as denied access, must not count as missing: SaveParamFile would then
        // start from an empty document and replace a file that does exist.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PARAM_FILE_MISSING
                                                                               : PARAM_FILE_UNREADABLE;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return PARAM_FILE_UNREADABLE;
    // An empty file holds nothing to preserve, so a save may fill it instead of being refused as
    // malformed.
    if (info.nFileSizeLow == 0 && info.nFileSizeHigh == 0)
        return PARAM_FILE_MISSING;

    unsigned char* data = nullptr;
    const unsigned int size = ReadFileDataW(path, &data);
    if (size == 0 || !data)
        return PARAM_FILE_UNREADABLE;
    const bool wellFormed = ParseParamDocument(data, size, document);
    ReleaseFileData(data);
    return wellFormed ? PARAM_FILE_OK : PARAM_FILE_MALFORMED;
}

bool LoadParamFile(const wchar_t* path, tagRadarParam* param, ParamFileState* state)
{
    XMLParser document;
    const ParamFileState read = ReadParamDocument(path, document);
    // Set before the early return, so the caller learns the reason for a failure too.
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
    // Going on here would lose content that was not understood. A missing file passes, with the
    // document left empty.
    if (state == PARAM_FILE_UNREADABLE || state == PARAM_FILE_MALFORMED)
        return PARAM_SAVE_REFUSED;
    XMLNode element = document.GetRoot().GetOrAppendChild(kRadarParam);
    SaveParamKeys(element, param);
    return ReplaceWithDocument(path, document);
}
