#pragma once
// Small helpers of the user roads: texts as the tool shows them, files in a
// folder, where windows are.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

std::wstring RoadWiden(const std::string& utf8);
std::string RoadNarrow(const std::wstring& text);   // UTF-8

// A threshold of this raw value in dB as the settings file keeps it ("%.2f").
std::string FileDb(unsigned long raw);
// A string table format with one number, filled in.
std::wstring RoadFormat(const std::wstring& format, double value);
// A format's text up to its first conversion, without line ends.
std::wstring RoadPrefix(const std::wstring& format);

// A firmware image of size bytes, every byte its own pattern.
std::string RoadFirmwareImage(size_t size);

// The names of the files in folder that match pattern (as FindFirstFile takes it).
std::vector<std::wstring> FilesIn(const std::wstring& folder, const wchar_t* pattern);

// "class id "text" (l,t)-(r,b)" of a window, for failure messages.
std::string RoadDescribe(HWND hwnd);
std::string RoadRect(const RECT& r);
// Every shown descendant's rectangle in its parent's client coordinates.
std::map<HWND, RECT> RoadPlaces(HWND top);
std::vector<HWND> ShownDescendants(HWND parent);
std::wstring ClassOf(HWND hwnd);
// A cell of a list view of another process, read through memory of that
// process; "<unread>" when it cannot be read.
std::wstring RemoteListText(HANDLE process, HWND list, int row, int column);
// The text attribute of the element name="name" in a layout file's text.
std::wstring LayoutText(const std::string& layout, const std::string& name);
