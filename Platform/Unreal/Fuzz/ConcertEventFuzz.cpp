// A custom event's payload as the multi-user client decodes it: a struct path and tagged
// properties, decoded into a reflected event (strings, byte and struct arrays, nested structs,
// enums, bools) or refused. No read may pass the payload's end, a refused payload leaves no
// partly built event behind, and a payload read from a stream in pieces (the input's size picks
// theirs) is decoded as the whole one is, leaving the stream at the payload's end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ConcertCustomEventCodec.h"
#include "ConcertWire.h"
#include "SessionEventFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fixture's events are registered with its library; naming one keeps it linked.
    static const UScriptStruct* known = FFixtureSessionEvent::StaticStruct();
    (void)known;
    const size_t piece = 1 + size % 97;
    FString error;
    const TUniquePtr<FStructOnScope> event = UE::StandIn::Concert::DecodeCustomEvent(data, size, error);
    std::vector<uint8_t> again;
    if (event.IsValid())
        UE::StandIn::Concert::EncodeCustomEvent(*static_cast<const UScriptStruct*>(event->GetStruct()), event->GetStructMemory(), again, error);

    // The payload, then bytes of a next frame the reader must leave alone.
    size_t offset = 0;
    const uint8_t after[] = {0xA5, 0x5A};
    ConcertWire::FStreamReader stream([&](uint8_t* into, size_t wanted) -> ssize_t {
        if (offset >= size + sizeof(after))
            return 0;
        const size_t count = std::min({wanted, piece, size + sizeof(after) - offset});
        for (size_t index = 0; index < count; ++index)
            into[index] = offset + index < size ? data[offset + index] : after[offset + index - size];
        offset += count;
        return static_cast<ssize_t>(count);
    });
    stream.Limit(size);
    FString streamError;
    const TUniquePtr<FStructOnScope> streamed = UE::StandIn::Concert::DecodeCustomEvent(stream, streamError);
    if (streamed.IsValid() != event.IsValid() || (!event.IsValid() && streamError != error))
        std::abort();
    if (streamed.IsValid())
    {
        std::vector<uint8_t> streamedAgain;
        UE::StandIn::Concert::EncodeCustomEvent(*static_cast<const UScriptStruct*>(streamed->GetStruct()), streamed->GetStructMemory(), streamedAgain, streamError);
        if (streamedAgain != again)
            std::abort();
    }
    if (!stream.SkipRest())
        std::abort();
    stream.Limit(sizeof(after));
    uint8_t next[sizeof(after)] = {};
    if (!stream.Raw(next, sizeof(next)) || std::memcmp(next, after, sizeof(after)) != 0)
        std::abort();
    return 0;
}
