// Windows Sockets start-up for the application.
#include <winsock2.h>

#include "WinApp.h"

#include <cstdlib>

BOOL AfxSocketInit(WSADATA* data)
{
    static bool started = false;
    WSADATA local;
    if (::WSAStartup(MAKEWORD(1, 1), data ? data : &local) != 0)
        return FALSE;
    if (!started) {
        started = true;
        std::atexit([] { ::WSACleanup(); });
    } else {
        ::WSACleanup();   // one start is kept for the process
    }
    return TRUE;
}
