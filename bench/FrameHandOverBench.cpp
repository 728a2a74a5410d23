// The cost of handing a 1280x720 BGRA viewport frame to the WebRTC process (the copy into a
// ring slot and its announcement over the control channel, with the process's side taking the
// announcement and giving the slot back), against a plain memcpy of the same frame.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "devices/webrtc/link/ControlChannel.h"
#include "devices/webrtc/link/FrameRing.h"

namespace
{

using namespace Tessaly::WebRTC;

constexpr uint32_t FrameWidth = 1280;
constexpr uint32_t FrameHeight = 720;
constexpr size_t FrameBytes = size_t{FrameWidth} * FrameHeight * 4;

void PlainFrameCopy(benchmark::State& state)
{
    const std::vector<uint8_t> frame(FrameBytes, 7);
    std::vector<uint8_t> copy(FrameBytes);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), frame.data(), FrameBytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

void RingFrameHandOver(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<FrameRing> core = FrameRing::Create(FrameBytes, error);
    auto [channel, processEnd] = ControlChannel::CreatePair(error);
    ControlChannel process(processEnd);
    const std::unique_ptr<FrameRing> processRing = FrameRing::Map(dup(core->Descriptor()), error);
    if (!core || !processRing || !channel.IsOpen())
    {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<uint8_t> frame(FrameBytes, 7);
    int64_t timestamp = 0;
    for (auto _ : state)
    {
        const std::optional<uint32_t> slot = core->Write({FrameWidth, FrameHeight, 0, 3, timestamp++}, frame.data());
        if (!slot || !channel.Send(FrameReadyMessage{*slot}))
        {
            state.SkipWithError("the frame was not handed over");
            return;
        }
        bool closed = false;
        const std::optional<ControlMessage> announced = process.Receive(std::chrono::seconds(1), closed);
        if (announced && std::holds_alternative<FrameReadyMessage>(*announced))
            processRing->Release(std::get<FrameReadyMessage>(*announced).Slot);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FrameBytes));
}

}

BENCHMARK(PlainFrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(RingFrameHandOver)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_PAIR(RingFrameHandOver, PlainFrameCopy, "frame ring hand-over, 1280x720");
