// Placeholder entry until the application's windows land.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    MessageBoxW(nullptr, L"ZEV-QX6850_TOOL", L"ZEV-QX6850_TOOL", MB_OK);
    return 0;
}
