// vicon-standin-server: the motion-capture server as a program of its own. It streams one subject
// with one segment at a fixed pose, 100 frames a second, to a client on 127.0.0.1 and, with
// --multicast, on that group, until it is ended. Its TCP port is written as a line to descriptor
// 3 when that is open.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "ViconTestServer.h"

namespace
{

volatile std::sig_atomic_t Ending = 0;

bool ParsePose(const std::string& text, ViconWire::Pose& pose)
{
    std::istringstream values(text);
    for (double& value : pose)
    {
        if (!(values >> value))
            return false;
        values.ignore(1, ',');
    }
    return true;
}

}

int main(int argc, char** argv)
{
    std::string multicast, subject = "Camera";
    ViconWire::Pose pose{0, 0, 0, 0, 0, 0, 1};
    for (int index = 1; index + 1 < argc; index += 2)
    {
        const std::string option = argv[index], value = argv[index + 1];
        if (option == "--multicast")
            multicast = value;
        else if (option == "--subject")
            subject = value;
        else if (option != "--pose" || !ParsePose(value, pose))
        {
            std::fprintf(stderr, "usage: vicon-standin-server [--multicast group:port] [--subject name] [--pose tx,ty,tz,qx,qy,qz,qw]\n");
            return 2;
        }
    }
    std::signal(SIGTERM, [](int) { Ending = 1; });
    ViconTestServer server(multicast);
    if (!multicast.empty() && !server.Transmitting())
    {
        std::fprintf(stderr, "vicon-standin-server: cannot transmit on %s\n", multicast.c_str());
        return 1;
    }
    const std::string port = std::to_string(server.Port()) + "\n";
    if (::write(3, port.data(), port.size()) > 0)
        ::close(3);
    ViconWire::Segment segment;
    segment.Name = "Root";
    segment.Global = segment.Local = segment.Static = pose;
    const ViconWire::Frame frame{{subject, {segment}}};
    while (!Ending)
    {
        server.SendFrame(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
