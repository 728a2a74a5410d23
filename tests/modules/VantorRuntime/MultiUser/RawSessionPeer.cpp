/*
 * Joins a session by blocking socket calls and trades frames with the server, and builds or picks
 * apart the payloads that tests send and receive. The constructor sends a hello and takes the
 * first frame as the answer; after that, incoming bytes are read only while EventsFor or
 * SeesClientLeave runs. Both go through ReadFrames and share one assembler, so frames left over
 * from one call are the first of the next, while frames a call has looked at are gone. The
 * RawPayloads functions need no connection: their bytes go out through SendPayload.
 */
#include "RawSessionPeer.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

FRawSessionPeer::FRawSessionPeer(unsigned Port, const std::string& Session)
{
	Socket = ConcertWire::Connect("127.0.0.1", static_cast<uint16_t>(Port));
	if (Socket < 0)
	{
		Failure = std::string("could not connect: ") + std::strerror(errno);
		return;
	}
	ConcertWire::FHello Hello;
	Hello.SessionName = Session;
	// Tests wait for server lines that start with "Raw peer", so this display name has to stay in
	// step with them. Peers all show the same info; only Self tells them apart.
	Hello.Info = {"raw-host", "Linux", "raw", "Raw peer"};
	if (!ConcertWire::SendAll(Socket, Hello.Encode()))
	{
		Failure = std::string("could not send the hello: ") + std::strerror(errno);
		return;
	}
	const auto Sent = std::chrono::steady_clock::now();
	// True here means only that some frame came; bJoined says whether it was a welcome. Taking one
	// frame leaves events that arrived right behind it in the assembler for EventsFor.
	const bool bAnswered = ReadFrames(15.0, [this](const std::vector<uint8_t>& Body) {
		ConcertWire::FReader Reader(Body.data(), Body.size());
		uint8_t Kind = 0;
		ConcertWire::FWelcome Welcome;
		bJoined = Reader.U8(Kind) && Kind == uint8_t(ConcertWire::EKind::Welcome) && ConcertWire::FWelcome::Decode(Reader, Welcome);
		Self = Welcome.Self;
		Others = Welcome.Clients;
		if (!bJoined) Failure = "the first frame, of kind " + std::to_string(Kind) + ", is no welcome";
		return true;
	});
	const double Waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - Sent).count();
	if (!bAnswered) Failure = Waited < 15.0 ? "the connection ended after " + std::to_string(Waited) + " s without a welcome" : "no welcome within 15 s";
}

FRawSessionPeer::~FRawSessionPeer()
{
	Close();
}

void FRawSessionPeer::SendPayload(const std::vector<uint8_t>& Payload)
{
	ConcertWire::FSendEvent Event;
	// Others is filled once, from the welcome, so a test has to join the receiver before the
	// sender.
	for (const ConcertWire::FClient& Other : Others) Event.Destinations.push_back(Other.Id);
	Event.Flags = 3;
	Event.Payload = Payload;
	SendBytes(Event.Encode());
}

// Adds no framing, so a test can send half a frame or two frames in one write.
void FRawSessionPeer::SendBytes(const std::vector<uint8_t>& Bytes)
{
	if (Socket >= 0) ConcertWire::SendAll(Socket, Bytes);
}

std::vector<std::vector<uint8_t>> FRawSessionPeer::EventsFor(const std::string& Path, double Seconds)
{
	std::vector<std::vector<uint8_t>> Events;
	ReadFrames(Seconds, [&](const std::vector<uint8_t>& Body) {
		ConcertWire::FReader Reader(Body.data(), Body.size());
		uint8_t Kind = 0;
		ConcertWire::FEvent Event;
		if (!Reader.U8(Kind) || Kind != uint8_t(ConcertWire::EKind::Event) || !ConcertWire::FEvent::Decode(Reader, Event)) return false;
		ConcertWire::FReader Payload(Event.Payload.data(), Event.Payload.size());
		std::string EventPath;
		if (Payload.String(EventPath) && EventPath == Path) Events.push_back(std::move(Event.Payload));
		// Never ends the reading early: the call lasts all of Seconds while the connection holds,
		// and drops the frames that don't match, client-left reports included.
		return false;
	});
	return Events;
}

bool FRawSessionPeer::SeesClientLeave(const ConcertWire::FEndpointId& Id, double Seconds)
{
	return ReadFrames(Seconds, [&Id](const std::vector<uint8_t>& Body) {
		ConcertWire::FReader Reader(Body.data(), Body.size());
		uint8_t Kind = 0;
		ConcertWire::FClient Client;
		return Reader.U8(Kind) && Kind == uint8_t(ConcertWire::EKind::ClientLeft) && ConcertWire::DecodeClient(Reader, Client) && Client.Id == Id;
	});
}

