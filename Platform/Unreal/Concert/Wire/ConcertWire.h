// The multi-user transport between editors and the session server: TCP frames, each a 32-bit
// little-endian body length and the body; the body's first byte says which message it is. The
// stand-in's session client and Tools/MultiUserServer share it, so both read the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ConcertWire
{
	// A frame body above this is refused by whoever would send or read it.
	constexpr uint32_t MaxFrameBytes = 1u << 30;

	enum class EKind : uint8_t
	{
		// Client to server.
		Hello = 1,
		SendEvent = 2,
		// Server to client.
		Welcome = 11,
		ClientJoined = 12,
		ClientLeft = 13,
		Event = 14,
	};

	using FEndpointId = std::array<uint32_t, 4>;

	struct FClientInfo
	{
		std::string DeviceName;
		std::string PlatformName;
		std::string UserName;
		std::string DisplayName;
	};

	struct FClient
	{
		FEndpointId Id{};
		FClientInfo Info;
	};

	// A run of bytes to send, in the writer's buffer or in memory of the caller's.
	struct FSegment
	{
		const uint8_t* Data = nullptr;
		std::size_t Size = 0;
	};

	// Appends little-endian values to a byte buffer. A writer that borrows keeps a large run
	// handed to Borrowed where it is, for Segments to send from; the caller keeps it alive and
	// unchanged until then.
	class FWriter
	{
	public:
		FWriter() = default;
		explicit FWriter(bool bInBorrows) : bBorrows(bInBorrows) {}
		void U8(uint8_t Value) { Bytes.push_back(Value); }
		void U32(uint32_t Value);
		void U64(uint64_t Value);
		void Raw(const void* Data, std::size_t Size);
		// Copied as Raw unless the writer borrows and the run is large.
		void Borrowed(const void* Data, std::size_t Size);
		// A 32-bit length, then the bytes.
		void String(const std::string& Text);
		void Id(const FEndpointId& Value);
		void Client(const FClient& Value);
		// The bytes written, for a writer that borrowed nothing.
		std::vector<uint8_t>& Data() { return Bytes; }
		// Everything written, in order: the buffer's runs and the borrowed ones.
		std::vector<FSegment> Segments() const;
		std::size_t Size() const { return Bytes.size() + BorrowedBytes; }

	private:
		struct FBorrowed
		{
			// Where in Bytes the run goes.
			std::size_t At = 0;
			FSegment Run;
		};
		std::vector<uint8_t> Bytes;
		std::vector<FBorrowed> Borrows;
		std::size_t BorrowedBytes = 0;
		bool bBorrows = false;
	};

	// Reads what FWriter wrote; the first read past the end fails and every later one too.
	class FReader
	{
	public:
		FReader(const uint8_t* InData, std::size_t InSize) : Data(InData), Size(InSize) {}
		bool U8(uint8_t& Value);
		bool U32(uint32_t& Value);
		bool U64(uint64_t& Value);
		bool Raw(void* Out, std::size_t Count);
		// Points into the buffer instead of copying.
		bool View(const uint8_t*& Out, std::size_t Count);
		bool String(std::string& Text);
		bool Id(FEndpointId& Value);
		bool Client(FClient& Value);
		std::size_t Remaining() const { return bFailed ? 0 : Size - Offset; }
		bool AtEnd() const { return !bFailed && Offset == Size; }

	private:
		const uint8_t* Data;
		std::size_t Size;
		std::size_t Offset = 0;
		bool bFailed = false;
	};

	// Reads what FWriter wrote as it comes from a stream, through Receive (recv's contract: the
	// bytes read, 0 at the stream's end, -1 on an error). Reads stay inside the run the last Limit
	// named (a frame body): the first read past it fails, and so does every later one until the
	// next Limit. A large Raw read goes straight into its destination; the reader keeps what it
	// read ahead for the next run.
	class FStreamReader
	{
	public:
		using FReceive = std::function<ssize_t(uint8_t* Into, std::size_t Size)>;
		// ReadAhead: the stream's first bytes, read from it before, which come before Receive's.
		explicit FStreamReader(FReceive InReceive, std::vector<uint8_t> ReadAhead = {});
		// Whether a byte is here or comes; false at the stream's end.
		bool HasMore();
		void Limit(std::size_t Count);
		bool U8(uint8_t& Value);
		bool U32(uint32_t& Value);
		bool Raw(void* Out, std::size_t Count);
		bool String(std::string& Text);
		bool Id(FEndpointId& Value);
		// Passes over the rest of the run, whether or not a read failed in it.
		bool SkipRest();
		std::size_t Remaining() const { return bFailed ? 0 : Left; }
		bool AtEnd() const { return !bFailed && Left == 0; }
		// The stream ended or failed, not only a read past the run.
		bool IsClosed() const { return bClosed; }

	private:
		bool Fill();

		FReceive Receive;
		std::vector<uint8_t> Buffer;
		std::size_t Begin = 0;
		std::size_t End = 0;
		std::size_t Left = 0;
		bool bFailed = false;
		bool bClosed = false;
	};

	// The bodies of the messages. Encode gives a whole frame, length prefix included; Decode
	// takes a body after its kind byte and fails on anything short, long or malformed.
	struct FHello
	{
		std::string SessionName;
		FClientInfo Info;
		std::vector<uint8_t> Encode() const;
		static bool Decode(FReader& Reader, FHello& Out);
	};

	struct FSendEvent
	{
		std::vector<FEndpointId> Destinations;
		uint32_t Flags = 0;
		std::vector<uint8_t> Payload;
		std::vector<uint8_t> Encode() const;
		// The frame up to its payload, for a payload of that size sent after it.
		std::vector<uint8_t> EncodeHeader(std::size_t PayloadSize) const;
		// The payload is all that follows the header.
		static bool Decode(FReader& Reader, FSendEvent& Out);
		// Leaves the payload in the reader, which is left at its start.
		static bool DecodeHeader(FReader& Reader, FSendEvent& Out);
	};

	struct FWelcome
	{
		FEndpointId Self{};
		std::vector<FClient> Clients;
		std::vector<uint8_t> Encode() const;
		static bool Decode(FReader& Reader, FWelcome& Out);
	};

	// ClientJoined and ClientLeft.
	std::vector<uint8_t> EncodeClient(EKind Kind, const FClient& Client);
	bool DecodeClient(FReader& Reader, FClient& Out);

	struct FEvent
	{
		FEndpointId Sender{};
		std::vector<uint8_t> Payload;
		std::vector<uint8_t> Encode() const;
		// The frame up to its payload, for a payload of that size sent after it.
		static std::vector<uint8_t> EncodeHeader(const FEndpointId& Sender, std::size_t PayloadSize);
		static bool Decode(FReader& Reader, FEvent& Out);
	};

	// An event whose payload stays in the frame body it was read from.
	struct FEventView
	{
		FEndpointId Sender{};
		const uint8_t* Payload = nullptr;
		std::size_t Size = 0;
		static bool Decode(FReader& Reader, FEventView& Out);
	};

	// Cuts a byte stream into frame bodies. A body is read into one buffer sized from its frame's
	// length (up to 256 MiB of address space ahead of its bytes; a larger one doubles as it fills),
	// whose pages are taken as the bytes come. A length above MaxFrameBytes makes the stream
	// unusable: nothing more comes out of it.
	class FFrameAssembler
	{
	public:
		void Append(const uint8_t* Data, std::size_t Size);
		// One read from the socket, straight into the body under way when much of it is missing:
		// what recv returned (-1 with errno on an error, 0 at the end of the stream).
		ssize_t ReceiveFrom(int Socket);
		// The next whole body, if one is complete.
		std::optional<std::vector<uint8_t>> Next();
		bool IsOversized() const { return bOversized; }
		uint64_t OversizedLength() const { return RefusedLength; }
		// Bytes of an incomplete frame still waiting for the rest.
		std::size_t Pending() const { return HeadFilled + Body.size(); }
		// The body under way, as far as it came, or null between bodies. Its bytes may move at
		// the next read (a large body's buffer grows), and not after it comes out of Next or is
		// taken.
		const std::vector<uint8_t>* BodyUnderWay() const { return bInBody ? &Body : nullptr; }
		uint32_t BodyUnderWayLength() const { return bInBody ? Length : 0; }
		// Gives up the body under way, as far as it came: the rest of its bytes are the caller's
		// to read, and the assembler's next bytes are a new frame's.
		std::vector<uint8_t> TakeBodyUnderWay();
		// Every byte it holds that Next has not given out, as it came (whole frames, then the one
		// under way, length prefixes included); the assembler starts again empty.
		std::vector<uint8_t> TakeUnread();

	private:
		void StartBody();
		void FinishBodyIfWhole();
		void MakeRoom(std::size_t More);

		uint8_t Head[4] = {};
		std::size_t HeadFilled = 0;
		bool bInBody = false;
		uint32_t Length = 0;
		std::vector<uint8_t> Body;
		std::deque<std::vector<uint8_t>> Complete;
		bool bOversized = false;
		uint64_t RefusedLength = 0;
	};

	// Writes the whole buffer to a blocking socket; false when the peer is gone.
	bool SendAll(int Socket, const std::vector<uint8_t>& Bytes);
	// The runs one after another, without joining them first.
	bool SendAll(int Socket, std::vector<FSegment> Segments);
	// One blocking read into the assembler; false at the end of the stream or on an error.
	bool ReceiveSome(int Socket, FFrameAssembler& Assembler);
	// A connected TCP socket to Host:Port, or -1.
	int Connect(const std::string& Host, uint16_t Port);
}
