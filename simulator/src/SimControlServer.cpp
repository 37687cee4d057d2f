/*
 * Runs a line-based TCP server on the loopback address inside a poll loop that the caller drives.
 * Listen must succeed first; then AddPollFds adds the listener and clients to the caller's set,
 * and Serve takes the polled set back to accept, read and answer. Bytes that do not yet make a
 * line wait in the client's pending text for a later round.
 */
#include "SimControlServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const size_t kMaxClients = 16;
const size_t kMaxLine = 4096;
}

SimControlServer::~SimControlServer()
{
    for (const Client& c : m_clients)
        ::close(c.fd);
    if (m_listen >= 0)
        ::close(m_listen);
}

bool SimControlServer::Listen(int port)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return false;
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure m_listen goes back to -1, so the destructor does not close the descriptor a
    // second time.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_listen, 8) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    return true;
}

void SimControlServer::AddPollFds(std::vector<pollfd>* fds) const
{
    fds->push_back({m_listen, POLLIN, 0});
    for (const Client& c : m_clients)
        fds->push_back({c.fd, POLLIN, 0});
}

static void SendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE.
        ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void SimControlServer::Serve(const std::vector<pollfd>& fds,
                             const std::function<std::string(const std::string&)>& handler)
{
    for (const pollfd& p : fds) {
        if (!p.revents)
            continue;
        if (p.fd == m_listen) {
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0 && m_clients.size() < kMaxClients) {
                int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, 1 /* TCP_NODELAY */, &one, sizeof(one));
                m_clients.push_back({fd, std::string()});
            } else if (fd >= 0) {
                ::close(fd);
            }
            continue;
        }
        // Clients are looked up by descriptor, since an erase shifts the indexes.
        for (size_t i = 0; i < m_clients.size(); ++i) {
            Client& c = m_clients[i];
            if (c.fd != p.fd)
                continue;
            char buf[1024];
            ssize_t n = ::recv(c.fd, buf, sizeof(buf), 0);
            bool drop = n <= 0;
            if (n > 0)
                c.pending.append(buf, static_cast<size_t>(n));
            size_t eol;
            // One read can finish several lines; they are answered in order, and an unfinished
            // tail stays pending.
            while (!drop && (eol = c.pending.find('\n')) != std::string::npos) {
                std::string line = c.pending.substr(0, eol);
                c.pending.erase(0, eol + 1);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                SendAll(c.fd, handler(line) + "\n");
            }
            // Checked after whole lines are taken out, so only an unfinished line counts.
            if (c.pending.size() > kMaxLine)
                drop = true;
            if (drop) {
                ::close(c.fd);
                m_clients.erase(m_clients.begin() + static_cast<long>(i));
            }
            // c may refer to an erased element by now, so the search must end here.
            break;
        }
    }
}
