// The companion link's transport against a raknet-native client on loopback, beside
// raknet-native serving itself: round trip of a small reliable message (client to server and
// back, the core's game thread answering) and throughput of 200 KB reliable ordered messages.
// The ratios are the core's figure over raknet-native's (time: lower is better; throughput:
// higher is better).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchCore.h"
#include "devices/companion/CompanionAppNetworkManager.h"
#include "devices/trackers/ChildProcess.h"

namespace
{

using namespace Tessaly;

// Answers with fixed values and ignores connects and losses, so no host work adds to the measured
// times.
class IdleHost : public CompanionLinkHost
{
public:
    bool IsHudInteractionDisabled() const override { return false; }
    uint8_t GetPlatformId() const override { return 0; }
    int32_t GetConfiguredStreamMode() const override { return 0; }
    void OnCompanionClientConnected() override {}
    void OnCompanionClientsLost() override {}
};

constexpr uint8_t EchoType = 40;
constexpr uint8_t BigType = 41;
constexpr uint8_t BigAckType = 42;

// Runs bench.js with the arguments; its figures, while the pump (if any) runs.
nlohmann::json RunNodeBench(std::vector<std::string> arguments, const std::function<void()>& pump)
{
    // The process id keeps two benchmark programs apart. Both runs of one program share the name,
    // which works because they follow each other.
    const std::filesystem::path result =
        std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(getpid()) + ".json");
    // A leftover file would otherwise pass for this run's figures if the script wrote none.
    std::filesystem::remove(result);
    arguments.insert(arguments.begin(), {std::string(VANTOR_INTEROP_NODE_DIR) + "/bench.js", "--result", result});
    ChildProcess node;
    std::string error;
    if (!node.Start(VANTOR_NODE_PATH, arguments, error))
        return nullptr;
    // With a pump the loop never sleeps, since a 5 ms nap could land in a round trip.
    while (node.IsRunning())
        if (pump)
            pump();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream file(result);
    // Parsing without exceptions gives a discarded value for broken text, and a missing file gives
    // null. Neither is an object, so the caller's single check covers both.
    nlohmann::json figures = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    std::filesystem::remove(result);
    return figures;
}

void BM_CompanionLinkAgainstRakNetNative(benchmark::State& state)
{
    IdleHost host;
    CompanionAppNetworkManager network(host, CompanionLinkOptions{0, std::chrono::milliseconds(10000)});
    CompanionAppSettings settings;
    // No fixed port is asked for; the node client is told the one GetServerPort reports.
    settings.Port = 0;
    if (!network.Startup(settings, {}))
    {
        state.SkipWithError("the server did not start");
        return;
    }
    VantorBench::DrainLog();
    // Answers everything waiting, then yields only if nothing came, so a burst is worked off
    // without a pause.
    const auto pump = [&] {
        const uint8_t* data = nullptr;
        uint8_t type = 0;
        uint32_t length = 0;
        bool any = false;
        while (network.Update(data, type, length))
        {
            any = true;
            if (!data)
                continue;
            // The first byte is left out of the echo because SendData takes the type as its own
            // argument: 9 bytes received go back as a payload of 8.
            if (type == EchoType)
                network.SendData(EchoType, data + 1, length - 1, PacketPriority::Immediate,
                                 PacketReliability::ReliableOrdered);
            else if (type == BigType)
            {
                // One byte is enough to confirm a big message and keeps the return traffic
                // negligible.
                const uint8_t one = 1;
                network.SendData(BigAckType, &one, 1, PacketPriority::Immediate, PacketReliability::ReliableOrdered);
            }
        }
        if (!any)
            std::this_thread::yield();
    };
    nlohmann::json core, native;
    for (auto _ : state)
    {
        // The two runs follow each other, so they do not compete for the processor.
        core = RunNodeBench({"--port", std::to_string(network.GetServerPort())}, pump);
        native = RunNodeBench({"--self"}, nullptr);
    }
    VantorBench::DrainLog();
    if (!core.is_object() || !native.is_object())
    {
        state.SkipWithError("the node client gave no figures (run scripts/deps)");
        return;
    }
    const double coreRtt = core["roundTripMedianUs"], nativeRtt = native["roundTripMedianUs"];
    const double coreRate = core["throughputMBps"], nativeRate = native["throughputMBps"];
    state.counters["core_rtt_us"] = coreRtt;
    state.counters["raknet_rtt_us"] = nativeRtt;
    // For example, 120 us against 100 us gives 1.2, a fifth slower.
    state.counters["rtt_ratio"] = coreRtt / nativeRtt;
    state.counters["core_MBps"] = coreRate;
    state.counters["raknet_MBps"] = nativeRate;
    state.counters["throughput_ratio"] = coreRate / nativeRate;
}

}

// One iteration is two whole node runs; the figures to read are the counters, not the time.
BENCHMARK(BM_CompanionLinkAgainstRakNetNative)->Iterations(1)->Unit(benchmark::kSecond);
