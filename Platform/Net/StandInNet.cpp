/*
 * Wraps the descriptor, address and wait calls that the clients and servers share. UniqueFd closes
 * what it owns, so returning an empty one from BindLoopback or ListenTcp also closes the half-made
 * socket. A reader blocks in WaitReadable on its socket and a Wakeup together, which lets another
 * thread end the wait.
 */
#include "StandInNet.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace StandInNet
{

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

int UniqueFd::Release()
{
    const int fd = Fd;
    Fd = -1;
    return fd;
}

// fd must not be the descriptor already held, which would be closed and then kept.
void UniqueFd::Reset(int fd)
{
    if (Fd >= 0)
        ::close(Fd);
    Fd = fd;
}

// Non-blocking, so that Clear returns at once when nothing was signalled.
Wakeup::Wakeup() : Event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void Wakeup::Signal()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(Event.Get(), &one, sizeof one);
}

// One read takes the counter to zero, however many signals it holds.
void Wakeup::Clear()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(Event.Get(), &count, sizeof count);
}

WaitResult WaitReadable(int fd, const Wakeup& wake, std::optional<std::chrono::milliseconds> timeout)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake.Fd(), POLLIN, 0}};
    const int wait = timeout ? static_cast<int>(timeout->count()) : -1;
    int ready = 0;
    // An interrupted poll starts over with the full timeout.
    do
        ready = ::poll(fds, 2, wait);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return WaitResult::TimedOut;
    // The wake-up wins over data that is also there, so a steady stream cannot hold up a stop; a
    // failed poll counts as woken, which ends the callers' receive loops too.
    if (ready < 0 || (fds[1].revents & POLLIN))
        return WaitResult::Woken;
    // Also reached on an error or hang-up of fd, which the caller's read then reports.
    return WaitResult::Readable;
}

bool MakeAddress(const std::string& host, uint16_t port, sockaddr_in& address)
{
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    return ::inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1;
}

bool ParseHostPort(const std::string& text, std::string& host, uint16_t& port)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + colon + 1, &end, 10);
    // "host:8080" passes; "host:80x", "host:0" and "host:65536" are refused, with host and port
    // left as they were.
    if (*end != '\0' || value == 0 || value > 65535)
        return false;
    host = text.substr(0, colon);
    port = static_cast<uint16_t>(value);
    return true;
}

namespace
{

UniqueFd BindLoopback(int type, uint16_t port)
{
    UniqueFd socket(::socket(AF_INET, type | SOCK_CLOEXEC, 0));
    if (!socket.Valid())
        return {};
    const int on = 1;
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    MakeAddress("127.0.0.1", port, address);
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

}

UniqueFd BindUdp(uint16_t port)
{
    return BindLoopback(SOCK_DGRAM, port);
}

UniqueFd ListenTcp(uint16_t port)
{
    UniqueFd socket = BindLoopback(SOCK_STREAM, port);
    if (socket.Valid() && ::listen(socket.Get(), 4) != 0)
        return {};
    return socket;
}

uint16_t LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

bool SendAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        // send may take just a part of the bytes, hence the loop. MSG_NOSIGNAL makes a gone peer
        // an error instead of a SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

}
