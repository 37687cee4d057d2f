#pragma once
// Test-side client of the simulator's control channel (TCP on 127.0.0.1).
// Used by integration tests that run under Wine against scripts/sim-start.sh.
#include <string>

class CSimControlClient {
public:
    CSimControlClient();
    ~CSimControlClient();
    CSimControlClient(const CSimControlClient&) = delete;
    CSimControlClient& operator=(const CSimControlClient&) = delete;

    // Settings the test fixture passes through the environment:
    // VORN_SIM_COM (default 7), VORN_SIM_CONTROL_PORT (default 47100 + COM),
    // VORN_SIM_STATE_DIR (Unix path, empty when unset).
    static int ComPortFromEnvironment();
    static int ControlPortFromEnvironment();
    static std::string StateDirFromEnvironment();
    // A Unix path as Wine's Z: drive sees it.
    static std::string ToWindowsPath(const std::string& unixPath);

    bool Connect(int controlPort = ControlPortFromEnvironment());
    // One command line; returns the reply line, empty when the channel failed.
    std::string Command(const std::string& line);
    // The command's reply starts with "OK".
    bool Ok(const std::string& line) { return Command(line).compare(0, 2, "OK") == 0; }
    // The value of "key=value" in a reply ("" when absent).
    static std::string Field(const std::string& reply, const std::string& key);

private:
    unsigned long long m_socket;
    bool m_bStarted;
    std::string m_pending;
};
