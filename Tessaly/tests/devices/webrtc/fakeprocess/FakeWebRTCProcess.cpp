// Plays the WebRTC process over the link for the core's tests. What it does is read from the
// file "fake-behaviour" beside the path it was started as:
//   serve <peers>   Ready, one Log line of its arguments, Peers <peers>, then a Log line
//                   "frame <width>x<height> slot <n>" for each announced frame until Shutdown
//   crash <peers>   as serve, but aborts on the first frame
//   exit            Ready, then exits 3
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "devices/webrtc/link/ControlChannel.h"
#include "devices/webrtc/link/FrameRing.h"

using namespace Tessaly::WebRTC;

namespace
{

constexpr uint8_t InfoLevel = 2;
constexpr uint8_t ErrorLevel = 0;

void Log(ControlChannel& channel, uint8_t level, const std::string& text)
{
    channel.Send(LogMessage{level, text});
}

}

int main(int argc, char** argv)
{
    ControlChannel channel(3);
    std::string error;
    const std::unique_ptr<FrameRing> ring = FrameRing::Map(4, error);
    std::string behaviour;
    uint32_t peers = 0;
    std::ifstream(std::filesystem::path(argv[0]).parent_path() / "fake-behaviour") >> behaviour >> peers;

    channel.Send(ReadyMessage{});
    if (behaviour == "exit")
        return 3;
    std::string arguments = "fake process:";
    for (int index = 1; index < argc; ++index)
        arguments += std::string(" ") + argv[index];
    Log(channel, InfoLevel, arguments);
    if (!ring)
        Log(channel, ErrorLevel, "fake process: no frame ring: " + error);
    channel.Send(PeersMessage{peers});

    for (;;)
    {
        bool closed = false;
        const std::optional<ControlMessage> message = channel.Receive(std::chrono::seconds(1), closed);
        if (closed)
            return 0;
        if (!message)
            continue;
        if (std::holds_alternative<ShutdownMessage>(*message))
        {
            Log(channel, InfoLevel, "fake process: shutting down");
            return 0;
        }
        if (const auto* ready = std::get_if<FrameReadyMessage>(&*message); ready != nullptr && ring)
        {
            if (behaviour == "crash")
                std::abort();
            FrameDescription frame;
            const uint8_t* pixels = nullptr;
            if (!ring->Read(ready->Slot, frame, pixels))
            {
                Log(channel, ErrorLevel, "fake process: unsound slot " + std::to_string(ready->Slot));
                continue;
            }
            Log(channel, InfoLevel,
                "frame " + std::to_string(frame.Width) + "x" + std::to_string(frame.Height) + " slot " +
                    std::to_string(ready->Slot) + " first byte " + std::to_string(pixels[0]));
            ring->Release(ready->Slot);
        }
    }
}
