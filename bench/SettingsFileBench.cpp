/*
 * Times writing the global and project settings to text and loading them back, plus a scaling run
 * over growing equipment lists. The two global benchmarks work on the shared Main after
 * FillLargeSettings has filled it, so they see the same large settings whichever runs first. The
 * project benchmarks take Main's project and camera as they stand, and the scaling run builds a
 * store of its own.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "core/Main.h"
#include "core/settings/GlobalSettings.h"
#include "devices/bindings/BindingManager.h"
#include "persistence/Serialization.h"
#include "support/IdleStoreOwner.h"

namespace
{

// A crew's well-used settings: 200 lens profiles and 100 joystick bindings of each kind.
void FillLargeSettings()
{
    // The static's initialiser runs on the first call only. The benchmark library may call a
    // benchmark function several times while it looks for an iteration count, and those calls must
    // not add the entries again.
    static const bool filled = [] {
        Tessaly::Main& main = Tessaly::Main::Get();
        for (int i = 0; i < 200; ++i)
        {
            Tessaly::LensProfile lens(String(("Lens " + std::to_string(i)).c_str()), 18.0f, 85.0f, 1.4f, 22.0f, 1);
            main.Global().SetLensProfile({}, lens);
        }
        for (int i = 0; i < 100; ++i)
        {
            Tessaly::CameraBinding camera;
            camera.Name = String(("Move " + std::to_string(i)).c_str());
            // Joystick numbers cycle through 0 to 7, so binding 10 gets number 2.
            camera.BoundJoyNumber = static_cast<uint8_t>(i % 8);
            main.Bindings().AddCameraBinding(camera);
            Tessaly::ActionBinding action;
            action.Name = String(("Action " + std::to_string(i)).c_str());
            action.Function = String("StartTake");
            main.Bindings().AddActionBinding(action);
        }
        return true;
    }();
    (void)filled;
}

void WriteGlobalSettingsFile(benchmark::State& state)
{
    FillLargeSettings();
    Tessaly::Main& main = Tessaly::Main::Get();
    const Tessaly::GlobalPeers peers = main.GlobalDocumentPeers();
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::WriteGlobalSettings(main.Global(), peers));
}

void ReadGlobalSettingsFile(benchmark::State& state)
{
    FillLargeSettings();
    Tessaly::Main& main = Tessaly::Main::Get();
    const Tessaly::GlobalPeers peers = main.GlobalDocumentPeers();
    // The text is written once, before the loop, so that only the load is timed.
    const std::string text = Tessaly::Serialization::WriteGlobalSettings(main.Global(), peers);
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::LoadGlobalSettings(text, main.Global(), peers));
}

// n entries in each of the four equipment packages: the time should grow in step with n.
void WriteManyEquipmentPackages(benchmark::State& state)
{
    // These are local so that a run holds just its own n entries, with none left from a smaller
    // size. The order matters: the store is built on the owner and the bindings on the store, and
    // they are destroyed in reverse.
    TessalyTest::IdleStoreOwner owner;
    Tessaly::GlobalSettings store(owner);
    Tessaly::BindingManager bindings(store);
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        // One name serves all four packages, and it differs for each i, so no two entries of a
        // package share a name.
        const String name(("Entry " + std::to_string(i)).c_str());
        store.SetLensProfile({}, Tessaly::LensProfile(name, 18.0f, 85.0f, 1.4f, 22.0f, 1));
        store.SetOutputFormat(0, {name, 24.0f, 12.0f, 1920, 1080, 0});
        Tessaly::CameraProfile camera;
        camera.Name = name;
        store.SetCameraProfile({}, camera);
        store.SetFrameRatePreset(0, {name, 24000, 1001});
    }
    const Tessaly::GlobalPeers peers{bindings, owner.Equipped};
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::WriteGlobalSettings(store, peers));
    // Hands n to the curve fit that Complexity() asks for at registration.
    state.SetComplexityN(state.range(0));
}

void WriteProjectSettingsFile(benchmark::State& state)
{
    Tessaly::Main& main = Tessaly::Main::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::WriteProjectSettings(main.Project(), main.Camera()));
}

void ReadProjectSettingsFile(benchmark::State& state)
{
    Tessaly::Main& main = Tessaly::Main::Get();
    const std::string text = Tessaly::Serialization::WriteProjectSettings(main.Project(), main.Camera());
    for (auto _ : state)
        benchmark::DoNotOptimize(Tessaly::Serialization::LoadProjectSettings(text, main.Project(), main.Camera()));
}

}

BENCHMARK(WriteGlobalSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadGlobalSettingsFile)->Unit(benchmark::kMillisecond);
// Runs with n at 1024, 2048, 4096 and 8192; Complexity() without an argument lets the library pick
// the curve that fits best.
BENCHMARK(WriteManyEquipmentPackages)
    ->RangeMultiplier(2)
    ->Range(1024, 8192)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(WriteProjectSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadProjectSettingsFile)->Unit(benchmark::kMillisecond);
