// One package from the companion app through the package handler, as the link hands it over:
// frame byte first. Every package is carried out on the core, whose takes and settings it may
// change; the pose and joystick input go to the handler's own targets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/LogQueue.h"
#include "core/Main.h"
#include "devices/companion/CompanionPackageHandler.h"
#include "devices/joysticks/ARKitJoystickController.h"

namespace
{

struct Targets
{
    Tessaly::CompanionPose Pose;
    Tessaly::ARKitJoystickController Primary{Tessaly::Main::Get().Bindings()};
    Tessaly::ARKitJoystickController Secondary{Tessaly::Main::Get().Bindings()};
    Tessaly::CompanionPackageHandler Handler{Tessaly::Main::Get(), Pose, Primary, Secondary};
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Targets* targets = new Targets();
    targets->Handler.Handle(std::span<const uint8_t>(data, size));
    Tessaly::LogEntry entry;
    while (Tessaly::LogQueue::Front(entry))
        Tessaly::LogQueue::PopFront();
    return 0;
}
