/*
 * Builds and parses length-prefixed binary frames and moves them over TCP sockets. A frame is a
 * 32-bit little-endian length, a kind byte and the message's fields; the length counts the kind
 * but not itself. Messages encode through FWriter and decode through FReader, which must already
 * stand behind the kind byte. On the receiving side FFrameAssembler cuts the socket's bytes into
 * frame bodies, while FStreamReader decodes a run as it arrives, without holding it whole.
 */
#include "ConcertWire.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ConcertWire
{
	namespace
	{
		// Runs shorter than this are copied: a separate run costs more than their copy.
		constexpr std::size_t MinBorrowedBytes = 64 * 1024;
		// A body missing at least this much is read straight into its buffer, this much at most
		// a read, so that the buffer grows with what came.
		constexpr std::size_t DirectReadMinBytes = 64 * 1024;
		constexpr std::size_t DirectReadMaxBytes = 4 * 1024 * 1024;
		// A length alone claims at most this much ahead of the bytes; a larger body's buffer
		// doubles as they come.
		constexpr std::size_t ReservedAheadBytes = std::size_t{256} << 20;
		// What one sendmsg takes at most.
		constexpr std::size_t SegmentsPerSend = 64;
		// A stream read into at least this much has its destination's pages taken on another
		// thread while the bytes come: this kernel hands out a fresh page more slowly than the
		// page's bytes are copied into it.
		constexpr std::size_t PagesAheadMinBytes = 1024 * 1024;

		// Takes the pages of a destination, for as long as it lives, without touching its bytes.
		class FPagesTakenAhead
		{
		public:
			FPagesTakenAhead(void* Data, std::size_t Size)
			{
				if (Size < PagesAheadMinBytes) return;
				// The range shrinks to whole pages: with 4096-byte pages, 2 MiB at 0x1800 gives
				// 0x2000 to 0x201000, and the ends are left to the copy. The result of madvise is
				// ignored because a refusal costs speed alone: the copy then takes the pages
				// itself.
				const auto Page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
				const std::uintptr_t First = (reinterpret_cast<std::uintptr_t>(Data) + Page - 1) / Page * Page;
				const std::uintptr_t Last = (reinterpret_cast<std::uintptr_t>(Data) + Size) / Page * Page;
				Taker = std::thread([First, Last] { ::madvise(reinterpret_cast<void*>(First), Last - First, MADV_POPULATE_WRITE); });
			}
			FPagesTakenAhead(const FPagesTakenAhead&) = delete;
			FPagesTakenAhead& operator=(const FPagesTakenAhead&) = delete;
			~FPagesTakenAhead()
			{
				// Small destinations start no thread. Otherwise the join is needed because
				// destroying a joinable std::thread ends the program, and because the caller may
				// free the memory next.
				if (Taker.joinable()) Taker.join();
			}

		private:
			std::thread Taker;
		};

		// The length prefix of a frame whose body has that size.
		void PutLength(std::vector<uint8_t>& Bytes, uint64_t Body)
		{
			// A body too large for 32 bits is clamped, not wrapped: 2^32 + 5 would otherwise claim
			// a length of 5, and the reader would lose the frame borders.
			const uint32_t Length = Body > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(Body);
			for (int Byte = 0; Byte < 4; ++Byte) Bytes[Byte] = static_cast<uint8_t>(Length >> (8 * Byte));
		}

		// A frame under construction: the length is patched in when the body is complete.
		FWriter BeginFrame(EKind Kind)
		{
			FWriter Writer;
			Writer.U32(0);
			Writer.U8(static_cast<uint8_t>(Kind));
			return Writer;
		}

		// The four bytes BeginFrame reserved are not counted, so a frame of nothing but its kind
		// has length 1. The bytes are moved out, so the writer is spent afterwards.
		std::vector<uint8_t> FinishFrame(FWriter& Writer)
		{
			std::vector<uint8_t>& Bytes = Writer.Data();
			PutLength(Bytes, Bytes.size() - 4);
			return std::move(Bytes);
		}

		// The header of a frame whose payload of that size follows it.
		std::vector<uint8_t> FinishHeader(FWriter& Writer, std::size_t PayloadSize)
		{
			// An event header is 4 + 1 + 16 = 21 bytes; with a payload of 100 to follow, its
			// length says 21 - 4 + 100 = 117.
			std::vector<uint8_t>& Bytes = Writer.Data();
			PutLength(Bytes, Bytes.size() - 4 + uint64_t(PayloadSize));
			return std::move(Bytes);
		}

		bool DecodeInfo(FReader& Reader, FClientInfo& Info)
		{
			return Reader.String(Info.DeviceName) && Reader.String(Info.PlatformName) && Reader.String(Info.UserName) && Reader.String(Info.DisplayName);
		}

		// Integers go little-endian whatever the machine, for either reader.
		template <typename UnsignedType, typename ReaderType>
		bool ReadLittleEndian(ReaderType& Reader, UnsignedType& Value)
		{
			uint8_t Bytes[sizeof(UnsignedType)];
			if (!Reader.Raw(Bytes, sizeof(Bytes))) return false;
			Value = 0;
			// The cast comes before the shift, so that the upper bytes of a 64-bit value are not
			// shifted out of an int. The bytes 2C 01 00 00 give 0x12C, or 300.
			for (std::size_t Byte = 0; Byte < sizeof(Bytes); ++Byte) Value |= static_cast<UnsignedType>(Bytes[Byte]) << (8 * Byte);
			return true;
		}

		template <typename ReaderType>
		bool ReadId(ReaderType& Reader, FEndpointId& Value)
		{
			for (uint32_t& Word : Value)
				if (!Reader.U32(Word)) return false;
			return true;
		}
	}

	void FWriter::U32(uint32_t Value)
	{
		for (int Byte = 0; Byte < 4; ++Byte) Bytes.push_back(static_cast<uint8_t>(Value >> (8 * Byte)));
	}

	void FWriter::U64(uint64_t Value)
	{
		for (int Byte = 0; Byte < 8; ++Byte) Bytes.push_back(static_cast<uint8_t>(Value >> (8 * Byte)));
	}

	void FWriter::Raw(const void* Data, std::size_t Size)
	{
		const auto* First = static_cast<const uint8_t*>(Data);
		Bytes.insert(Bytes.end(), First, First + Size);
	}

	void FWriter::Borrowed(const void* Data, std::size_t Size)
	{
		if (!bBorrows || Size < MinBorrowedBytes)
		{
			Raw(Data, Size);
			return;
		}
		// Records where in the writer's own bytes the run belongs; nothing is copied, so the
		// caller's memory must outlive the sending.
		Borrows.push_back({Bytes.size(), {static_cast<const uint8_t*>(Data), Size}});
		BorrowedBytes += Size;
	}

	// Weaves own bytes and borrowed runs back into writing order. With 10 bytes written, a run
	// borrowed and 5 more written, it gives own bytes 0 to 10, the run, then own bytes 10 to 15.
	// The pieces point into Bytes, so writing more afterwards can leave them dangling.
	std::vector<FSegment> FWriter::Segments() const
	{
		std::vector<FSegment> Out;
		std::size_t From = 0;
		for (const FBorrowed& Borrow : Borrows)
		{
			if (Borrow.At > From) Out.push_back({Bytes.data() + From, Borrow.At - From});
			Out.push_back(Borrow.Run);
			From = Borrow.At;
		}
		if (Bytes.size() > From) Out.push_back({Bytes.data() + From, Bytes.size() - From});
		return Out;
	}

	void FWriter::String(const std::string& Text)
	{
		U32(static_cast<uint32_t>(Text.size()));
		Raw(Text.data(), Text.size());
	}

	void FWriter::Id(const FEndpointId& Value)
	{
		for (const uint32_t Word : Value) U32(Word);
	}

	// The order here is the one DecodeInfo reads. The smallest client is 16 bytes of id and four
	// empty strings of 4 bytes, the 32 that FWelcome::Decode counts on.
	void FWriter::Client(const FClient& Value)
	{
		Id(Value.Id);
		String(Value.Info.DeviceName);
		String(Value.Info.PlatformName);
		String(Value.Info.UserName);
		String(Value.Info.DisplayName);
	}

	bool FReader::Raw(void* Out, std::size_t Count)
	{
		const uint8_t* From = nullptr;
		if (!View(From, Count)) return false;
		if (Count) std::memcpy(Out, From, Count);
		return true;
	}

	bool FReader::View(const uint8_t*& Out, std::size_t Count)
	{
		// Subtracting avoids the overflow that Offset + Count could hit; Offset stays within Size
		// because it moves by counts that passed this test. A failure sticks, so later reads fail
		// too instead of resuming at a wrong place.
		if (bFailed || Count > Size - Offset)
		{
			bFailed = true;
			return false;
		}
		Out = Data + Offset;
		Offset += Count;
		return true;
	}

	bool FReader::U8(uint8_t& Value)
	{
		return Raw(&Value, 1);
	}

	bool FReader::U32(uint32_t& Value)
	{
		return ReadLittleEndian(*this, Value);
	}

	bool FReader::U64(uint64_t& Value)
	{
		return ReadLittleEndian(*this, Value);
	}

	bool FReader::String(std::string& Text)
	{
		uint32_t Length = 0;
		const uint8_t* From = nullptr;
		if (!U32(Length) || !View(From, Length)) return false;
		Text.assign(reinterpret_cast<const char*>(From), Length);
		return true;
	}

	bool FReader::Id(FEndpointId& Value)
	{
		return ReadId(*this, Value);
	}

	bool FReader::Client(FClient& Value)
	{
		return Id(Value.Id) && DecodeInfo(*this, Value.Info);
	}

	FStreamReader::FStreamReader(FReceive InReceive, std::vector<uint8_t> ReadAhead)
		: Receive(std::move(InReceive)), Buffer(std::move(ReadAhead)), End(Buffer.size())
	{
		// End was taken from the bytes handed in, before this enlarges the buffer, so the added
		// space does not count as received.
		if (Buffer.size() < DirectReadMinBytes) Buffer.resize(DirectReadMinBytes);
	}

	// Discards the buffer and receives anew, so callers must have used it up first. End of stream
	// and errors alike close the reader for good: later calls no longer reach Receive.
	bool FStreamReader::Fill()
	{
		Begin = End = 0;
		const ssize_t Count = bClosed ? 0 : Receive(Buffer.data(), Buffer.size());
		if (Count <= 0)
		{
			bClosed = true;
			return false;
		}
		End = static_cast<std::size_t>(Count);
		return true;
	}

	bool FStreamReader::HasMore()
	{
		return Begin < End || Fill();
	}

	// Starts a new run of Count bytes and clears an earlier failure. What is left of the old run
	// must be passed over with SkipRest first, or the new one begins in its middle.
	void FStreamReader::Limit(std::size_t Count)
	{
		Left = Count;
		bFailed = false;
	}

	// Takes buffered bytes first, then receives large remainders straight into Out and small ones
	// through the buffer. For 200000 bytes with 1000 buffered, 199000 are asked for directly; if
	// 150000 come, the last 49000 are under 64 KiB and go through Fill, which may also pick up
	// bytes that follow this read.
	bool FStreamReader::Raw(void* Out, std::size_t Count)
	{
		if (bFailed || Count > Left)
		{
			bFailed = true;
			return false;
		}
		auto* Into = static_cast<uint8_t*>(Out);
		const FPagesTakenAhead Pages(Out, Count);
		for (std::size_t Needed = Count; Needed > 0;)
		{
			std::size_t Taken = 0;
			if (Begin < End)
			{
				Taken = std::min(Needed, End - Begin);
				std::memcpy(Into, Buffer.data() + Begin, Taken);
				Begin += Taken;
			}
			else if (Needed >= DirectReadMinBytes)
			{
				const ssize_t Received = bClosed ? 0 : Receive(Into, Needed);
				if (Received <= 0) bClosed = true;
				Taken = static_cast<std::size_t>(std::max<ssize_t>(Received, 0));
			}
			else
			{
				Fill();
			}
			// After a successful Fill nothing is taken yet but the buffer has bytes, so the loop
			// goes round again; it gives up once the stream is closed and the buffer empty.
			if (bClosed && Taken == 0 && Begin == End)
			{
				bFailed = true;
				return false;
			}
			Into += Taken;
			Needed -= Taken;
		}
		Left -= Count;
		return true;
	}

	bool FStreamReader::U8(uint8_t& Value)
	{
		return Raw(&Value, 1);
	}

	bool FStreamReader::U32(uint32_t& Value)
	{
		return ReadLittleEndian(*this, Value);
	}

	bool FStreamReader::String(std::string& Text)
	{
		uint32_t Length = 0;
		if (!U32(Length) || Length > Remaining())
		{
			bFailed = true;
			return false;
		}
		Text.resize(Length);
		return Raw(Text.data(), Length);
	}

	bool FStreamReader::Id(FEndpointId& Value)
	{
		return ReadId(*this, Value);
	}

	// Ignores an earlier failure, so a run whose decoding broke off can still be passed over to
	// reach the next. Taking no more than Left keeps the next run's bytes in the buffer.
	bool FStreamReader::SkipRest()
	{
		while (Left > 0)
		{
			if (Begin == End && !Fill()) return false;
			const std::size_t Taken = std::min(Left, End - Begin);
			Begin += Taken;
			Left -= Taken;
		}
		return true;
	}

	std::vector<uint8_t> FHello::Encode() const
	{
		FWriter Writer = BeginFrame(EKind::Hello);
		Writer.String(SessionName);
		Writer.Client({FEndpointId{}, Info});
		return FinishFrame(Writer);
	}

	bool FHello::Decode(FReader& Reader, FHello& Out)
	{
		FClient Client;
		if (!Reader.String(Out.SessionName) || !Reader.Client(Client) || !Reader.AtEnd()) return false;
		Out.Info = std::move(Client.Info);
		return true;
	}

	std::vector<uint8_t> FSendEvent::Encode() const
	{
		std::vector<uint8_t> Frame = EncodeHeader(Payload.size());
		Frame.insert(Frame.end(), Payload.begin(), Payload.end());
		return Frame;
	}

	// Needs the payload's size alone, so the payload can be sent from where it lies, behind the
	// header, without being copied into the frame.
	std::vector<uint8_t> FSendEvent::EncodeHeader(std::size_t PayloadSize) const
	{
		FWriter Writer = BeginFrame(EKind::SendEvent);
		Writer.U32(static_cast<uint32_t>(Destinations.size()));
		for (const FEndpointId& Destination : Destinations) Writer.Id(Destination);
		Writer.U32(Flags);
		return FinishHeader(Writer, PayloadSize);
	}

	bool FSendEvent::Decode(FReader& Reader, FSendEvent& Out)
	{
		const uint8_t* Payload = nullptr;
		const std::size_t Size = DecodeHeader(Reader, Out) ? Reader.Remaining() : 0;
		if (!Reader.View(Payload, Size)) return false;
		Out.Payload.assign(Payload, Payload + Size);
		return true;
	}

	bool FSendEvent::DecodeHeader(FReader& Reader, FSendEvent& Out)
	{
		uint32_t Count = 0;
		// Each destination takes 16 bytes, so a count the frame cannot hold fails before any allocation.
		if (!Reader.U32(Count) || Count > Reader.Remaining() / 16) return false;
		Out.Destinations.resize(Count);
		for (FEndpointId& Destination : Out.Destinations)
			if (!Reader.Id(Destination)) return false;
		return Reader.U32(Out.Flags);
	}

	std::vector<uint8_t> FWelcome::Encode() const
	{
		FWriter Writer = BeginFrame(EKind::Welcome);
		Writer.Id(Self);
		Writer.U32(static_cast<uint32_t>(Clients.size()));
		for (const FClient& Client : Clients) Writer.Client(Client);
		return FinishFrame(Writer);
	}

	bool FWelcome::Decode(FReader& Reader, FWelcome& Out)
	{
		uint32_t Count = 0;
		// A client takes at least 32 bytes.
		if (!Reader.Id(Out.Self) || !Reader.U32(Count) || Count > Reader.Remaining() / 32) return false;
		Out.Clients.resize(Count);
		for (FClient& Client : Out.Clients)
			if (!Reader.Client(Client)) return false;
		return Reader.AtEnd();
	}

	std::vector<uint8_t> EncodeClient(EKind Kind, const FClient& Client)
	{
		FWriter Writer = BeginFrame(Kind);
		Writer.Client(Client);
		return FinishFrame(Writer);
	}

	bool DecodeClient(FReader& Reader, FClient& Out)
	{
		return Reader.Client(Out) && Reader.AtEnd();
	}

	std::vector<uint8_t> FEvent::Encode() const
	{
		std::vector<uint8_t> Frame = EncodeHeader(Sender, Payload.size());
		Frame.insert(Frame.end(), Payload.begin(), Payload.end());
		return Frame;
	}

	std::vector<uint8_t> FEvent::EncodeHeader(const FEndpointId& Sender, std::size_t PayloadSize)
	{
		FWriter Writer = BeginFrame(EKind::Event);
		Writer.Id(Sender);
		return FinishHeader(Writer, PayloadSize);
	}

	bool FEvent::Decode(FReader& Reader, FEvent& Out)
	{
		FEventView View;
		if (!FEventView::Decode(Reader, View)) return false;
		Out.Sender = View.Sender;
		Out.Payload.assign(View.Payload, View.Payload + View.Size);
		return true;
	}

	bool FEventView::Decode(FReader& Reader, FEventView& Out)
	{
		if (!Reader.Id(Out.Sender)) return false;
		// The payload has no length of its own: it is the rest of the frame. The view points into
		// the reader's memory and lasts no longer than that.
		Out.Size = Reader.Remaining();
		return Reader.View(Out.Payload, Out.Size);
	}

	// Works through a chunk that may hold part of a frame or several. A body that becomes whole is
	// queued at once, so in the body branch at least one byte is missing and the loop moves on.
	void FFrameAssembler::Append(const uint8_t* Data, std::size_t Size)
	{
		while (Size > 0 && !bOversized)
		{
			std::size_t Taken = 0;
			if (!bInBody)
			{
				Taken = std::min(sizeof(Head) - HeadFilled, Size);
				std::memcpy(Head + HeadFilled, Data, Taken);
				HeadFilled += Taken;
				if (HeadFilled == sizeof(Head)) StartBody();
			}
			else
			{
				Taken = std::min(std::size_t(Length) - Body.size(), Size);
				MakeRoom(Taken);
				Body.insert(Body.end(), Data, Data + Taken);
				FinishBodyIfWhole();
			}
			Data += Taken;
			Size -= Taken;
		}
	}

	ssize_t FFrameAssembler::ReceiveFrom(int Socket)
	{
		const std::size_t Missing = bInBody ? std::size_t(Length) - Body.size() : 0;
		// Headers and short remainders go through a stack chunk, which can run on into later
		// frames; a direct read stops at the end of this body.
		if (Missing < DirectReadMinBytes || bOversized)
		{
			uint8_t Chunk[DirectReadMinBytes];
			const ssize_t Count = ::recv(Socket, Chunk, sizeof(Chunk), 0);
			if (Count > 0) Append(Chunk, static_cast<std::size_t>(Count));
			return Count;
		}
		// The buffer grows (and is cleared) by what the socket holds, not by a whole read's worth:
		// a read takes what came, so a larger growth would be cleared again at each read.
		int Queued = 0;
		const std::size_t Available = ::ioctl(Socket, FIONREAD, &Queued) == 0 && Queued > 0 ? std::size_t(Queued) : DirectReadMinBytes;
		const std::size_t Wanted = std::min({Missing, DirectReadMaxBytes, Available});
		const std::size_t Filled = Body.size();
		MakeRoom(Wanted);
		Body.resize(Filled + Wanted);
		const ssize_t Count = ::recv(Socket, Body.data() + Filled, Body.size() - Filled, 0);
		// Saved because resizing or queueing the body may change errno, which ReceiveSome tests
		// for EINTR.
		const int Error = errno;
		Body.resize(Filled + static_cast<std::size_t>(std::max<ssize_t>(Count, 0)));
		FinishBodyIfWhole();
		errno = Error;
		return Count;
	}

	void FFrameAssembler::StartBody()
	{
		Length = Head[0] | (Head[1] << 8) | (Head[2] << 16) | (static_cast<uint32_t>(Head[3]) << 24);
		if (Length > MaxFrameBytes)
		{
			bOversized = true;
			RefusedLength = Length;
			return;
		}
		bInBody = true;
		Body = {};
		// Address space only: the pages are taken as the bytes come.
		Body.reserve(std::min(std::size_t(Length), ReservedAheadBytes));
		// A frame of length 0 is whole already. Left in the body state, it would make Append loop
		// without taking a byte.
		FinishBodyIfWhole();
	}

	void FFrameAssembler::MakeRoom(std::size_t More)
	{
		if (Body.size() + More <= Body.capacity()) return;
		// Doubles, but not past the frame: a length of 600 MiB starts with 256 MiB reserved, then
		// grows to 512 and to 600. Callers keep More within the missing bytes, so the cap still
		// leaves room.
		Body.reserve(std::min(std::size_t(Length), std::max(Body.capacity() * 2, Body.size() + More)));
	}

	void FFrameAssembler::FinishBodyIfWhole()
	{
		if (!bInBody || Body.size() != Length) return;
		Complete.push_back(std::move(Body));
		Body = {};
		bInBody = false;
		HeadFilled = 0;
	}

	// Hands over a body in progress for another reader to complete. The assembler then expects a
	// header, so the body's missing bytes must be taken from the socket elsewhere before it is fed
	// again.
	std::vector<uint8_t> FFrameAssembler::TakeBodyUnderWay()
	{
		bInBody = false;
		HeadFilled = 0;
		return std::exchange(Body, {});
	}

	std::vector<uint8_t> FFrameAssembler::TakeUnread()
	{
		std::vector<uint8_t> Unread;
		const auto AppendFrame = [&Unread](uint32_t FrameLength, const std::vector<uint8_t>& Bytes) {
			for (int Byte = 0; Byte < 4; ++Byte) Unread.push_back(static_cast<uint8_t>(FrameLength >> (8 * Byte)));
			Unread.insert(Unread.end(), Bytes.begin(), Bytes.end());
		};
		// Rebuilds the stream in the order it came: whole frames get their prefix back, then an
		// unfinished body goes out under its full length, or else the header bytes collected so
		// far.
		for (const std::vector<uint8_t>& Whole : Complete) AppendFrame(static_cast<uint32_t>(Whole.size()), Whole);
		if (bInBody) AppendFrame(Length, Body);
		else Unread.insert(Unread.end(), Head, Head + HeadFilled);
		*this = FFrameAssembler();
		return Unread;
	}

	std::optional<std::vector<uint8_t>> FFrameAssembler::Next()
	{
		if (Complete.empty()) return std::nullopt;
		std::vector<uint8_t> Whole = std::move(Complete.front());
		Complete.pop_front();
		return Whole;
	}

	bool SendAll(int Socket, const std::vector<uint8_t>& Bytes)
	{
		std::size_t Sent = 0;
		while (Sent < Bytes.size())
		{
			// MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that could
			// end the process. After a false result part of the bytes may have gone, so the
			// connection cannot carry another frame.
			const ssize_t Count = ::send(Socket, Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
			if (Count < 0 && errno == EINTR) continue;
			if (Count <= 0) return false;
			Sent += static_cast<std::size_t>(Count);
		}
		return true;
	}

	bool SendAll(int Socket, std::vector<FSegment> Segments)
	{
		// Empty runs are removed because a batch of them alone would make sendmsg return 0, which
		// counts as failure below.
		std::erase_if(Segments, [](const FSegment& Segment) { return Segment.Size == 0; });
		std::size_t First = 0;
		while (First < Segments.size())
		{
			iovec Vectors[SegmentsPerSend];
			std::size_t Count = 0;
			for (; Count < SegmentsPerSend && First + Count < Segments.size(); ++Count)
				Vectors[Count] = {const_cast<uint8_t*>(Segments[First + Count].Data), Segments[First + Count].Size};
			msghdr Message{};
			Message.msg_iov = Vectors;
			Message.msg_iovlen = Count;
			const ssize_t Sent = ::sendmsg(Socket, &Message, MSG_NOSIGNAL);
			if (Sent < 0 && errno == EINTR) continue;
			if (Sent < 0 || (Sent == 0 && Count > 0)) return false;
			// What went: whole runs are dropped, a part of one moves its start.
			std::size_t Left = static_cast<std::size_t>(Sent);
			while (First < Segments.size() && Left >= Segments[First].Size) Left -= Segments[First++].Size;
			// With runs of 100, 50000 and 30 bytes and 40100 sent, the first is dropped and the
			// second moves on by 40000, leaving its last 10000 and the third for the next call.
			if (Left > 0)
			{
				Segments[First].Data += Left;
				Segments[First].Size -= Left;
			}
		}
		return true;
	}

	bool ReceiveSome(int Socket, FFrameAssembler& Assembler)
	{
		for (;;)
		{
			const ssize_t Count = Assembler.ReceiveFrom(Socket);
			if (Count < 0 && errno == EINTR) continue;
			// A closed connection and an error both give false; true means that bytes came, not
			// that a frame is whole.
			return Count > 0;
		}
	}

	// Tries the first IPv4 address found and returns a connected socket that the caller must
	// close, or -1.
	int Connect(const std::string& Host, uint16_t Port)
	{
		addrinfo Hints{};
		Hints.ai_family = AF_INET;
		Hints.ai_socktype = SOCK_STREAM;
		addrinfo* Found = nullptr;
		if (::getaddrinfo(Host.c_str(), std::to_string(Port).c_str(), &Hints, &Found) != 0 || !Found) return -1;
		const int Socket = ::socket(Found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
		const bool bConnected = Socket >= 0 && ::connect(Socket, Found->ai_addr, Found->ai_addrlen) == 0;
		::freeaddrinfo(Found);
		if (!bConnected)
		{
			if (Socket >= 0) ::close(Socket);
			return -1;
		}
		// Turns off Nagle's algorithm, so that small frames leave without waiting for earlier ones
		// to be acknowledged.
		const int NoDelay = 1;
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &NoDelay, sizeof(NoDelay));
		return Socket;
	}
}
