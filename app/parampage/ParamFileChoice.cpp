#include "ParamFileChoice.h"

#include "AppConfig.h"
#include "FileUtils.h"

#include <windows.h>

#include <vector>

namespace {

const char kRadarConfigFile[] = "RadarConfigFile";
const wchar_t kDefaultName[] = L"RadarParamConfig.xml";

// The name as the thread's code page keeps it (a character it has no place
// for becomes its default character).
std::wstring ThroughCodePage(const wchar_t* name)
{
    const int length = WideCharToMultiByte(CP_THREAD_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::wstring();
    std::vector<char> narrow(static_cast<size_t>(length));
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, name, -1, narrow.data(), length, nullptr, nullptr) <= 0)
        return std::wstring();
    const int wideLength = MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.data(), -1, nullptr, 0);
    if (wideLength <= 0)
        return std::wstring();
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength));
    MultiByteToWideChar(CP_THREAD_ACP, 0, narrow.data(), -1, wide.data(), wideLength);
    return std::wstring(wide.data());
}

} // namespace

std::wstring ProposedParamFilePath()
{
    std::wstring name;
    if (!GetAppConfigNode().GetAttributeText(kRadarConfigFile, &name))
        name = kDefaultName;

    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    if (!GetProgramPathW(GetCurrentProcessId(), folder))
        return std::wstring();
    if (CombinePathNameW(path, folder, name.c_str()) || CombinePathNameW(path, folder, kDefaultName))
        return path;
    return std::wstring();
}

void RememberParamFile(const wchar_t* path)
{
    XMLNode appConfig = GetAppConfigNode();
    wchar_t name[MAX_PATH];
    if (!appConfig.IsEmpty() && GetFileShortNameW(name, path)) {
        const std::wstring kept = ThroughCodePage(name);
        if (!kept.empty() || !*name)
            appConfig.SetAttributeText(kRadarConfigFile, kept.c_str());
    }
    SaveAppConfig();
}
