/*
 * Holds the folder that skin files are looked up in, at first the folder of the running
 * executable, and joins paths below it for the one shared instance.
 */
#include "UIResourceManager.h"

namespace DuiLib {

namespace {
CResourceManager* g_resources = nullptr;
}

CResourceManager::CResourceManager()
{
    wchar_t path[MAX_PATH] = {0};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut off; an empty path is used rather than a wrong
    // one.
    if (length == 0 || length >= MAX_PATH)
        path[0] = 0;
    // Cuts off the file name: "C:\App\run.exe" becomes "C:\App", without a trailing backslash.
    if (wchar_t* slash = wcsrchr(path, L'\\'))
        *slash = 0;
    m_sResourcePath = path;
}

CResourceManager* CResourceManager::GetInstance()
{
    if (!g_resources)
        g_resources = new CResourceManager;
    return g_resources;
}

void CResourceManager::Release()
{
    if (g_resources == this)
        g_resources = nullptr;
    delete this;
}

CDuiString CResourceManager::GetResourcePath() const
{
    return m_sResourcePath;
}

void CResourceManager::SetResourcePath(LPCWSTR path)
{
    m_sResourcePath = path;
}

CDuiString CResourceManager::GetSkinFilePath(LPCWSTR folder, LPCWSTR file) const
{
    std::wstring path = m_sResourcePath.Str();
    for (LPCWSTR part : {folder, file}) {
        // Empty parts are skipped, so they add no stray backslash. "C:\skins" with an empty folder
        // and "a.xml" gives "C:\skins\a.xml".
        if (!part || !*part)
            continue;
        if (!path.empty() && path.back() != L'\\')
            path += L'\\';
        path += part;
    }
    return CDuiString(path);
}

}  // namespace DuiLib
