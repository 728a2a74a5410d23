// A custom event's payload as the multi-user client decodes it: a struct path and tagged
// properties, decoded into a reflected event (strings, byte and struct arrays, nested structs,
// enums, bools) or refused. No read may pass
// the payload's end, and a refused payload leaves no partly built event behind.
#include <cstddef>
#include <cstdint>

#include "ConcertCustomEventCodec.h"
#include "SessionEventFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The fixture's events are registered with its library; naming one keeps it linked.
    static const UScriptStruct* known = FFixtureSessionEvent::StaticStruct();
    (void)known;
    FString error;
    const TUniquePtr<FStructOnScope> event = UE::StandIn::Concert::DecodeCustomEvent(data, size, error);
    if (event.IsValid())
    {
        std::vector<uint8_t> again;
        UE::StandIn::Concert::EncodeCustomEvent(*static_cast<const UScriptStruct*>(event->GetStruct()), event->GetStructMemory(), again, error);
    }
    return 0;
}
