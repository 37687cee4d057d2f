#pragma once
// Wide paths of the window-free code as narrow native paths.
#include <string>

// Plain ASCII only (the tests and fuzz targets use such paths); false otherwise.
bool NarrowAsciiPath(const wchar_t* path, std::string* out);
