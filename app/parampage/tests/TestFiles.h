#pragma once
// Files for the tests: a scratch folder of their own and whole-file I/O.
#include <string>

// A fresh, empty folder under the system's temporary folder for this test run.
std::wstring ScratchFolder();
std::wstring ScratchPath(const wchar_t* name);

bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// The file's bytes; "<missing>" when it cannot be read.
std::string ReadWholeFile(const std::wstring& path);

// Replaces theAppConfig with text (as if read from "appConfig.xml").
void LoadConfigText(const char* text);
// "appConfig.xml" beside the test executable, as saved last.
std::string ReadConfigFile();
// The program folder (beside the test executable).
std::wstring ProgramFolder();
