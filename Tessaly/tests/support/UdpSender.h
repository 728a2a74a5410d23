#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TessalyTest
{

// Sends one datagram to 127.0.0.1:port from a socket bound to fromAddress; true once sent.
bool SendDatagram(int32_t port, const std::vector<uint8_t>& bytes, const std::string& fromAddress = "127.0.0.1");

}