bool FRawSessionPeer::ReadFrames(double Seconds, const std::function<bool(const std::vector<uint8_t>&)>& Take)
{
	const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
	while (Socket >= 0)
	{
		// One receive can complete several frames, and poll does not report bytes already taken
		// off the socket, so the assembler is emptied before the wait.
		while (std::optional<std::vector<uint8_t>> Body = Assembler.Next())
			if (Take(*Body)) return true;
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now()).count();
		// Also keeps a negative timeout from poll, which would wait without end.
		if (Left <= 0) return false;
		pollfd Polled{Socket, POLLIN, 0};
		if (::poll(&Polled, 1, static_cast<int>(Left)) <= 0) continue;
		if (!ConcertWire::ReceiveSome(Socket, Assembler)) return false;
	}
	return false;
}

void FRawSessionPeer::Close()
{
	if (Socket < 0) return;
	::close(Socket);
	// Makes a second Close, such as the destructor's, do nothing, and stops later sends and reads.
	Socket = -1;
}

namespace RawPayloads
{
	namespace
	{
		// Writes a field's name and type; the caller must write the value straight after.
		void Tag(ConcertWire::FWriter& Writer, const char* Name, const char* Type)
		{
			Writer.String(Name);
			Writer.String(Type);
		}

		void Guid(ConcertWire::FWriter& Writer, const ConcertWire::FEndpointId& Id)
		{
			// A struct value starts with its field count, which has to match the tags that follow.
			Writer.U32(4);
			const char* Words[] = {"A", "B", "C", "D"};
			for (int Index = 0; Index < 4; ++Index)
			{
				Tag(Writer, Words[Index], "uint32");
				Writer.U32(Id[Index]);
			}
		}
	}

	std::vector<uint8_t> Message(uint8_t Message, const ConcertWire::FEndpointId& Endpoint, bool bIsAuthority)
	{
		ConcertWire::FWriter Writer;
		Writer.String("/Script/VantorRuntime.VantorMessageEvent");
		Writer.U32(3);
		Tag(Writer, "Message", "EVantorMultiUserMessage");
		Writer.U8(Message);
		Tag(Writer, "EndpointID", "FGuid");
		Guid(Writer, Endpoint);
		Tag(Writer, "bIsAuthority", "bool");
		Writer.U8(bIsAuthority ? 1 : 0);
		return Writer.Data();
	}

	std::vector<uint8_t> ProjectRequest(uint8_t SyncType)
	{
		ConcertWire::FWriter Writer;
		Writer.String("/Script/VantorRuntime.VantorProjectEvent");
		Writer.U32(1);
		Tag(Writer, "SyncType", "EVantorMultiUserSyncType");
		Writer.U8(SyncType);
		return Writer.Data();
	}

	std::vector<uint8_t> Files(const std::vector<FFile>& Files, uint8_t SyncType)
	{
		ConcertWire::FWriter Writer;
		Writer.String("/Script/VantorRuntime.VantorSyncFileDataEvent");
		Writer.U32(2);
		Tag(Writer, "FileDatas", "TArray<FVantorFileData>");
		// The array's length; its elements carry no tag of their own, just a field count of 4
		// each.
		Writer.U32(static_cast<uint32_t>(Files.size()));
		for (const FFile& File : Files)
		{
			Writer.U32(4);
			Tag(Writer, "FilePath", "FString");
			Writer.String(File.Path);
			Tag(Writer, "FileData", "TArray<uint8>");
			Writer.String(File.Bytes);
			Tag(Writer, "FileType", "EVantorFileType");
			Writer.U8(File.FileType);
			Tag(Writer, "ID", "FVantorIdentifier");
			Writer.U32(1);
			Tag(Writer, "Identifier", "uint32");
			Writer.U32(File.Id);
		}
		Tag(Writer, "SyncType", "EVantorMultiUserSyncType");
		Writer.U8(SyncType);
		return Writer.Data();
	}

	// Reads only as far as the first field, which must be "Message": a payload built by Message(2,
	// ...) gives 2. A byte is at most 255, so -1 cannot be a real value.
	int MessageOf(const std::vector<uint8_t>& Payload)
	{
		ConcertWire::FReader Reader(Payload.data(), Payload.size());
		std::string Path;
		uint32_t Fields = 0;
		std::string Name;
		std::string Type;
		uint8_t Value = 0;
		const bool bMessage = Reader.String(Path) && Path == "/Script/VantorRuntime.VantorMessageEvent" && Reader.U32(Fields) && Reader.String(Name) &&
			Name == "Message" && Reader.String(Type) && Reader.U8(Value);
		return bMessage ? Value : -1;
	}

	std::string EndpointText(const ConcertWire::FEndpointId& Id)
	{
		// Four words of eight hex digits and the terminator take 33 bytes; a word of 0xAB becomes
		// "000000AB".
		char Text[40];
		std::snprintf(Text, sizeof(Text), "%08X%08X%08X%08X", Id[0], Id[1], Id[2], Id[3]);
		return Text;
	}

	std::vector<uint8_t> UnknownStruct()
	{
		ConcertWire::FWriter Writer;
		Writer.String("/Script/VantorRuntime.VantorNoSuchEvent");
		// No fields, so the payload ends here and is still well formed.
		Writer.U32(0);
		return Writer.Data();
	}
}
