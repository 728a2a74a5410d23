// A core in a process of its own that pulls the zoom, one new focal length a frame, and then
// shuts down by returning from main. Arguments: per-user folder, project folder, frame count,
// milliseconds between frames, and the mode: 0 to pull, 1 to stop just before the first file
// replacement of the pull, 2 to pull while a folder stands in the project settings file's place,
// run frames a second longer, and take the folder away just before the shut-down.
// It prints "ready <focal length>" once the files hold the state before the pull, and
// "done <files replaced during the pull> <milliseconds> <last focal length>" after the last frame.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/CfgApi.h"
#include "Tessaly/API/MainApi.h"
#include "core/FileSystem.h"
#include "core/Main.h"
#include "support/ZoomLens.h"

namespace
{

std::atomic<int> Replacements{0};

void CountReplacement()
{
    ++Replacements;
}

// Tells the parent and waits to be killed.
void StopBeforeReplacement()
{
    std::fputs("stop\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

float FocalLengthOfFrame(int frame)
{
    return 24.0f + static_cast<float>(frame % 1200) * 0.05f;
}

}

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    setenv("APPDATA", argv[1], 1);
    const int frames = std::atoi(argv[3]);
    const std::chrono::milliseconds gap(std::atoi(argv[4]));
    const std::string mode = argv[5];
    const bool stopBeforeReplacement = mode == "1";
    const bool blocked = mode == "2";
    const std::filesystem::path projectFile = std::filesystem::path(argv[2]) / "ProjectSettings.cfg";
    if (!Tessaly::API::MAIN_Initialize(String("Pull"), String(argv[2]), String(), 100.0f) ||
        !TessalyTest::EquipZoomLens())
        return 3;
    Tessaly::API::CFG_ForceSaveAll(true);
    std::printf("ready %.9g\n", Tessaly::Main::Get().CameraParams().GetFocalLength());
    std::fflush(stdout);
    Tessaly::FileSystem::SetBeforeChangeHook(stopBeforeReplacement ? StopBeforeReplacement : CountReplacement);
    if (blocked)
    {
        std::filesystem::remove(projectFile);
        std::filesystem::create_directories(projectFile / "blocked");
    }
    const auto start = std::chrono::steady_clock::now();
    double time = 0.0;
    for (int frame = 0; frame < frames; ++frame)
    {
        Tessaly::API::CAM_SetFocalLength(FocalLengthOfFrame(frame));
        Tessaly::API::MAIN_Update(time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, false);
        std::this_thread::sleep_for(gap);
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (blocked)
    {
        // Time enough for the writer to be handed the last state and fail it.
        for (int frame = 0; frame < 100; ++frame)
        {
            Tessaly::API::MAIN_Update(time += 1.0 / 60.0, 1.0 / 60.0, 0, 0.0, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::filesystem::remove_all(projectFile);
    }
    std::printf("done %d %lld %.9g\n", Replacements.load(), static_cast<long long>(elapsed.count()),
                Tessaly::Main::Get().CameraParams().GetFocalLength());
    std::fflush(stdout);
    return 0;
}
