// Process entry. The configuration document is built before the
// application object and destroyed after it.
#include "ToolApp.h"

CVORN_Parm707KT05_RB37ToolApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
{
    return AfxWinMain(instance, previous, commandLine, show);
}
