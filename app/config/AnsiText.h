#pragma once
// Text that an XML document read from UTF-8 bytes holds as they were: bytes
// that are not UTF-8 are text in a code page (settings files of earlier
// versions stored paths in the ANSI code page).
#include <windows.h>

#include <pugixml.hpp>

// Whether text is valid UTF-8.
bool IsUtf8(const char* text);

// Every element name, attribute name and value and text below node that is
// not valid UTF-8 is converted from codePage into UTF-8; valid UTF-8 is left
// as it is.
void RecodeAnsiText(pugi::xml_node node, UINT codePage);
