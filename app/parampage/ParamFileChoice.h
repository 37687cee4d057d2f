#pragma once
// Which parameter file the file dialogs propose: the name last loaded or
// saved ("RadarConfigFile" of "AppConfig", thread ANSI code page), else
// "RadarParamConfig.xml", always in the program folder.
#include <string>

// The proposed path; empty when the program folder is unknown. A remembered
// name too long for a path gives the default name instead.
std::wstring ProposedParamFilePath();

// Stores the name part of path as "RadarConfigFile" (not when "AppConfig" is
// missing or the name does not convert), then saves the configuration file.
void RememberParamFile(const wchar_t* path);
