// A client of the session server that speaks the wire by hand: it joins, and sends frames and
// custom event payloads written byte by byte, including ones no editor would send.
#pragma once

#include "ConcertWire.h"

#include <functional>
#include <string>
#include <vector>

class FRawSessionPeer
{
public:
	// Joins the session, waiting at most fifteen seconds for the welcome; the clients already
	// there are in Others.
	FRawSessionPeer(unsigned Port, const std::string& Session);
	~FRawSessionPeer();
	bool IsJoined() const { return bJoined; }
	// Why the join failed, for a test's message; empty once joined.
	const std::string& JoinFailure() const { return Failure; }
	int Descriptor() const { return Socket; }
	// A custom event payload to every other client.
	void SendPayload(const std::vector<uint8_t>& Payload);
	void SendBytes(const std::vector<uint8_t>& Bytes);
	void Close();
	// The payloads of the events that arrive within Seconds, whose struct path is Path.
	std::vector<std::vector<uint8_t>> EventsFor(const std::string& Path, double Seconds);
	// Whether the server reports within Seconds that the client Id left.
	bool SeesClientLeave(const ConcertWire::FEndpointId& Id, double Seconds);

	ConcertWire::FEndpointId Self{};
	std::vector<ConcertWire::FClient> Others;

private:
	// Hands each frame body that arrives within Seconds to Take until it returns true.
	bool ReadFrames(double Seconds, const std::function<bool(const std::vector<uint8_t>&)>& Take);

	int Socket = -1;
	bool bJoined = false;
	std::string Failure;
	ConcertWire::FFrameAssembler Assembler;
};

// Custom event payloads in the wire's tagged form, written field by field.
namespace RawPayloads
{
	struct FFile
	{
		std::string Path;
		std::string Bytes;
		uint8_t FileType = 0;
		uint32_t Id = 0;
	};

	std::vector<uint8_t> Message(uint8_t Message, const ConcertWire::FEndpointId& Endpoint, bool bIsAuthority);
	std::vector<uint8_t> ProjectRequest(uint8_t SyncType);
	std::vector<uint8_t> Files(const std::vector<FFile>& Files, uint8_t SyncType);
	std::vector<uint8_t> UnknownStruct();
	// The message value of a message event's payload; -1 for another payload.
	int MessageOf(const std::vector<uint8_t>& Payload);
	// The endpoint's text in the editors' log lines.
	std::string EndpointText(const ConcertWire::FEndpointId& Id);
}
