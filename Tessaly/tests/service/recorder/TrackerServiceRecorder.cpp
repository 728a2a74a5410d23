// Plays the tracker service for a test: listens at its port, takes one client, and once the
// client has closed the connection writes everything it sent to "received" beside this
// program (as it was started, so beside the name the core started it by).
#include <filesystem>
#include <fstream>

#include "LoopbackTcpServer.h"

int main(int, char** argv)
{
    StandInNet::LoopbackTcpServer service(5500);
    if (!service.Listening() || !service.WaitForClient())
        return 1;
    const std::string received = service.WaitForClientClose();
    std::ofstream(std::filesystem::path(argv[0]).parent_path() / "received", std::ios::binary) << received;
    return 0;
}
