// The stand-in's form of a custom event on the wire: the struct's path ("/Script/Module.Name"),
// then its properties in declaration order, each as its name, its C++ type and its value. A
// value is: bool one byte (0 or 1); numbers and enums their little-endian bytes; strings and
// names a 32-bit byte count and UTF-8; a struct a 32-bit property count and its properties, tagged
// as above; an array a 32-bit element count and the elements' values. The same build runs on
// every editor of a session, so a decoder takes only the struct as its own build declares it.
#pragma once

#include "Containers/UnrealString.h"
#include "Templates/UniquePtr.h"
#include "UObject/StructOnScope.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ConcertWire
{
	class FWriter;
	class FStreamReader;
}

namespace UE::StandIn::Concert
{
	// False, with the reason, for a property kind the wire has no form for.
	CONCERT_API bool EncodeCustomEvent(const UScriptStruct& EventType, const void* Event, std::vector<uint8_t>& OutPayload, FString& OutError);
	// The same into a writer; a writer that borrows keeps large byte arrays where the event has
	// them, so the event must live, unchanged, until the writer's segments are sent.
	CONCERT_API bool EncodeCustomEventInto(const UScriptStruct& EventType, const void* Event, ConcertWire::FWriter& Writer, FString& OutError);
	// The event, in a struct of its type; null, with the reason, for an unknown struct or a
	// payload that is not an event of it.
	CONCERT_API TUniquePtr<FStructOnScope> DecodeCustomEvent(const uint8_t* Payload, std::size_t Size, FString& OutError);
	// The same from a stream, as its bytes come: the payload is the rest of the reader's run. It
	// runs off the game thread, so it knows only the struct types already registered.
	CONCERT_API TUniquePtr<FStructOnScope> DecodeCustomEvent(ConcertWire::FStreamReader& Reader, FString& OutError);
}
