// A received OSC datagram through the server's handling: bundles logged, messages parsed and
// their commands carried out on the core, every argument reader and the printed form.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/LogQueue.h"
#include "devices/remote/OSCController.h"

namespace
{

void DrainLog()
{
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Tessaly::OSCController* controller = new Tessaly::OSCController();
    if (size > Tessaly::OSCController::DatagramCapacity)
        return 0;
    const std::span<const uint8_t> datagram(data, size);
    if (std::optional<Tessaly::OscMessage> message = Tessaly::OscMessage::Parse(datagram))
    {
        message->PrintedForm();
        // By the type tags, up to their end or the first tag of a kind not read.
        using Kind = Tessaly::OscTaggedArgument::Kind;
        Tessaly::OscMessage tagged = *message;
        for (Kind read = tagged.NextArgument().Is; read != Kind::Missing && read != Kind::Other;)
            read = tagged.NextArgument().Is;
    }
    const std::atomic<bool> running{true};
    controller->HandleDatagram(datagram, running);
    DrainLog();
    return 0;
}
