// A received capture datagram through the listener's handling: its text read as XML and the
// take name followed on the core.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/LogQueue.h"
#include "devices/remote/ViconShogunListener.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Tessaly::ViconShogunListener listener;
    if (size > Tessaly::ViconShogunListener::DatagramCapacity)
        return 0;
    const std::atomic<bool> running{true};
    listener.HandleDatagram(std::span<const uint8_t>(data, size), running);
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
    return 0;
}
