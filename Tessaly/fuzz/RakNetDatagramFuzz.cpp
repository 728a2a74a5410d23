// Datagrams from the network through the RakNet datagram parser and one connection's
// reliability layer. The input is a run of datagrams, each led by its length byte. A datagram
// that parses must write back to the same frames.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "devices/companion/raknet/RakNetConnection.h"

namespace
{

using namespace Tessaly::RakNet;

void CheckRoundTrip(std::span<const uint8_t> bytes)
{
    const std::optional<Datagram> datagram = ParseDatagram(bytes);
    if (!datagram || datagram->Type != Datagram::Kind::Data)
        return;
    std::vector<uint8_t> written;
    WriteDataHeader(written, datagram->Number);
    for (const Frame& frame : datagram->Frames)
        WriteFrame(written, frame.Header, frame.Payload);
    const std::optional<Datagram> again = ParseDatagram(written);
    if (!again || again->Frames.size() != datagram->Frames.size())
        __builtin_trap();
    for (size_t i = 0; i < again->Frames.size(); ++i)
        if (again->Frames[i].Payload.size() != datagram->Frames[i].Payload.size() ||
            again->Frames[i].Header.Reliability != datagram->Frames[i].Header.Reliability)
            __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto now = RakNetConnection::Clock::time_point();
    RakNetConnection connection(1492, now);
    std::vector<std::vector<uint8_t>> delivered;
    const std::span<const uint8_t> input(data, size);
    for (size_t at = 0; at < input.size();)
    {
        const size_t length = std::min<size_t>(input[at], input.size() - at - 1);
        const std::span<const uint8_t> datagram = input.subspan(at + 1, length);
        at += length + 1;
        CheckRoundTrip(datagram);
        connection.Receive(datagram, now += std::chrono::milliseconds(3), delivered);
        connection.Flush(now, [](std::span<const uint8_t>) {});
    }
    for (const std::vector<uint8_t>& message : delivered)
        if (message.empty())
            __builtin_trap();
    return 0;
}
