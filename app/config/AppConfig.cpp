#include "AppConfig.h"

#include "AnsiText.h"
#include "DbgOutput.h"
#include "DocumentFile.h"
#include "FileUtils.h"

#include <string.h>
#include <wchar.h>

// Built before, and destroyed after, every other global of the program.
XMLParser theAppConfig __attribute__((init_priority(1000)));

bool GetAppConfigPath(wchar_t* path)
{
    wchar_t folder[MAX_PATH];
    return GetProgramPathW(GetCurrentProcessId(), folder) &&
           CombinePathNameW(path, folder, L"appConfig.xml");
}

void LoadAppConfig()
{
    wchar_t path[MAX_PATH];
    if (GetAppConfigPath(path) && theAppConfig.LoadFile(path))
        RecodeAnsiText(theAppConfig.GetDocument(), CP_ACP);
    if (GetAppConfigNode().IsEmpty()) {
        theAppConfig.GetRoot().GetOrAppendChild("AppConfig");
        SaveAppConfig();
    }
}

bool SaveAppConfig()
{
    wchar_t path[MAX_PATH];
    if (!GetAppConfigPath(path))
        return false;
    const DocumentFileResult result =
        ReplaceFileWithDocument(path, theAppConfig, [](const unsigned char* data, size_t size) {
            XMLParser written;
            return written.LoadBuffer(data, size) && SameElementTree(theAppConfig.GetDocument(), written.GetDocument());
        });
    if (result == DOCUMENT_FILE_DOES_NOT_READ_BACK)
        DbgOutputA(2, "Failed to save appConfig.xml: what was written does not read back; the file is left as it was\r\n");
    else if (result == DOCUMENT_FILE_WRITE_FAILED)
        DbgOutputA(2, "Failed to save appConfig.xml (error %lu); the file is left as it was\r\n", GetLastError());
    return result == DOCUMENT_FILE_WRITTEN;
}

XMLNode GetAppConfigNode()
{
    return theAppConfig.GetRoot().FindChild("AppConfig");
}

bool MapLanguageSetting(const char* value, wchar_t name[32])
{
    // Clearing the whole buffer first gives a short name its second terminator: "en-US" is
    // followed by 27 zeros.
    wmemset(name, 0, 32);
    if (!value || !*value)
        return false;
    static const struct { const char* setting; const wchar_t* locale; } known[] = {
        {"ENG", L"en-US"}, {"CHS", L"zh-cn"}, {"CHT", L"zh-tw"},
    };
    for (const auto& k : known) {
        if (_stricmp(value, k.setting) == 0) {
            wcscpy(name, k.locale);
            return true;
        }
    }
    wchar_t converted[32] = {};
    // The flag makes invalid bytes return 0, and so does text too long for 31 characters, so the
    // test below catches both.
    int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, value, -1, converted, 31);
    // length counts the terminator: at most 30 characters leave the list's
    // second terminator room in the 32-character buffer.
    if (length < 2 || length > 31)
        return false;
    wmemcpy(name, converted, 32);
    return name[0] != 0;
}
