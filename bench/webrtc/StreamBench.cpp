// Frames per second that reach each receiver of the viewport stream at 1280x720, with one and with
// three receivers: frames handed to the controller at 60 a second, decoded by viewers on the same
// library over real connections on this machine.
#include <benchmark/benchmark.h>

#include <numeric>
#include <thread>

#include <rtc_base/logging.h>

#include "FramePump.h"
#include "LoopbackViewer.h"
#include "OfferSummary.h"
#include "ProcessLog.h"
#include "SignallingTestServer.h"
#include "WebRTCController.h"

namespace
{
using namespace Tessaly::WebRTC;
using namespace Tessaly::WebRTC::Tests;

// Measures the stream from end to end: a signalling server and the controller run in this process,
// and each viewer is connected through its own offer and answer. A pump then feeds frames to the
// controller while the benchmark samples how many the viewers have received. Counting starts only
// once each viewer has frames, so connection set-up stays out of the figure. The result is the
// fps_per_receiver counter; the benchmark's time is just the length of the sampled span.
constexpr int Width = 1280;
constexpr int Height = 720;
// 1000 / 16 = 62.5 frames a second at this spacing, so a result slightly above 60 is possible.
constexpr auto FrameInterval = std::chrono::milliseconds(16);
constexpr auto MeasuredSpan = std::chrono::seconds(2);

size_t TotalFrames(const std::vector<std::unique_ptr<LoopbackViewer>>& viewers)
{
    return std::accumulate(viewers.begin(), viewers.end(), size_t{0},
                           [](size_t sum, const std::unique_ptr<LoopbackViewer>& viewer) { return sum + viewer->FramesReceived(); });
}

void BM_FramesPerSecondPerReceiver(benchmark::State& state)
{
    const auto receivers = static_cast<size_t>(state.range(0));
    SignallingTestServer server;
    WebRTCController controller({server.StreamerUrl(), 8}, nullptr);
    if (!server.WaitForConnection())
        return state.SkipWithError("the streamer did not connect");
    std::vector<std::unique_ptr<LoopbackViewer>> viewers;
    // Viewers join one at a time: the next message after a request is taken as the offer for that
    // id, so two requests must not be open at once.
    for (size_t index = 0; index < receivers; ++index)
    {
        const std::string id = std::to_string(index + 1);
        server.SendRequest(id);
        const std::optional<std::string> text = server.NextMessage();
        const std::optional<OfferMessage> offer = text ? ReadOfferMessage(*text) : std::nullopt;
        if (!offer)
            return state.SkipWithError("no offer");
        auto viewer = std::make_unique<LoopbackViewer>(Width, Height);
        server.SendAnswer(id, viewer->Answer(offer->Sdp));
        viewers.push_back(std::move(viewer));
    }
    // Declared after the controller its lambda refers to, so it is destroyed first.
    const FramePump pump([&controller](const webrtc::VideoFrame& frame) { controller.SendFrame(frame); }, Width, Height, FrameInterval);
    for (const auto& viewer : viewers)
        if (!viewer->WaitForFrames(10))
            return state.SkipWithError("a viewer received no frames");

    size_t received = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const size_t before = TotalFrames(viewers);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(MeasuredSpan);
        received += TotalFrames(viewers) - before;
        // The span is measured rather than taken as two seconds, since a sleep may overrun.
        const std::chrono::duration<double> span = std::chrono::steady_clock::now() - start;
        seconds += span.count();
        state.SetIterationTime(span.count());
    }
    // For example, 1080 frames over three viewers in 6 seconds give 1080 / 3 / 6 = 60.
    state.counters["fps_per_receiver"] = static_cast<double>(received) / static_cast<double>(receivers) / seconds;
}
// Three iterations of two seconds each; manual time makes the benchmark report the span set in the
// loop.
BENCHMARK(BM_FramesPerSecondPerReceiver)->Arg(1)->Arg(3)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    // Both logs are silenced before the benchmarks run, so that their output neither costs time
    // nor mixes with the results.
    rtc::LogMessage::LogToDebug(rtc::LS_NONE);
    SetLogSink([](uint8_t, const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
