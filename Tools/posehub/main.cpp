// posehub: the tracker service on this machine. Listens on 127.0.0.1:5500 and streams simulated
// tracker poses, a scripted path or a file of poses, to the client that connects, framed as
// "%" JSON "&"; takes the client's Start and End commands.
//
//   posehub [-d 0|1] [--port 5500] [--trackers 1] [--poses file] [--rate 120]
//
// "-d 0" binds the service to the program that started it: it ends with that program, and
// when its one client sends End or goes away. Otherwise it serves one client after another.
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "PoseSource.h"
#include "ServiceSession.h"
#include "StandInNet.h"

namespace
{

struct Options
{
    bool Bound = false;
    uint16_t Port = 5500;
    size_t Trackers = 1;
    std::string PoseFile;
    double FrameRate = 120.0;
};

bool ParseNumber(const char* text, double lowest, double highest, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= lowest && value <= highest;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i];
        double number = 0.0;
        if (key == "-d" && ParseNumber(argv[i + 1], 0, 1, number))
            options.Bound = number == 0;
        else if (key == "--port" && ParseNumber(argv[i + 1], 0, 65535, number))
            options.Port = static_cast<uint16_t>(number);
        else if (key == "--trackers" && ParseNumber(argv[i + 1], 1, 64, number))
            options.Trackers = static_cast<size_t>(number);
        else if (key == "--poses")
            options.PoseFile = argv[i + 1];
        else if (key == "--rate" && ParseNumber(argv[i + 1], 1, 1000, number))
            options.FrameRate = number;
        else
            return false;
    }
    return argc % 2 == 1;
}

// Ends with the program that started it, also when that one is killed.
bool BindToParent()
{
    const pid_t parent = getppid();
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return false;
    return getppid() == parent && parent != 1;
}

}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: posehub [-d 0|1] [--port 5500] [--trackers 1] [--poses file] [--rate 120]\n");
        return 2;
    }
    if (options.Bound && !BindToParent())
        return 1;
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<PoseHub::PoseSource> poses;
    if (options.PoseFile.empty())
        poses = PoseHub::MakeScriptedPath(options.Trackers);
    else
    {
        std::string error;
        poses = PoseHub::LoadPoseFile(options.PoseFile, error);
        if (!poses)
        {
            std::fprintf(stderr, "posehub: %s\n", error.c_str());
            return 1;
        }
    }

    const StandInNet::UniqueFd listener = StandInNet::ListenTcp(options.Port);
    if (!listener.Valid())
    {
        std::fprintf(stderr, "posehub: cannot listen on 127.0.0.1:%u: %s\n", options.Port, std::strerror(errno));
        return 1;
    }
    std::printf("posehub: serving %zu tracker(s) on 127.0.0.1:%u\n", poses->TrackerCount(),
                StandInNet::LocalPort(listener.Get()));
    std::fflush(stdout);

    for (;;)
    {
        const StandInNet::UniqueFd client(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client.Valid())
            continue;
        const PoseHub::SessionEnd end = PoseHub::ServeClient(client.Get(), *poses, options.FrameRate);
        std::printf("posehub: client %s\n", end == PoseHub::SessionEnd::EndCommand ? "sent End" : "went away");
        std::fflush(stdout);
        if (options.Bound)
            return 0;
    }
}
