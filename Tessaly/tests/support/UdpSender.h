#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TessalyTest
{

// A UDP port on 127.0.0.1 that was free a moment ago.
int32_t FreeUdpPort();

// Sends one datagram to 127.0.0.1:port from a socket bound to fromAddress; true once sent.
bool SendDatagram(int32_t port, const std::vector<uint8_t>& bytes, const std::string& fromAddress = "127.0.0.1");

// Polls the condition every few milliseconds for up to five seconds.
template <typename Condition>
bool WaitUntil(Condition condition);

}

#include <chrono>
#include <thread>

template <typename Condition>
bool TessalyTest::WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
