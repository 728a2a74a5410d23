#include "ConcertWire.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ConcertWire
{
	namespace
	{
		// A frame under construction: the length is patched in when the body is complete.
		FWriter BeginFrame(EKind Kind)
		{
			FWriter Writer;
			Writer.U32(0);
			Writer.U8(static_cast<uint8_t>(Kind));
			return Writer;
		}

		std::vector<uint8_t> FinishFrame(FWriter& Writer)
		{
			std::vector<uint8_t>& Bytes = Writer.Data();
			const uint64_t Body = Bytes.size() - 4;
			const uint32_t Length = Body > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(Body);
			for (int Byte = 0; Byte < 4; ++Byte) Bytes[Byte] = static_cast<uint8_t>(Length >> (8 * Byte));
			return std::move(Bytes);
		}

		bool DecodeInfo(FReader& Reader, FClientInfo& Info)
		{
			return Reader.String(Info.DeviceName) && Reader.String(Info.PlatformName) && Reader.String(Info.UserName) && Reader.String(Info.DisplayName);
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

	void FWriter::String(const std::string& Text)
	{
		U32(static_cast<uint32_t>(Text.size()));
		Raw(Text.data(), Text.size());
	}

	void FWriter::Id(const FEndpointId& Value)
	{
		for (const uint32_t Word : Value) U32(Word);
	}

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
		uint8_t Bytes[4];
		if (!Raw(Bytes, 4)) return false;
		Value = 0;
		for (int Byte = 0; Byte < 4; ++Byte) Value |= static_cast<uint32_t>(Bytes[Byte]) << (8 * Byte);
		return true;
	}

	bool FReader::U64(uint64_t& Value)
	{
		uint8_t Bytes[8];
		if (!Raw(Bytes, 8)) return false;
		Value = 0;
		for (int Byte = 0; Byte < 8; ++Byte) Value |= static_cast<uint64_t>(Bytes[Byte]) << (8 * Byte);
		return true;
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
		for (uint32_t& Word : Value)
			if (!U32(Word)) return false;
		return true;
	}

	bool FReader::Client(FClient& Value)
	{
		return Id(Value.Id) && DecodeInfo(*this, Value.Info);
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
		FWriter Writer = BeginFrame(EKind::SendEvent);
		Writer.U32(static_cast<uint32_t>(Destinations.size()));
		for (const FEndpointId& Destination : Destinations) Writer.Id(Destination);
		Writer.U32(Flags);
		Writer.Raw(Payload.data(), Payload.size());
		return FinishFrame(Writer);
	}

	bool FSendEvent::Decode(FReader& Reader, FSendEvent& Out)
	{
		uint32_t Count = 0;
		// Each destination takes 16 bytes, so a count the frame cannot hold fails before any allocation.
		if (!Reader.U32(Count) || Count > Reader.Remaining() / 16) return false;
		Out.Destinations.resize(Count);
		for (FEndpointId& Destination : Out.Destinations)
			if (!Reader.Id(Destination)) return false;
		const uint8_t* Payload = nullptr;
		if (!Reader.U32(Out.Flags)) return false;
		const std::size_t Size = Reader.Remaining();
		if (!Reader.View(Payload, Size)) return false;
		Out.Payload.assign(Payload, Payload + Size);
		return true;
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
		FWriter Writer = BeginFrame(EKind::Event);
		Writer.Id(Sender);
		Writer.Raw(Payload.data(), Payload.size());
		return FinishFrame(Writer);
	}

	bool FEvent::Decode(FReader& Reader, FEvent& Out)
	{
		const uint8_t* Payload = nullptr;
		if (!Reader.Id(Out.Sender)) return false;
		const std::size_t Size = Reader.Remaining();
		if (!Reader.View(Payload, Size)) return false;
		Out.Payload.assign(Payload, Payload + Size);
		return true;
	}

	void FFrameAssembler::Append(const uint8_t* Data, std::size_t Size)
	{
		if (bOversized) return;
		// Consumed frames are dropped before the buffer grows, so it holds at most one frame and a read.
		if (Consumed > 0)
		{
			Buffer.erase(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(Consumed));
			Consumed = 0;
		}
		Buffer.insert(Buffer.end(), Data, Data + Size);
	}

	std::optional<std::vector<uint8_t>> FFrameAssembler::Next()
	{
		if (bOversized || Pending() < 4) return std::nullopt;
		const uint8_t* Head = Buffer.data() + Consumed;
		const uint32_t Length = Head[0] | (Head[1] << 8) | (Head[2] << 16) | (static_cast<uint32_t>(Head[3]) << 24);
		if (Length > MaxFrameBytes)
		{
			bOversized = true;
			RefusedLength = Length;
			return std::nullopt;
		}
		if (Pending() - 4 < Length) return std::nullopt;
		std::vector<uint8_t> Body(Head + 4, Head + 4 + Length);
		Consumed += 4 + static_cast<std::size_t>(Length);
		return Body;
	}

	bool SendAll(int Socket, const std::vector<uint8_t>& Bytes)
	{
		std::size_t Sent = 0;
		while (Sent < Bytes.size())
		{
			const ssize_t Count = ::send(Socket, Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
			if (Count < 0 && errno == EINTR) continue;
			if (Count <= 0) return false;
			Sent += static_cast<std::size_t>(Count);
		}
		return true;
	}

	bool ReceiveSome(int Socket, FFrameAssembler& Assembler)
	{
		uint8_t Chunk[256 * 1024];
		for (;;)
		{
			const ssize_t Count = ::recv(Socket, Chunk, sizeof(Chunk), 0);
			if (Count < 0 && errno == EINTR) continue;
			if (Count <= 0) return false;
			Assembler.Append(Chunk, static_cast<std::size_t>(Count));
			return true;
		}
	}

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
		const int NoDelay = 1;
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &NoDelay, sizeof(NoDelay));
		return Socket;
	}
}
