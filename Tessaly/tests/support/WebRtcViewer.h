#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/trackers/ChildProcess.h"
#include "support/TempFolder.h"

namespace TessalyTest
{

enum class WebRtcViewerKind
{
    None,
    Chromium,
    NativeReceiver
};

// What a viewer last said it decoded.
struct WebRtcViewerReport
{
    uint64_t Frames = 0;
    int Width = 0;
    int Height = 0;
    // How many colours the viewer page saw in the picture; -1 from a viewer that does not look.
    int Colours = -1;
};

// A real viewer of the viewport stream, connected to meetpoint at the port as a client: headless
// Chromium on tests/interop/webrtc/viewer.html, or where Chromium is missing or does not report
// within the start-up time, the native receiver. Both say each second what they decoded; the
// viewer ends (with everything it started) when this goes.
class WebRtcViewer
{
public:
    explicit WebRtcViewer(int port,
                          const std::vector<WebRtcViewerKind>& tryInOrder = {WebRtcViewerKind::Chromium,
                                                                            WebRtcViewerKind::NativeReceiver},
                          std::chrono::milliseconds startTime = std::chrono::seconds(30));
    ~WebRtcViewer();
    WebRtcViewer(const WebRtcViewer&) = delete;
    WebRtcViewer& operator=(const WebRtcViewer&) = delete;

    // Which one runs; None when neither started.
    WebRtcViewerKind Kind() const { return Running; }
    static const char* Name(WebRtcViewerKind kind);
    // Chromium's WebRTC gathers no loopback candidates: on a machine with no other network up
    // it cannot connect to anything.
    static bool ChromiumCanConnect();
    // Whether Chromium gathers host candidates for a page that may not use the camera, as the
    // viewer page: it does only on the interface of a default route, so none where there is none.
    static bool ChromiumGathersHostCandidates();
    // Whether something listens at the TCP port on 127.0.0.1, as meetpoint does once it is up.
    static bool LoopbackListens(int port);

    WebRtcViewerReport Latest();
    // Waits until the latest report meets the condition; false when it did not within the timeout
    // or the viewer ended.
    bool WaitFor(const std::function<bool(const WebRtcViewerReport&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Everything the viewer wrote, for a failure message.
    std::string Output() const;

private:
    bool Start(WebRtcViewerKind kind, int port, std::chrono::milliseconds startTime);
    bool Spawn(const std::vector<std::string>& words);
    bool HasEnded();
    void End();
    // Reads what the viewer wrote since the last look; true when a report was among it.
    bool ReadReports();

    TempFolder Folder;
    WebRtcViewerKind Running = WebRtcViewerKind::None;
    Tessaly::ChildProcess Viewer;
    bool Spawned = false;
    uintmax_t ReadUpTo = 0;
    std::string PartialLine;
    bool Reported = false;
    WebRtcViewerReport Last;
};

}
