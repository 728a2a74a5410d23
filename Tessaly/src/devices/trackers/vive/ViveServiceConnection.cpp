/*
 * Holds one blocking TCP socket to the loopback address. Connect stores the descriptor only once
 * the connection stands, and Send and Receive then hide interrupted calls and partial writes,
 * handing errno back through their error argument. While another thread may still be reading,
 * ShutdownBoth has to come first and Close only after that thread is done.
 */
#include "devices/trackers/vive/ViveServiceConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/Log.h"

namespace Tessaly::Vive
{

bool ViveServiceConnection::Connect()
{
    // Without this a second Connect would leak the earlier descriptor.
    Close();
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0)
    {
        TESSALY_LOG_AS("CreateServerSocket", Level::Info, "socket failed with error:");
        TESSALY_LOG_AS("CreateServerSocket", Level::Info, std::to_string(errno));
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(ServicePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int result = 0;
    do
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        ::close(socket);
        return false;
    }
    // Small packets go out as they are written.
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Socket = socket;
    return true;
}

bool ViveServiceConnection::Send(std::string_view text, int& error)
{
    while (!text.empty())
    {
        // MSG_NOSIGNAL makes a vanished peer show up as EPIPE here; otherwise SIGPIPE would by
        // default end the whole process.
        const ssize_t sent = ::send(Socket, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
        {
            error = sent < 0 ? errno : EPIPE;
            return false;
        }
        // send may take only a part: of 100 bytes with 60 sent, the next round sends the last 40.
        text.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

ssize_t ViveServiceConnection::Receive(char* buffer, size_t size, int& error)
{
    ssize_t received = 0;
    do
        received = ::recv(Socket, buffer, size, 0);
    while (received < 0 && errno == EINTR);
    if (received < 0)
        error = errno;
    return received;
}

bool ViveServiceConnection::ShutdownBoth(int& error)
{
    if (::shutdown(Socket, SHUT_RDWR) == 0)
        return true;
    error = errno;
    return false;
}

void ViveServiceConnection::Close()
{
    if (Socket >= 0)
        ::close(Socket);
    Socket = -1;
}

}
