#pragma once

#include <memory>
#include <mutex>

#include "devices/webrtc/WebRTCController.h"

namespace Tessaly::WebRTC
{

// Holds the WebRTC controller of the running companion link. The game thread starts and stops
// it while the render thread hands frames to it: a caller of Get shares ownership for as long
// as it uses the controller, and Stop runs the controller's shutdown before letting go of it.
class WebRTCOutputSlot
{
public:
    WebRTCOutputSlot() = default;
    ~WebRTCOutputSlot();
    WebRTCOutputSlot(const WebRTCOutputSlot&) = delete;
    WebRTCOutputSlot& operator=(const WebRTCOutputSlot&) = delete;

    // Creates the controller unless one is held.
    void Start(const WebRTCLaunchSettings& settings);
    // Shuts the controller down and drops it; false when none was held.
    bool Stop();
    // The controller, or null while none is held.
    std::shared_ptr<WebRTCController> Get() const;

private:
    mutable std::mutex Lock;
    std::shared_ptr<WebRTCController> Controller;
};

// The process's WebRTC output, reached by the STREAM_ exports.
WebRTCOutputSlot& GetWebRTCOutput();

}
