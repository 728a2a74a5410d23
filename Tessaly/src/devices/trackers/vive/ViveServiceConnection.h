#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tessaly::Vive
{

// The core's TCP connection to the tracker service at 127.0.0.1:5500. The game thread opens,
// sends on and shuts it down; the receive thread reads from it in between.
class ViveServiceConnection
{
public:
    static constexpr uint16_t ServicePort = 5500;

    ViveServiceConnection() = default;
    ~ViveServiceConnection() { Close(); }
    ViveServiceConnection(const ViveServiceConnection&) = delete;
    ViveServiceConnection& operator=(const ViveServiceConnection&) = delete;

    // False, without a line, when no service listens.
    bool Connect();
    bool IsOpen() const { return Socket >= 0; }
    // False with the system's error code.
    bool Send(std::string_view text, int& error);
    // The bytes received, 0 once the service closed the connection, -1 with the error code.
    ssize_t Receive(char* buffer, size_t size, int& error);
    // Ends both directions, which wakes a pending Receive; the socket stays until Close.
    bool ShutdownBoth(int& error);
    void Close();

private:
    int Socket = -1;
};

}
