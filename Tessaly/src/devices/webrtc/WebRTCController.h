#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Tessaly/ViewportSize.h"
#include "devices/StreamedViewportSize.h"
#include "devices/trackers/ChildProcess.h"
#include "devices/webrtc/link/ControlChannel.h"
#include "devices/webrtc/link/FrameRing.h"

namespace Tessaly::WebRTC
{

// Where and how the controller starts its children.
struct WebRTCLaunchSettings
{
    std::string DeployFolder;  // holds vantor-webrtc; the signalling server's folder derives from it
    uint16_t Port = 8888;      // the companion-app port, on which the signalling server listens
    uint32_t MaxPeers = 8;
};

// The viewport stream to remote clients over WebRTC. The media runs in the WebRTC process,
// a child this controller starts beside the signalling server and talks to over the link: the
// controller hands it frames, and turns what it reports (log lines, the number of client
// peers) into its own state. A process that ends or crashes is a lost stream, never the core's
// end. The reader thread of the link never takes the core lock.
class WebRTCController
{
public:
    static constexpr char ProgramName[] = "vantor-webrtc";

    explicit WebRTCController(const WebRTCLaunchSettings& settings);
    ~WebRTCController();
    WebRTCController(const WebRTCController&) = delete;
    WebRTCController& operator=(const WebRTCController&) = delete;

    // The shutdown sequence: Shutdown to the process, end the process, end the signalling
    // server, join the reader. Frames sent afterwards are dropped. Runs once.
    void Shutdown();

    // Render thread: under the peer lock, and only while the process serves a client peer,
    // copies the frame into the ring and announces it. False when the frame was not handed over.
    bool SendFrame(const FrameDescription& frame, const uint8_t* pixels);

    uint32_t GetPeerCount() const { return PeerCount.load(); }
    bool IsProcessReady() const { return ProcessReady.load(); }

    // Stores the size, and marks it changed when either value differs.
    void SetViewportSize(ViewportSize size) { StreamedSize.Set(size); }
    ViewportSize GetViewportSize() const { return StreamedSize.Get(); }
    // Whether the size changed since the last call.
    bool TakeSizeChanged() { return StreamedSize.TakeChanged(); }

private:
    bool StartProcess(const WebRTCLaunchSettings& settings);
    void ReadProcessMessages();

    StreamedViewportSize StreamedSize;

    // Guards the frame hand-over against the shutdown.
    std::mutex PeerLock;
    bool Stopped = false;
    std::atomic<bool> Stopping = false;
    std::atomic<uint32_t> PeerCount = 0;
    std::atomic<bool> ProcessReady = false;
    std::atomic<bool> WarnedUnfitFrame = false;

    ChildProcess SignallingServer;
    ChildProcess Process;
    std::unique_ptr<FrameRing> Ring;
    ControlChannel Channel;
    std::thread Reader;
};

}
