#include "ParamFile.h"

#include "DocumentFile.h"
#include "FileUtils.h"
#include "ParamDocument.h"
#include "ParamKeys.h"

#include <windows.h>

#include <string>

namespace {

const char kRadarParam[] = "RadarParam";

// A file that does not read back as the same parameter file is not put in
// place (refused): see ParamDocumentReadsBack.
ParamFileSaveResult ReplaceWithDocument(const wchar_t* path, XMLParser& document)
{
    const DocumentFileResult result =
        ReplaceFileWithDocument(path, document, [&document](const unsigned char* data, size_t size) {
            XMLParser written;
            return ParamDocumentReadsBack(document, data, size, written);
        });
    switch (result) {
    case DOCUMENT_FILE_WRITTEN: return PARAM_SAVE_OK;
    case DOCUMENT_FILE_DOES_NOT_READ_BACK: return PARAM_SAVE_REFUSED;
    default: return PARAM_SAVE_WRITE_FAILED;
    }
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
