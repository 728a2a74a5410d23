/*
 * Alternates core updates with checks of the serializer's pending writes, for at least one update
 * and until about five seconds have passed.
 */
#include "support/SettingsWrites.h"

#include <chrono>
#include <thread>

#include "Tessaly/API/MainApi.h"
#include "core/CoreLock.h"
#include "core/Main.h"

namespace TessalyTest
{

namespace
{

bool WritesPending()
{
    // Held for this check alone, so the core is unlocked while the caller sleeps or updates.
    Tessaly::CoreLock lock;
    Tessaly::Main& main = Tessaly::Main::Get();
    return main.Serializer().HasSettingsWritesPending(main.Global(), main.Project());
}

}

bool FramesUntilSettingsWritten()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do
    {
        Tessaly::API::MAIN_Update(0.0, 1.0 / 60.0, 0, 0.0, false);
        if (!WritesPending())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}
