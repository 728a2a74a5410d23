// A UDP port of 127.0.0.1 that nobody holds right now, for a server a test starts.
#pragma once

#include "CoreMinimal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// 0 when none could be had.
inline int32 UnusedUdpPort()
{
	const int Socket = ::socket(AF_INET, SOCK_DGRAM, 0);
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t Length = sizeof Address;
	const bool bBound = ::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0
		&& ::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) == 0;
	::close(Socket);
	return bBound ? ntohs(Address.sin_port) : 0;
}
