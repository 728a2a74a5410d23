/*
 * Starts the server program with a pipe and reads the port number it writes there, one line of
 * text.
 */
#include "support/ViconServerProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "StandInNet.h"

namespace TessalyTest
{

ViconServerProcess::ViconServerProcess(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    StandInNet::UniqueFd reading(ends[0]), writing(ends[1]);
    std::string error;
    if (!Process.Start(VICON_STANDIN_SERVER_PATH, arguments, error, {writing.Get()}))
    {
        std::cerr << "vicon-standin-server could not start: " << error << "\n";
        return;
    }
    // The parent's copy must go, or the pipe would stay open after the child ends and the read
    // could not see its end.
    writing.Reset();
    // The port line comes at once; a program that ends first closes the pipe.
    std::string line;
    char byte = 0;
    const StandInNet::Wakeup never;
    while (StandInNet::WaitReadable(reading.Get(), never, std::chrono::seconds(10)) == StandInNet::WaitResult::Readable &&
           ::read(reading.Get(), &byte, 1) == 1 && byte != '\n')
        line.push_back(byte);
    // On a timeout or early end byte is no newline, so Port stays 0.
    if (byte == '\n')
        Port = static_cast<uint16_t>(std::stoi(line));
}

}
