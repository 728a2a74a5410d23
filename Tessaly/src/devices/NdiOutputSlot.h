#pragma once

#include <memory>
#include <mutex>

#include "devices/NdiSender.h"

namespace Tessaly
{

// Holds the NDI sender of the running companion link. The game thread starts and stops it
// while the render thread sends through it: a caller of Get shares ownership for as long as
// it uses the sender, and Stop closes the sender before anyone finds the slot empty.
class NdiOutputSlot
{
public:
    NdiOutputSlot() = default;
    ~NdiOutputSlot();

    NdiOutputSlot(const NdiOutputSlot&) = delete;
    NdiOutputSlot& operator=(const NdiOutputSlot&) = delete;

    // Creates the sender unless one is held. It is kept even when the runtime gave it no send
    // instance, so the link still runs on a machine without NDI.
    void Start();
    // Closes and drops the sender; false when none was held.
    bool Stop();
    // The sender, or null while none is held.
    std::shared_ptr<NdiSender> Get() const;

private:
    mutable std::mutex Lock;
    std::shared_ptr<NdiSender> Sender;
};

// The process's NDI output, reached by the STREAM_ exports.
NdiOutputSlot& GetNdiOutput();

}
