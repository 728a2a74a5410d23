#include "devices/webrtc/WebRTCOutputSlot.h"

#include <utility>

namespace Tessaly::WebRTC
{

WebRTCOutputSlot::~WebRTCOutputSlot()
{
    Stop();
}

void WebRTCOutputSlot::Start(const WebRTCLaunchSettings& settings)
{
    const std::lock_guard guard(Lock);
    if (Controller == nullptr)
        Controller = std::make_shared<WebRTCController>(settings);
}

bool WebRTCOutputSlot::Stop()
{
    std::shared_ptr<WebRTCController> stopped;
    {
        const std::lock_guard guard(Lock);
        stopped = std::exchange(Controller, nullptr);
    }
    if (stopped == nullptr)
        return false;
    // Here, on the stopping thread, rather than wherever the last reference goes.
    stopped->Shutdown();
    return true;
}

std::shared_ptr<WebRTCController> WebRTCOutputSlot::Get() const
{
    const std::lock_guard guard(Lock);
    return Controller;
}

WebRTCOutputSlot& GetWebRTCOutput()
{
    static WebRTCOutputSlot output;
    return output;
}

}
