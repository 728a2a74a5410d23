/*
 * Runs a TCP server whose one thread accepts, reads and closes, while other threads send, drop and
 * wait. Lock guards the client's state, and the thread notifies Changed after it alters that
 * state, which wakes the waiting calls. A newly accepted client replaces the one before it, but
 * the received bytes of all of them run on in one string.
 */
#include "LoopbackTcpServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace StandInNet
{

LoopbackTcpServer::LoopbackTcpServer(uint16_t port)
    : Listener(ListenTcp(port)), ListenPort(Listener.Valid() ? LocalPort(Listener.Get()) : 0)
{
    if (Listener.Valid())
        Server = std::thread([this] { Serve(); });
}

LoopbackTcpServer::~LoopbackTcpServer()
{
    Stop.Signal();
    if (Server.joinable())
        Server.join();
}

// One thread takes new clients, reads the current one and is the only one to close it, so it
// never reads a descriptor another thread closed.
void LoopbackTcpServer::Serve()
{
    char bytes[4096];
    for (;;)
    {
        int client = -1;
        {
            std::lock_guard lock(Lock);
            // A client that has closed stays readable and would make the loop spin, so it is left
            // out until a drop asks for its descriptor to be closed.
            if (!ClientClosed || Dropping)
                client = Client.Get();
        }
        pollfd fds[3] = {{Stop.Fd(), POLLIN, 0}, {Listener.Get(), POLLIN, 0}, {client, POLLIN, 0}};
        // The 50 ms limit lets the loop notice the drop of a client that was left out of the poll.
        if (::poll(fds, client >= 0 ? 3 : 2, 50) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN)
            return;
        if (fds[1].revents & POLLIN)
        {
            UniqueFd accepted(::accept4(Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (accepted.Valid())
            {
                std::lock_guard lock(Lock);
                // This closes the previous client's descriptor, so the loop starts over instead of
                // reading its old copy in client.
                Client = std::move(accepted);
                ClientClosed = false;
                Dropping = false;
                ++Accepted;
                Changed.notify_all();
            }
            continue;
        }
        if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
        {
            const ssize_t size = ::recv(client, bytes, sizeof bytes, 0);
            std::lock_guard lock(Lock);
            if (size > 0)
                Bytes.append(bytes, static_cast<size_t>(size));
            else if (Dropping)
            {
                Client.Reset();
                Dropping = false;
            }
            else
                ClientClosed = true;
            Changed.notify_all();
        }
    }
}

bool LoopbackTcpServer::WaitForClient(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(Lock);
    if (!Changed.wait_for(lock, timeout, [this] { return Accepted > Awaited; }))
        return false;
    // Clients that came in between count as seen: with Accepted 3 and Awaited 1, this call
    // succeeds and the next waits for a fourth.
    Awaited = Accepted;
    return true;
}

bool LoopbackTcpServer::Send(std::string_view bytes)
{
    // Held through the whole send, so the serving thread cannot close the descriptor meanwhile.
    std::lock_guard lock(Lock);
    return Client.Valid() && SendAll(Client.Get(), bytes.data(), bytes.size());
}

void LoopbackTcpServer::DropClient()
{
    std::unique_lock lock(Lock);
    if (!Client.Valid())
        return;
    ::shutdown(Client.Get(), SHUT_RDWR);
    // After the shutdown the serving thread's recv reaches the end of the stream; with Dropping
    // set, that thread then closes the descriptor and clears the flag.
    Dropping = true;
    Changed.wait(lock, [this] { return !Dropping; });
}

std::string LoopbackTcpServer::Received() const
{
    std::lock_guard lock(Lock);
    return Bytes;
}

std::string LoopbackTcpServer::WaitForClientClose(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(Lock);
    // A timeout also returns the bytes so far.
    Changed.wait_for(lock, timeout, [this] { return ClientClosed; });
    return Bytes;
}

}
