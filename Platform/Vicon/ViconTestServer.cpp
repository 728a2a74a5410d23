/*
 * Sends each frame through Server and, when the address given parses as a multicast group, also as
 * one datagram to that group over loopback.
 */
#include "ViconTestServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include "ViconMulticast.h"

ViconTestServer::ViconTestServer(const std::string& multicastAddress)
{
    in_addr loopback{htonl(INADDR_LOOPBACK)};
    if (ViconMulticast::ParseGroup(multicastAddress, Group))
        Transmitter = ViconMulticast::OpenTransmitter(loopback);
}

bool ViconTestServer::SendFrame(const ViconWire::Frame& frame)
{
    const std::string encoded = ViconWire::EncodeFrame(frame);
    bool sent = Server.Send(encoded);
    // The sendto stands left of the ||, so it runs even when Server already took the frame.
    if (Transmitter.Valid())
        sent = ::sendto(Transmitter.Get(), encoded.data(), encoded.size(), 0, reinterpret_cast<const sockaddr*>(&Group),
                        sizeof Group) == static_cast<ssize_t>(encoded.size()) ||
               sent;
    return sent;
}
