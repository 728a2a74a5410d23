#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/trackers/ChildProcess.h"

namespace TessalyTest
{

// The stand-in motion-capture server as a program of its own (Platform/Vicon/server), ended with
// this object.
class ViconServerProcess
{
public:
    explicit ViconServerProcess(const std::vector<std::string>& arguments);
    // It streams until it is ended: no grace to wait out.
    ~ViconServerProcess() { Process.End(std::chrono::milliseconds(0)); }
    ViconServerProcess(const ViconServerProcess&) = delete;
    ViconServerProcess& operator=(const ViconServerProcess&) = delete;

    // False when the program did not start or gave no port.
    bool Started() const { return Port != 0; }
    // "127.0.0.1:<port>" of its TCP end.
    std::string HostName() const { return "127.0.0.1:" + std::to_string(Port); }

private:
    Tessaly::ChildProcess Process;
    uint16_t Port = 0;
};

}
