#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "BenchProjectHome.h"

#include "EditorFrame.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"

#include <memory>
#include <vector>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	void DrainCoreLog()
	{
		std::vector<char> Buffer;
		while (const uint32_t Size = Tessaly::API::LOG_GetNextMessageSize())
		{
			Buffer.resize(Size + 1);
			uint32_t Length = Size + 1;
			uint8_t Level = 0;
			if (!Tessaly::API::LOG_GetNextMessage(Buffer.data(), &Length, &Level)) return;
		}
	}

	// The core's frame pair as a host without the engine calls it.
	void CoreIdleFrame(benchmark::State& State)
	{
		const Tessaly::Timecode Timecode;
		double Time = 0.0;
		for (auto _ : State)
		{
			Tessaly::API::MAIN_Update(Time, FrameSeconds, 0, 0.0, false);
			Tessaly::API::MAIN_LateUpdate(FrameSeconds, &Timecode);
			Time += FrameSeconds;
		}
		DrainCoreLog();
	}

	// A whole editor frame with nothing of the plug-in in it: what the behaviour adds to.
	void EmptyEditorFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		for (auto _ : State) Frame.Run(FrameSeconds);
	}

	// An editor frame with the runtime behaviour: its tick with MAIN_Update, then the end of
	// frame with MAIN_LateUpdate.
	void RuntimeBehaviourFrame(benchmark::State& State)
	{
		FEditorFrame Frame;
		FVantorRuntimeBehaviour::GetInstance();
		Frame.Run(FrameSeconds);
		for (auto _ : State) Frame.Run(FrameSeconds);
		FVantorRuntimeBehaviour::ResetInstance();
		DrainCoreLog();
	}
}

BENCHMARK(CoreIdleFrame);
BENCHMARK(EmptyEditorFrame);
BENCHMARK(RuntimeBehaviourFrame);

int main(int argc, char** argv)
{
	return RunBenchmarksInProjectHome(argc, argv, {"vantor-runtime-bench", "", true, false, &FVantorRuntimeBehaviour::ResetInstance});
}

VANTOR_BENCH_PAIR(RuntimeBehaviourFrame, EmptyEditorFrame, "runtime behaviour frame");
