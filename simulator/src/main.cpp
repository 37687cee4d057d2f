// radar-sim: plays the radar module on a pseudo-terminal. See docs/protocol.md
// ("The simulated module") for its options and control commands.
#include "SimControlServer.h"
#include "SimModule.h"
#include "SimPty.h"
#include "SimRecord.h"
#include "SimWire.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// The handler only sets this flag, as little else is allowed in a signal handler. The main loop
// checks it each round, so the cleanup after the loop still runs.
volatile sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

double Now()
{
    // The monotonic clock does not jump when the system time is changed, so due times and
    // durations stay valid.
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

uint64_t NowUs()
{
    // The same clock as Now, kept in integers. The "clock" command returns it too, so a client can
    // compare its reply with the stamps in ABD frames.
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: radar-sim --link PATH --control-port PORT [--image PATH] [--pid-file PATH]\n"
                 "                 [--record PATH] [--watch-pid PID] [--lifetime SECONDS] [--pace]\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string link, imagePath, pidFile, recordPath;
    int controlPort = 0;
    long watchPid = 0;
    double lifetime = 0.0;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The one option without a value, so it is handled before the next argument is demanded.
        if (a == "--pace") {
            paced = true;
            continue;
        }
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) { Usage(); return 2; }
        if (a == "--link") link = v;
        else if (a == "--control-port") controlPort = std::atoi(v);
        else if (a == "--image") imagePath = v;
        else if (a == "--pid-file") pidFile = v;
        else if (a == "--record") recordPath = v;
        else if (a == "--watch-pid") watchPid = std::atol(v);
        else if (a == "--lifetime") lifetime = std::atof(v);
        else { Usage(); return 2; }
        ++i;
    }
    // atoi gives 0 for text that is no number, so such a port is rejected here as well.
    if (link.empty() || controlPort <= 0 || controlPort > 65535) {
        Usage();
        return 2;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGHUP, OnSignal);
    // Writing to a connection the other side has closed then fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    SimControlServer control;
    // The port is claimed before pty.Open replaces the link, so a start that fails here leaves an
    // existing link alone.
    if (!control.Listen(controlPort)) {
        std::fprintf(stderr, "radar-sim: cannot listen on 127.0.0.1:%d: %s\n", controlPort, std::strerror(errno));
        return 1;
    }
    SimPty pty(link);
    if (!pty.Open()) {
        std::fprintf(stderr, "radar-sim: cannot create the pseudo-terminal link %s: %s\n", link.c_str(), std::strerror(errno));
        return 1;
    }
    if (!pidFile.empty()) {
        if (FILE* f = std::fopen(pidFile.c_str(), "w")) {
            std::fprintf(f, "%ld\n", static_cast<long>(getpid()));
            std::fclose(f);
        }
    }
    std::fprintf(stderr, "radar-sim: link %s, control 127.0.0.1:%d\n", link.c_str(), controlPort);

    SimRecord record;
    if (!record.Open(recordPath)) {
        std::fprintf(stderr, "radar-sim: cannot create the record %s: %s\n", recordPath.c_str(), std::strerror(errno));
        return 1;
    }
    // The wire keeps references to pty and record, so both must outlive it.
    SimWire wire(pty, record);
    wire.SetPaced(paced);
    SimModule module;
    module.SetImagePath(imagePath);
    const double started = Now();
    double lastWatch = started;
    // Negative while no reopening is due, otherwise the time on the Now clock at which to open the
    // link again.
    double reopenAt = -1.0;
    bool quit = false;

    // Runs one control line and returns its reply. The clock and pacing commands are answered
    // here; other lines go to the module, and whatever its result asks of the process, the record
    // or the link is carried out afterwards.
    auto handle = [&](const std::string& line) -> std::string {
        if (line == "clock")
            return "OK " + std::to_string(NowUs());
        if (line == "config pace 1" || line == "config pace 0") {
            wire.SetPaced(line.back() == '1');
            return std::string("OK");
        }
        SimModule::ControlResult r = module.Control(line, Now());
        if (r.quit)
            quit = true;
        if (line == "reset") {
            record.Reset();
            if (!pty.IsOpen() && reopenAt >= 0.0)
                reopenAt = Now();   // a pulled link comes back at once
        }
        if (line == "state" && r.reply.compare(0, 2, "OK") == 0)
            r.reply += " reportbytes=" + std::to_string(record.ReportBytes()) +
                       " lostbytes=" + std::to_string(record.LostBytes());
        if (r.dropLinkMs >= 0) {
            // Bytes still queued count as lost. A dropLinkMs of 1500 brings the link back 1.5 s
            // from now, and 0 in the next round of the main loop.
            wire.Drop();
            pty.Close();
            reopenAt = Now() + r.dropLinkMs / 1000.0;
        }
        // Each frame is stamped just before it is sent. Unpaced, the first frame that does not fit
        // within its wait ends the burst.
        for (uint32_t i = 0; i < r.burstFrames && pty.IsOpen(); ++i) {
            std::vector<uint8_t> frame = module.StampedFrame(NowUs());
            if (!wire.Send(frame.data(), frame.size(), 1000, Now(), SIM_BYTES_REPORT_ABD))
                break;
        }
        return r.reply;
    };

    // Each round sends what is due at one reading of the time, then sleeps in poll until input
    // arrives or a few milliseconds pass.
    while (!g_stop && !quit) {
        const double now = Now();
        if (lifetime > 0.0 && now - started > lifetime)
            break;
        if (watchPid > 0 && now - lastWatch > 1.0) {
            lastWatch = now;
            // Signal 0 delivers nothing and only tests whether the process exists. A permission
            // error means that it does, so only ESRCH ends the loop.
            if (kill(static_cast<pid_t>(watchPid), 0) != 0 && errno == ESRCH)
                break;
        }
        if (!pty.IsOpen() && reopenAt >= 0.0 && now >= reopenAt) {
            reopenAt = -1.0;
            if (pty.Open())
                module.OnLinkRestored();
        }
        if (pty.IsOpen()) {
            // Timed output is sent with no wait, so a host that does not read cannot stall the
            // loop.
            std::vector<uint8_t> late = module.Poll(now);
            if (!late.empty())
                wire.Send(late.data(), late.size(), 0, now, SIM_BYTES_ANSWER);
            std::vector<uint8_t> frames = module.PollReports(now);
            // AbdMode must be asked after PollReports and before further input reaches the module,
            // or the record could label these frames with the wrong mode.
            if (!frames.empty())
                wire.Send(frames.data(), frames.size(), 0, now,
                          module.AbdMode() ? SIM_BYTES_REPORT_ABD : SIM_BYTES_REPORT_NORMAL);
            wire.Pump(now);
        }

        std::vector<pollfd> fds;
        // While the paced line has no time for another byte, the descriptor is left out; otherwise
        // waiting input would make poll return at once and the loop would spin.
        const bool reading = pty.IsOpen() && wire.WantsInput(now);
        if (reading)
            fds.push_back({pty.Fd(), POLLIN, 0});
        control.AddPollFds(&fds);
        int ready = ::poll(fds.data(), fds.size(), wire.IdleMs(now, 5));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        // When it is polled, the pseudo-terminal is the first entry, ahead of those the control
        // server adds.
        if (reading && fds[0].fd == pty.Fd() && (fds[0].revents & POLLIN)) {
            uint8_t buf[4096];
            long n = wire.Receive(buf, sizeof(buf), Now());
            if (n > 0) {
                std::vector<uint8_t> answer = module.OnReceive(buf, static_cast<size_t>(n), Now());
                if (!answer.empty())
                    wire.Send(answer.data(), answer.size(), 200, Now(), SIM_BYTES_ANSWER);
                // Asked after the answer has gone to the wire. Paced, whatever part of it is still
                // queued is lost in the drop.
                int dropMs = module.TakeLinkDrop();
                if (dropMs >= 0) {
                    wire.Drop();
                    pty.Close();
                    reopenAt = Now() + dropMs / 1000.0;
                }
            }
        }
        // The handler may close the link or set quit; the next round acts on either.
        control.Serve(fds, handle);
    }
    pty.Close();
    if (!pidFile.empty())
        ::unlink(pidFile.c_str());
    return 0;
}
