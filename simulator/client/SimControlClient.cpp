/*
 * Talks to a simulator over a loopback TCP connection, one text line out and one line back per
 * command. Settings come from environment variables with defaults; Connect must succeed before
 * Command can return anything, and Field then picks single values out of a reply. Bytes received
 * beyond one reply stay in m_pending for the next command.
 */
#include "SimControlClient.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <stdlib.h>

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* v = getenv(name);
    // An unset or empty variable gives the fallback, but text that is not a number gives 0 through
    // atoi.
    return v && *v ? atoi(v) : fallback;
}

} // namespace

CSimControlClient::CSimControlClient() : m_socket(INVALID_SOCKET), m_bStarted(false) {}

CSimControlClient::~CSimControlClient()
{
    if (m_socket != INVALID_SOCKET)
        closesocket(static_cast<SOCKET>(m_socket));
    if (m_bStarted)
        WSACleanup();
}

int CSimControlClient::ComPortFromEnvironment()
{
    return EnvInt("VORN_SIM_COM", 7);
}

int CSimControlClient::ControlPortFromEnvironment()
{
    // The default follows the COM number: with neither variable set it is 47100 + 7 = 47107.
    return EnvInt("VORN_SIM_CONTROL_PORT", 47100 + ComPortFromEnvironment());
}

std::string CSimControlClient::StateDirFromEnvironment()
{
    const char* v = getenv("VORN_SIM_STATE_DIR");
    return v ? v : "";
}

std::string CSimControlClient::ToWindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool CSimControlClient::Connect(int controlPort)
{
    if (!m_bStarted) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return false;
        m_bStarted = true;
    }
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(controlPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        closesocket(s);
        return false;
    }
    // Limits each recv to 10 seconds, not the whole reply; when it expires, Command returns an
    // empty string.
    DWORD timeout = 10000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    BOOL one = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof(one));
    m_socket = s;
    return true;
}

std::string CSimControlClient::Command(const std::string& line)
{
    if (m_socket == INVALID_SOCKET)
        return std::string();
    SOCKET s = static_cast<SOCKET>(m_socket);
    std::string out = line + "\n";
    if (send(s, out.data(), static_cast<int>(out.size()), 0) != static_cast<int>(out.size()))
        return std::string();
    for (;;) {
        // Searched before receiving, since an earlier recv may already have brought this line. A
        // reply split over several reads is collected until its newline arrives.
        size_t eol = m_pending.find('\n');
        if (eol != std::string::npos) {
            std::string reply = m_pending.substr(0, eol);
            m_pending.erase(0, eol + 1);
            return reply;
        }
        char buf[4096];
        int n = recv(s, buf, sizeof(buf), 0);
        if (n <= 0)
            return std::string();
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

std::string CSimControlClient::Field(const std::string& reply, const std::string& key)
{
    // The leading space stops "id" from matching inside "grid=5"; it also means a key at the very
    // start of the reply is not found. In "ok id=3 n=4", "id" gives "3".
    std::string needle = " " + key + "=";
    size_t at = reply.find(needle);
    if (at == std::string::npos)
        return std::string();
    at += needle.size();
    size_t end = reply.find(' ', at);
    return reply.substr(at, end == std::string::npos ? std::string::npos : end - at);
}
