#pragma once
// The simulator's control channel: text lines over TCP on 127.0.0.1, one
// reply line per command line.
#include <functional>
#include <string>
#include <vector>

struct pollfd;

class SimControlServer {
public:
    ~SimControlServer();
    bool Listen(int port);
    // Adds the listening socket and the clients to a poll set.
    void AddPollFds(std::vector<pollfd>* fds) const;
    // Serves whatever the poll found ready; handler turns a line into a reply.
    void Serve(const std::vector<pollfd>& fds, const std::function<std::string(const std::string&)>& handler);

private:
    struct Client {
        int fd;
        std::string pending;
    };
    int m_listen = -1;
    std::vector<Client> m_clients;
};
