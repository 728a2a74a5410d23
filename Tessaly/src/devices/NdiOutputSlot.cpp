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
    std::shared_ptr<NdiSender> stopped;
    {
        const std::lock_guard guard(Lock);
        stopped = std::exchange(Sender, nullptr);
    }
    if (stopped == nullptr)
        return false;
    // Here, on the stopping thread, rather than wherever the last reference goes.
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
