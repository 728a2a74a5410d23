#include "devices/webrtc/link/ControlChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace Tessaly::WebRTC
{

std::pair<ControlChannel, int> ControlChannel::CreatePair(std::string& error)
{
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    {
        error = std::strerror(errno);
        return {ControlChannel(), -1};
    }
    return {ControlChannel(ends[0]), ends[1]};
}

ControlChannel::ControlChannel(int fd) : Fd(fd)
{
}

ControlChannel::~ControlChannel()
{
    if (Fd >= 0)
        close(Fd);
}

ControlChannel::ControlChannel(ControlChannel&& other) noexcept : Fd(std::exchange(other.Fd, -1))
{
}

ControlChannel& ControlChannel::operator=(ControlChannel&& other) noexcept
{
    if (this != &other)
    {
        if (Fd >= 0)
            close(Fd);
        Fd = std::exchange(other.Fd, -1);
    }
    return *this;
}

bool ControlChannel::Send(const ControlMessage& message)
{
    if (Fd < 0)
        return false;
    const std::string bytes = EncodeControlMessage(message);
    if (bytes.size() > MaxDatagramBytes)
        return false;
    ssize_t sent = 0;
    do
        sent = send(Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<ControlMessage> ControlChannel::Receive(std::chrono::milliseconds timeout, bool& closed)
{
    closed = false;
    if (Fd < 0)
    {
        closed = true;
        return std::nullopt;
    }
    // One byte more than the longest datagram, so a longer one shows as truncated; left
    // uninitialised, as only the received bytes are read (a frame's announcement is a few bytes).
    constexpr size_t bufferBytes = MaxDatagramBytes + 1;
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(bufferBytes);
    iovec part{buffer.get(), bufferBytes};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    // A datagram already waiting is taken without a poll first.
    ssize_t received = recvmsg(Fd, &header, MSG_DONTWAIT);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    {
        pollfd waiting{Fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(timeout.count()));
        if (ready == 0 || (ready < 0 && errno == EINTR))
            return std::nullopt;
        if (ready < 0)
        {
            closed = true;
            return std::nullopt;
        }
        received = recvmsg(Fd, &header, MSG_DONTWAIT);
    }
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return std::nullopt;
    if (received <= 0)
    {
        closed = true;
        return std::nullopt;
    }
    if ((header.msg_flags & MSG_TRUNC) != 0 || static_cast<size_t>(received) > MaxDatagramBytes)
        return std::nullopt;
    return DecodeControlMessage(std::string_view(buffer.get(), static_cast<size_t>(received)));
}

void ControlChannel::ShutdownBoth()
{
    if (Fd >= 0)
        shutdown(Fd, SHUT_RDWR);
}

}
