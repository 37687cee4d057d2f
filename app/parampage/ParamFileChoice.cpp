/*
 * Proposes which parameter file to open and remembers the one chosen. The settings keep just a
 * file name, which is joined to the program's folder when a path is proposed. Names are converted
 * between the thread's ANSI code page and UTF-16 in both directions.
 */
#include "ParamFileChoice.h"

#include "AppConfig.h"
#include "FileUtils.h"

#include <windows.h>

#include <vector>

namespace {

const char kRadarConfigFile[] = "RadarConfigFile";
const wchar_t kDefaultName[] = L"RadarParamConfig.xml";

std::wstring AnsiToWide(const char* text)
{
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    // The length includes the terminator, so 1 means an empty text and 0 a failed conversion.
    if (length <= 1)
        return std::wstring();
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.data(), length);
    return std::wstring(wide.data());
}

} // namespace

std::wstring ProposedParamFilePath()
{
    const char* remembered = GetAppConfigNode().GetAttributeValue(kRadarConfigFile);
    const std::wstring name = remembered ? AnsiToWide(remembered) : std::wstring(kDefaultName);

    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    if (!GetProgramPathW(GetCurrentProcessId(), folder))
        return std::wstring();
    // If the remembered name cannot be joined to the folder, the default name is tried before
    // giving up with an empty path.
    if (CombinePathNameW(path, folder, name.c_str()) || CombinePathNameW(path, folder, kDefaultName))
        return path;
    return std::wstring();
}

void RememberParamFile(const wchar_t* path)
{
    XMLNode appConfig = GetAppConfigNode();
    wchar_t name[MAX_PATH];
    if (!appConfig.IsEmpty() && GetFileShortNameW(name, path)) {
        const int length = WideCharToMultiByte(CP_THREAD_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
        if (length > 0) {
            std::vector<char> narrow(static_cast<size_t>(length));
            // The attribute is replaced after both conversion calls succeed; otherwise the earlier
            // name stays.
            if (WideCharToMultiByte(CP_THREAD_ACP, 0, name, -1, narrow.data(), length, nullptr, nullptr) > 0)
                appConfig.SetAttributeString(kRadarConfigFile, narrow.data());
        }
    }
    // Runs even when no name was stored, so other pending settings are saved too.
    SaveAppConfig();
}
