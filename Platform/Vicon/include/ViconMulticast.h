#pragma once

#include <netinet/in.h>

#include <string>

#include "StandInNet.h"

// The multicast leg of the stand-in: the server transmits each frame as one datagram on a group,
// and a client that joined the group on a local interface receives them.
namespace ViconMulticast
{

// "group:port" with a multicast group; false otherwise.
bool ParseGroup(const std::string& text, sockaddr_in& group);
// The host part of "host" or "host:port"; false for a host that is not a dotted address.
bool ParseInterface(const std::string& text, in_addr& address);

// A socket that receives the group's datagrams on the interface; invalid when it cannot join.
StandInNet::UniqueFd Join(const sockaddr_in& group, const in_addr& local);
// A socket that sends to groups through the interface, its datagrams looped back to this machine.
StandInNet::UniqueFd OpenTransmitter(const in_addr& local);

}
