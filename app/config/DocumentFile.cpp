#include "DocumentFile.h"

#include "FileUtils.h"

#include <windows.h>

#include <string>

namespace {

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

} // namespace

DocumentFileResult ReplaceFileWithDocument(const wchar_t* path, const XMLParser& document,
                                           const std::function<bool(const unsigned char*, size_t)>& readsBack)
{
    if (!path || !*path)
        return DOCUMENT_FILE_WRITE_FAILED;
    wchar_t temporary[MAX_PATH];
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"vx", 0, temporary))
        return DOCUMENT_FILE_WRITE_FAILED;
    DocumentFileResult result = DOCUMENT_FILE_WRITE_FAILED;
    if (document.SaveFile(temporary)) {
        unsigned char* data = nullptr;
        const unsigned int size = ReadFileDataW(temporary, &data);
        const bool same = data && size > 0 && readsBack(data, size);
        ReleaseFileData(data);
        if (!same)
            result = DOCUMENT_FILE_DOES_NOT_READ_BACK;
        else if (MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return DOCUMENT_FILE_WRITTEN;
    }
    DeleteFileW(temporary);
    return result;
}
