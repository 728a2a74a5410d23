/*
 * Moves bytes from one socket to another through a non-blocking kernel pipe with splice, and can
 * read them back into memory instead. HeldBytes follows each transfer, since the amounts to give
 * out and to drain are taken from it. Both ends belong to the object, which closes them.
 */
#include "RelayPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

std::unique_ptr<FRelayPipe> FRelayPipe::Open(std::size_t Bytes)
{
	int Ends[2];
	if (::pipe2(Ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
	std::unique_ptr<FRelayPipe> Pipe(new FRelayPipe(Ends[0], Ends[1]));
	// Pipe already owns both ends, so a refused size closes them on return.
	if (::fcntl(Pipe->WriteEnd, F_SETPIPE_SZ, static_cast<int>(Bytes)) < 0) return nullptr;
	return Pipe;
}

FRelayPipe::~FRelayPipe()
{
	::close(ReadEnd);
	::close(WriteEnd);
}

ssize_t FRelayPipe::TakeFrom(int Socket, std::size_t Count)
{
	const ssize_t Moved = ::splice(Socket, nullptr, WriteEnd, nullptr, Count, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
	if (Moved > 0) HeldBytes += static_cast<std::size_t>(Moved);
	if (Moved < 0 && errno == EAGAIN)
	{
		// Either the socket has nothing or the pipe has no room: the pipe's slots fill by the
		// socket's buffers, not by bytes, so ask the socket.
		int Queued = 0;
		bFull = HeldBytes > 0 && ::ioctl(Socket, FIONREAD, &Queued) == 0 && Queued > 0;
		// ioctl may have changed errno, and the caller decides by it.
		errno = EAGAIN;
	}
	return Moved;
}

ssize_t FRelayPipe::GiveTo(int Socket)
{
	const ssize_t Moved = ::splice(ReadEnd, nullptr, Socket, nullptr, HeldBytes, SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
	if (Moved > 0)
	{
		HeldBytes -= static_cast<std::size_t>(Moved);
		bFull = false;
	}
	return Moved;
}

bool FRelayPipe::DrainInto(std::vector<uint8_t>& Into)
{
	std::size_t Filled = Into.size();
	Into.resize(Filled + HeldBytes);
	while (HeldBytes > 0)
	{
		// Asking for no more than HeldBytes ends the loop before the empty pipe could answer
		// EAGAIN.
		const ssize_t Count = ::read(ReadEnd, Into.data() + Filled, HeldBytes);
		if (Count < 0 && errno == EINTR) continue;
		if (Count <= 0)
		{
			Into.resize(Filled);
			return false;
		}
		Filled += static_cast<std::size_t>(Count);
		HeldBytes -= static_cast<std::size_t>(Count);
	}
	bFull = false;
	return true;
}
