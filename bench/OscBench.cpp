// The OSC remote control on loopback: datagrams carried out per second (each one reaches the
// host's hook, so none is counted before it was handled), and the time from a
// "/vantor_startrecording" datagram to the take's start callback (the take starts on the
// receive thread; no frame is needed).
#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchCore.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/NetApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "devices/remote/OscBytes.h"
#include "support/TrackerRig.h"
#include "support/UdpSender.h"

namespace
{

constexpr int BatchSize = 64; // well within the socket's receive buffer, so none is dropped

// Both are atomic because the hooks write them on another thread while the benchmark thread spins.
// They are file-wide because the hooks are lambdas without captures.
std::atomic<int> HandledFrames{0};
std::atomic<bool> TakeStarted{false};

bool StartOscServer(int32_t& port)
{
    VantorBench::InitializeOnce();
    // Picked anew for each start, so a run does not depend on one fixed port being free.
    port = TessalyTest::UnusedUdpPort();
    const bool started = Tessaly::API::NET_StartOSCServer(port);
    VantorBench::DrainLog();
    return started;
}

void OscDatagramsHandled(benchmark::State& state)
{
    int32_t port = 0;
    if (!StartOscServer(port))
        return state.SkipWithError("the OSC server did not start");
    Tessaly::API::DELEGATE_OSC_HookOnSkipToFrameNumber([](int32_t) { HandledFrames.fetch_add(1); });
    for (auto _ : state)
    {
        // The counter is never reset, so the target is relative: with 128 handled, the batch waits
        // for 192.
        const int target = HandledFrames.load() + BatchSize;
        for (int i = 0; i < BatchSize; ++i)
            TessalyTest::SendDatagram(port, TessalyTest::OscBytes("/vantor_skiptoframenumber", "i", {i}));
        // Waiting out each batch also keeps the next one from piling up in the socket's buffer.
        if (!VantorBench::SpinUntil([&] { return HandledFrames.load() >= target; }))
        {
            state.SkipWithError("datagrams were lost");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
    // Unhooked after measuring, so later datagrams no longer reach this counter.
    Tessaly::API::DELEGATE_OSC_HookOnSkipToFrameNumber(nullptr);
    Tessaly::API::NET_StopOSCServer();
    VantorBench::DrainLog();
}

void OscStartRecordingToCallback(benchmark::State& state)
{
    int32_t port = 0;
    if (!StartOscServer(port))
        return state.SkipWithError("the OSC server did not start");
    Tessaly::RecordingSettings settings;
    Tessaly::API::REC_GetRecordingSettings(&settings);
    settings.FrameRatePreset = Tessaly::API::PKG_GetFrameRateIDByIndex(0);
    // With a pre-roll the wait for the start callback could include the countdown.
    settings.PreRollSeconds = 0.0f;
    Tessaly::API::REC_SetRecordingSettings(&settings, 0);
    Tessaly::API::DELEGATE_HookOnRecordingStart([] { TakeStarted = true; });
    // Built once up front, so the measured time holds the sending but not the encoding.
    const std::vector<uint8_t> start = TessalyTest::OscBytes("/vantor_startrecording", "");
    for (auto _ : state)
    {
        // Cleared before sending; a flag left from the previous take would end the wait at once.
        TakeStarted = false;
        const auto sent = std::chrono::steady_clock::now();
        TessalyTest::SendDatagram(port, start);
        const bool started = VantorBench::SpinUntil([] { return TakeStarted.load(); });
        // Taken before the take is stopped and the log drained, so neither counts.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
        if (!started)
        {
            state.SkipWithError("the take did not start");
            break;
        }
        // Ends the take so that the next datagram can start a new one.
        Tessaly::API::REC_StopRecording();
        VantorBench::DrainLog();
    }
    Tessaly::API::DELEGATE_HookOnRecordingStart(nullptr);
    Tessaly::API::NET_StopOSCServer();
    VantorBench::DrainLog();
}

}

BENCHMARK(OscDatagramsHandled)->Unit(benchmark::kMicrosecond);
// The reported time is the one given to SetIterationTime. The fixed count limits the benchmark to
// 50 takes per run.
BENCHMARK(OscStartRecordingToCallback)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);
