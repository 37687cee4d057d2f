#pragma once
// The configuration document for the page tests (files and folders come from
// the shared test support).
#include "TestSupport.h"

#include <string>

// Replaces theAppConfig with text (as if read from "appConfig.xml").
void LoadConfigText(const char* text);
// "appConfig.xml" beside the test executable, as saved last.
std::string ReadConfigFile();
