#pragma once
// The process's one configuration document, "appConfig.xml" in the program
// folder, with root element "AppConfig".
#include <windows.h>
#include "XMLParser.h"

extern XMLParser theAppConfig;

// Full path of "appConfig.xml" beside the executable (MAX_PATH characters).
bool GetAppConfigPath(wchar_t* path);
// Loads the file into theAppConfig and makes sure it has an "AppConfig"
// root, appending one and saving at once when it has none. Text that is not
// UTF-8 (written in the ANSI code page, as earlier versions stored paths) is
// taken as the ANSI code page's.
void LoadAppConfig();
// Writes the whole of theAppConfig into a new file beside "appConfig.xml"
// and puts it in place once it reads back as the document. A save that fails
// is logged (level 2) and leaves the old file as it was; false then.
bool SaveAppConfig();
// The "AppConfig" element (an empty handle when the document has none).
XMLNode GetAppConfigNode();

// The locale name that a "Language" value selects: "ENG" gives "en-US",
// "CHS" "zh-cn", "CHT" "zh-tw" (any letter case); another value is converted
// from the ANSI code page and passed on as it is. Returns false, leaving the
// system's choice, for an empty value or one that does not convert into at
// most 30 characters (the name list needs room for its two terminators).
bool MapLanguageSetting(const char* value, wchar_t name[32]);
