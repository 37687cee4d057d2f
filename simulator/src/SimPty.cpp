/*
 * Creates the pseudo-terminal pair, publishes the slave's device name through the symbolic link,
 * and moves bytes over the non-blocking master. Both descriptors are stored only at the end of a
 * successful Open, so m_master alone tells whether the link is up, and Close resets the two
 * together. Data passes through the master, while the baud rate is read from the slave's terminal
 * settings.
 */
#include "SimPty.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

bool SimPty::Open()
{
    Close();
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return false;
    const char* name = nullptr;
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(name = ptsname(master))) {
        ::close(master);
        return false;
    }
    // ptsname returns static storage that a later call may overwrite, so the name is copied.
    std::string slaveName = name;
    int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    termios tio;
    if (tcgetattr(slave, &tio) == 0) {
        // Without raw mode the terminal would echo, translate line ends and act on control
        // characters, which damages binary frames.
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Replace the link in one step so a reader never sees it missing.
    std::string temp = m_linkPath + ".new";
    ::unlink(temp.c_str());
    if (::symlink(slaveName.c_str(), temp.c_str()) != 0 || ::rename(temp.c_str(), m_linkPath.c_str()) != 0) {
        ::unlink(temp.c_str());
        ::close(slave);
        ::close(master);
        return false;
    }
    m_master = master;
    m_slave = slave;
    return true;
}

void SimPty::Close()
{
    if (m_master < 0)
        return;
    ::unlink(m_linkPath.c_str());
    ::close(m_slave);
    ::close(m_master);
    m_master = m_slave = -1;
}

long SimPty::Read(uint8_t* buffer, size_t size)
{
    if (m_master < 0)
        return -1;
    ssize_t n = ::read(m_master, buffer, size);
    if (n >= 0)
        return static_cast<long>(n);
    // An empty line is no failure: the non-blocking master reports EAGAIN, which becomes 0.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

bool SimPty::Write(const uint8_t* data, size_t size, int waitMs, size_t* written)
{
    size_t dummy = 0;
    size_t& done = written ? *written : dummy;
    done = 0;
    while (size > 0) {
        if (m_master < 0)
            return false;
        ssize_t n = ::write(m_master, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The wait starts afresh after each partial write. With waitMs 0 only what fits now is
        // written.
        pollfd p = {m_master, POLLOUT, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return false;   // nobody reads: the bytes are lost, as on a real line
    }
    return true;
}

int SimPty::BaudRate() const
{
    termios tio;
    if (m_slave < 0 || tcgetattr(m_slave, &tio) != 0)
        return 115200;
    // The speed is a coded constant, not a number, hence the table; unlisted rates count as
    // 115200.
    switch (cfgetospeed(&tio)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    case B460800: return 460800;
    case B921600: return 921600;
    default: return 115200;
    }
}
