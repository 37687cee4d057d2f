/*
 * Hands tests the saved configuration's text, or "<missing>" without a path.
 */
#include "TestFiles.h"

#include "AppConfig.h"

#include <windows.h>

std::string ReadConfigFile()
{
    wchar_t path[MAX_PATH];
    return GetAppConfigPath(path) ? ReadWholeFile(path) : "<missing>";
}
