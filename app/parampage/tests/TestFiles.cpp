#include "TestFiles.h"

#include "AppConfig.h"

#include <windows.h>

#include <cstring>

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
