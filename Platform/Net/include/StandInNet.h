#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The few BSD-socket pieces the stand-in SDKs, their test servers and the tracker service
// share: an owned descriptor, a wake-up a blocked reader can wait on beside its socket, and
// IPv4 addresses from the "host:port" texts the settings hold.
namespace StandInNet
{

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : Fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : Fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    int Release();
    void Reset(int fd = -1);

private:
    int Fd = -1;
};

// An eventfd: Signal from any thread wakes every Wait on it until Clear.
class Wakeup
{
public:
    Wakeup();
    void Signal();
    void Clear();
    int Fd() const { return Event.Get(); }

private:
    UniqueFd Event;
};

enum class WaitResult
{
    Readable,
    Woken,
    TimedOut,
};

// Waits until fd can be read, the wake-up is signalled, or the timeout passes (none: forever).
WaitResult WaitReadable(int fd, const Wakeup& wake,
                        std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// An IPv4 address; false for a host that is not a dotted address.
bool MakeAddress(const std::string& host, uint16_t port, sockaddr_in& address);
// "host:port"; false without a port or with a bad one.
bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port);

// Close-on-exec sockets, bound to 127.0.0.1 at the port (0: any free one).
UniqueFd BindUdp(uint16_t port);
UniqueFd ListenTcp(uint16_t port);
// The port a bound socket got.
uint16_t LocalPort(int fd);

// Sends all bytes; false when the peer is gone.
bool SendAll(int fd, const void* data, size_t size);

}
