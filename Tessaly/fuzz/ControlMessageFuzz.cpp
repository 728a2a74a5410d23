// A datagram from the WebRTC process through the control-message decoder: whatever it accepts
// encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "devices/webrtc/link/ControlMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto message = Tessaly::WebRTC::DecodeControlMessage(bytes))
        if (Tessaly::WebRTC::EncodeControlMessage(*message) != bytes)
            std::abort();
    return 0;
}
