#include "devices/NdiOutputSlot.h"

#include <utility>

namespace Tessaly
{

NdiOutputSlot::~NdiOutputSlot()
{
    Stop();
}

void NdiOutputSlot::Start()
{
    const std::lock_guard guard(Lock);
    if (Sender == nullptr)
        Sender = std::make_shared<NdiSender>();
}

bool NdiOutputSlot::Stop()
{
    // Closed here, on the stopping thread, rather than wherever the last reference goes, and
    // under the lock: a send that finds no sender returns only once the runtime has let go of
    // the caller's pixels.
    const std::lock_guard guard(Lock);
    const std::shared_ptr<NdiSender> stopped = std::exchange(Sender, nullptr);
    if (stopped == nullptr)
        return false;
    stopped->Close();
    return true;
}

std::shared_ptr<NdiSender> NdiOutputSlot::Get() const
{
    const std::lock_guard guard(Lock);
    return Sender;
}

NdiOutputSlot& GetNdiOutput()
{
    static NdiOutputSlot output;
    return output;
}

}
