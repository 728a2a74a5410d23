/*
 * Starts the signalling server and the WebRTC process, then passes frames one way and reports the
 * other. SendFrame writes the pixels into the ring and sends the slot number over the control
 * channel, while the reader thread turns messages from that channel into log lines and atomics.
 * PeerLock orders SendFrame against Shutdown, which tells the process to stop, ends both children
 * and only then joins the reader.
 */
#include "devices/webrtc/WebRTCController.h"

#include <filesystem>
#include <variant>

#include "core/Log.h"
#include "devices/webrtc/SignallingServer.h"

namespace Tessaly::WebRTC
{

namespace
{

constexpr std::chrono::milliseconds ReceivePeriod{500};
// The process closes its peers and the signalling socket before it exits.
constexpr std::chrono::seconds ProcessGrace{3};
constexpr char ServerId[] = "VantorServer";

}

WebRTCController::WebRTCController(const WebRTCLaunchSettings& settings)
{
    // A failed launch is only logged, and the WebRTC process is started all the same.
    LaunchSignallingServer(settings.DeployFolder, std::to_string(settings.Port), SignallingServer);
    if (StartProcess(settings))
        Reader = std::thread([this] { ReadProcessMessages(); });
}

WebRTCController::~WebRTCController()
{
    Shutdown();
}

bool WebRTCController::StartProcess(const WebRTCLaunchSettings& settings)
{
    std::string error;
    Ring = FrameRing::Create(FrameRing::DefaultSlotBytes, error);
    if (!Ring)
    {
        TESSALY_LOG(Level::Error, "Could not create the frame ring of the WebRTC process: " + error);
        return false;
    }
    auto [channel, processEnd] = ControlChannel::CreatePair(error);
    if (!channel.IsOpen())
    {
        TESSALY_LOG(Level::Error, "Could not create the control channel of the WebRTC process: " + error);
        return false;
    }
    Channel = std::move(channel);
    // Were the parent to keep this end open, the death of the process would not show as a closed
    // channel. The local owner closes it on success and on failure alike.
    const ControlChannel processChannel(processEnd); // the parent's copy goes once it is handed over
    const std::filesystem::path program = std::filesystem::path(settings.DeployFolder) / ProgramName;
    const std::string url = "ws://127.0.0.1:" + std::to_string(settings.Port) + "/" + ServerId;
    if (!Process.Start(program, {"--signalling", url, "--max-peers", std::to_string(settings.MaxPeers)}, error,
                       {processEnd, Ring->Descriptor()}))
    {
        TESSALY_LOG(Level::Error, "Could not start the WebRTC process " + program.string() + ": " + error);
        return false;
    }
    return true;
}

void WebRTCController::ReadProcessMessages()
{
    for (;;)
    {
        bool closed = false;
        const std::optional<ControlMessage> message = Channel.Receive(ReceivePeriod, closed);
        if (closed)
            break;
        // Nothing usable came within the period, which is no reason to stop.
        if (!message)
            continue;
        if (const auto* line = std::get_if<LogMessage>(&*message))
            TESSALY_LOG_AS("WebRTCProcess", line->Level, line->Text);
        else if (const auto* peers = std::get_if<PeersMessage>(&*message))
            PeerCount.store(peers->Count);
        else if (std::holds_alternative<ReadyMessage>(*message))
            ProcessReady.store(true);
    }
    // From here on SendFrame returns before it copies anything into the ring.
    PeerCount.store(0);
    ProcessReady.store(false);
    // Shutdown sets Stopping before it sends its message, so an end that was asked for is not
    // reported as a loss.
    if (!Stopping.load())
        TESSALY_LOG(Level::Error, "The WebRTC process has ended; the viewport stream is lost.");
}

void WebRTCController::Shutdown()
{
    {
        // Waits for a frame being handed over and makes later ones see Stopped. The lock is
        // released before the processes are ended, so the render thread is not held up during the
        // grace period.
        const std::lock_guard guard(PeerLock);
        if (Stopped)
            return;
        Stopped = true;
        // The reader checks this atomic without PeerLock; Stopped is read only under the lock.
        Stopping.store(true);
        Channel.Send(ShutdownMessage{});
    }
    Process.End(ProcessGrace);
    SignallingServer.End(std::chrono::milliseconds(0));
    // Makes the reader see a closed channel, so that the join below can return.
    Channel.ShutdownBoth();
    if (Reader.joinable())
        Reader.join();
}

bool WebRTCController::SendFrame(const FrameDescription& frame, const uint8_t* pixels)
{
    const std::lock_guard guard(PeerLock);
    // Ring is null when its creation failed, and with no peer the cost of copying the pixels is
    // spared.
    if (Stopped || !Ring || PeerCount.load() == 0)
        return false;
    if (!Ring->Fits(frame))
    {
        // Once: the render thread sends the same kind of frame many times a second.
        if (!WarnedUnfitFrame.exchange(true))
            TESSALY_LOG(Level::Warning, "Viewport frames of " + std::to_string(frame.Width) + "x" +
                                            std::to_string(frame.Height) + " in pixel format " +
                                            std::to_string(frame.Format) + " cannot be streamed.");
        return false;
    }
    // Without a free slot the frame is dropped: the process is still reading the others.
    const std::optional<uint32_t> slot = Ring->Write(frame, pixels);
    if (!slot)
        return false;
    // After a successful send the slot stays taken, because the process has yet to read it; only a
    // failed send gives it back here.
    if (Channel.Send(FrameReadyMessage{*slot}))
        return true;
    // Nobody will read it.
    Ring->Release(*slot);
    return false;
}

}
