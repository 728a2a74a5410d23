// A byte stream as the session server and the multi-user client read it: cut into frames at
// every split the input's first byte picks, each frame body decoded as every message kind. No
// read may pass a frame's end, and a length above the limit stops the stream.
#include <cstddef>
#include <cstdint>

#include "ConcertWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = 1 + data[0] % 64;
    ConcertWire::FFrameAssembler assembler;
    for (size_t offset = 1; offset < size; offset += chunk)
    {
        assembler.Append(data + offset, offset + chunk <= size ? chunk : size - offset);
        while (std::optional<std::vector<uint8_t>> body = assembler.Next())
        {
            const auto decode = [&body](auto decoder) {
                ConcertWire::FReader reader(body->data(), body->size());
                uint8_t kind = 0;
                reader.U8(kind);
                decoder(reader);
            };
            decode([](ConcertWire::FReader& reader) { ConcertWire::FHello out; ConcertWire::FHello::Decode(reader, out); });
            decode([](ConcertWire::FReader& reader) { ConcertWire::FSendEvent out; ConcertWire::FSendEvent::Decode(reader, out); });
            decode([](ConcertWire::FReader& reader) { ConcertWire::FWelcome out; ConcertWire::FWelcome::Decode(reader, out); });
            decode([](ConcertWire::FReader& reader) { ConcertWire::FClient out; ConcertWire::DecodeClient(reader, out); });
            decode([](ConcertWire::FReader& reader) { ConcertWire::FEvent out; ConcertWire::FEvent::Decode(reader, out); });
        }
        if (assembler.IsOversized())
            break;
    }
    return 0;
}
