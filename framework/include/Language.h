// The UI language the application chose, and resource lookup in it.
//
// The system's preferred-UI-language setting cannot be relied on (it may be
// ignored), so the framework keeps the application's choice itself. It is one
// value for the whole process: every thread loads its dialogs and strings in
// it, and any code may read it (a skin folder, for instance).
//
// Lookup order for a resource in language L: L itself; then any language
// with L's primary language (zh-TW finds zh-CN); then English (US); then
// whatever language the module has.
#pragma once
#include "FrameworkBase.h"

// Chooses the UI language (a LANGID such as 1033 or 2052); 0 clears the choice.
void AfxSetUILanguage(LANGID language);
// Chooses it by locale name ("en-US", "zh-cn", "zh-tw", "de-DE"; case as
// given). FALSE, and the choice unchanged, for a name the system does not know.
BOOL AfxSetUILanguageByName(LPCWSTR localeName);
// The chosen language; without a choice, the user's default UI language.
LANGID AfxGetUILanguage();

// The module whose resources the framework loads: the executable unless set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();

// FindResourceExW in the lookup order above, on the resource module.
HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type);
// The language of a resource found by AfxFindResource (0 when there is none).
LANGID AfxFindResourceLanguage(LPCWSTR name, LPCWSTR type);
// String `id` of the string table: the chosen language, else English; empty
// when neither has it. FALSE when the text was not found.
BOOL AfxLoadString(UINT id, class CString& text);
