#pragma once
// The skin folder of the firmware page for a UI language: "Skin\CHS" for
// every Chinese language, else "Skin\ENG". Window-free.
#include <windows.h>

LPCWSTR SkinFolderForLanguage(LANGID language);
