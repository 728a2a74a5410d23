/*
 * Runs the streaming process as one loop over the control channel. Each announced slot is read
 * from the shared ring, converted to I420 if a client is connected, released, and handed to the
 * controller as a video frame. Log lines and client counts go back over the same channel, so the
 * channel has to outlive both the controller and the log sink.
 */
#include "WebRTCProcess.h"

#include <cstdio>

#include <api/video/video_frame.h>
#include <rtc_base/time_utils.h>

#include "FrameConversion.h"
#include "ProcessLog.h"
#include "WebRTCController.h"
#include "devices/webrtc/link/ControlChannel.h"
#include "devices/webrtc/link/FrameRing.h"

namespace Tessaly::WebRTC
{
namespace
{
constexpr auto ReceiveTimeout = std::chrono::milliseconds(500);

// Converts the announced slot, when anyone watches, and gives the slot back at once.
void StreamFrame(FrameRing* ring, WebRTCController& controller, uint32_t slot)
{
    FrameDescription description;
    const uint8_t* pixels = nullptr;
    // The slot number comes from a message, so it is checked again before Release: a slot equal to
    // SlotCount is logged but not released.
    if (!ring || !ring->Read(slot, description, pixels))
    {
        Log(LogLevel::Warning, "Dropped frame slot " + std::to_string(slot) + ": not a readable frame.");
        if (ring && slot < FrameRing::SlotCount)
            ring->Release(slot);
        return;
    }
    rtc::scoped_refptr<webrtc::I420Buffer> buffer;
    if (controller.HasClients())
        buffer = ConvertToI420(description.Width, description.Height, description.Stride, description.Format, pixels);
    // Must follow the conversion, which reads `pixels` out of the slot. It also runs when nobody
    // watches, otherwise the slot would stay taken.
    ring->Release(slot);
    // Stamped on the library's clock at arrival: the core's timestamps run on the engine's clock,
    // and the encoder drops every frame that seems older than the first one it saw.
    if (buffer)
        controller.SendFrame(webrtc::VideoFrame::Builder().set_video_frame_buffer(buffer).set_timestamp_us(rtc::TimeMicros()).build());
}
}

int RunWebRTCProcess(const ProcessOptions& options, int controlDescriptor, int ringDescriptor)
{
    ControlChannel channel(controlDescriptor);
    SetLogSink([&channel](uint8_t level, const std::string& text) {
        if (!channel.Send(LogMessage{level, text}))
            std::fprintf(stderr, "vantor-webrtc: %s\n", text.c_str());
    });
    std::string error;
    const std::unique_ptr<FrameRing> ring = FrameRing::Map(ringDescriptor, error);
    // A missing ring does not end the process: the loop still answers shutdown, and each announced
    // frame is dropped with a warning.
    if (!ring)
        Log(LogLevel::Error, "Could not map the frame ring: " + error);
    {
        // The inner scope destroys the controller while the channel and the sink still work, so
        // what it logs or reports while closing can still be sent.
        WebRTCController controller({options.SignallingUrl, options.MaxPeers}, [&channel](uint32_t count) { channel.Send(PeersMessage{count}); });
        channel.Send(ReadyMessage{});
        for (;;)
        {
            bool closed = false;
            const std::optional<ControlMessage> message = channel.Receive(ReceiveTimeout, closed);
            // A plain time-out gives no message and leaves `closed` false, so the loop just waits
            // again.
            if (closed || (message && std::holds_alternative<ShutdownMessage>(*message)))
                break;
            if (message && std::holds_alternative<FrameReadyMessage>(*message))
                StreamFrame(ring.get(), controller, std::get<FrameReadyMessage>(*message).Slot);
        }
    }
    // The sink refers to `channel`, so it is removed before the channel is destroyed.
    SetLogSink(nullptr);
    return 0;
}

}
