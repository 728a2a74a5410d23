#include <cstdio>

#include <rtc_base/logging.h>

#include "ProcessOptions.h"
#include "WebRTCProcess.h"

// The core hands over its end of the control channel as descriptor 3 and the frame ring as 4.
int main(int argc, char** argv)
{
    constexpr int ControlDescriptor = 3;
    constexpr int RingDescriptor = 4;
    // The library's own diagnostics would flood the core's stderr.
    rtc::LogMessage::LogToDebug(rtc::LS_ERROR);
    std::string error;
    const std::optional<Tessaly::WebRTC::ProcessOptions> options = Tessaly::WebRTC::ParseProcessOptions(argc, argv, error);
    if (!options)
    {
        std::fprintf(stderr, "vantor-webrtc: %s\nusage: vantor-webrtc --signalling ws://127.0.0.1:<port>/VantorServer [--max-peers <n>]\n",
                     error.c_str());
        return 2;
    }
    return Tessaly::WebRTC::RunWebRTCProcess(*options, ControlDescriptor, RingDescriptor);
}
