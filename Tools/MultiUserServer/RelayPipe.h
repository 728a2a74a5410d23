// A kernel pipe that a large event's bytes pass through from its sender's socket to its one
// destination's, so that the server never copies them into its own memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sys/types.h>
#include <vector>

class FRelayPipe
{
public:
	// Null when the system gives no pipe of that size (descriptors or the user's pipe pages spent).
	static std::unique_ptr<FRelayPipe> Open(std::size_t Bytes);
	~FRelayPipe();
	FRelayPipe(const FRelayPipe&) = delete;
	FRelayPipe& operator=(const FRelayPipe&) = delete;

	// Moves at most Count bytes from the socket in; as splice returns. A full pipe fails with EAGAIN
	// and is then IsFull until bytes go out.
	ssize_t TakeFrom(int Socket, std::size_t Count);
	// Moves what it holds out to the socket, as far as the socket takes it; as splice returns.
	ssize_t GiveTo(int Socket);
	std::size_t Held() const { return HeldBytes; }
	bool IsFull() const { return bFull; }
	// Reads every byte it holds into Into, after what Into has; false when the pipe fails, with
	// Into holding what was read.
	bool DrainInto(std::vector<uint8_t>& Into);

private:
	FRelayPipe(int InReadEnd, int InWriteEnd) : ReadEnd(InReadEnd), WriteEnd(InWriteEnd) {}

	int ReadEnd = -1;
	int WriteEnd = -1;
	std::size_t HeldBytes = 0;
	bool bFull = false;
};
