#include "TestFiles.h"

#include "AppConfig.h"
#include "FileUtils.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

std::wstring ScratchFolder()
{
    static std::wstring folder;
    if (folder.empty()) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"parampage_tests_" + std::to_wstring(GetCurrentProcessId());
        RemoveTree(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return folder;
}

std::wstring ScratchPath(const wchar_t* name)
{
    return ScratchFolder() + L"\\" + name;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

std::string ReadWholeFile(const std::wstring& path)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

void LoadConfigText(const char* text)
{
    theAppConfig.GetDocument().reset();
    theAppConfig.LoadBuffer(text, strlen(text));
}

std::string ReadConfigFile()
{
    wchar_t path[MAX_PATH];
    return GetAppConfigPath(path) ? ReadWholeFile(path) : "<missing>";
}

std::wstring ProgramFolder()
{
    wchar_t folder[MAX_PATH];
    return GetProgramPathW(GetCurrentProcessId(), folder) ? folder : L"";
}
