#pragma once
// The configuration document for the parameter page and file tests (files
// and folders come from the shared test support).
#include "ConfigText.h"
#include "TestSupport.h"

#include <string>

// "appConfig.xml" beside the test executable, as saved last.
std::string ReadConfigFile();
