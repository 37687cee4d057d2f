#pragma once
// The settings document of the page tests, set from a text.
#include <string>

// Replaces theAppConfig with text, as if read from "appConfig.xml" (the file
// is neither read nor written).
void LoadConfigText(const std::string& text);
