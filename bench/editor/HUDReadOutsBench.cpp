// The four HUD read-outs a plug-in viewport's widget binds and reads every frame (field of view,
// format, scale, shot name), each against the runtime getter it reads, so that the ratio shows
// what the text building and the review check add.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

namespace
{
	// The program's editor with the runtime behaviour and no take under review: the live forms.
	struct FLiveEditor
	{
		FLiveEditor()
		{
			FVantorRuntimeBehaviour::GetInstance();
			EditorBenchSession().Run(1.0f / 30.0f);
		}
		~FLiveEditor() { FVantorRuntimeBehaviour::ResetInstance(); }
	};

	template <typename ReadType>
	void Measure(benchmark::State& State, ReadType Read)
	{
		FLiveEditor Editor;
		for (auto _ : State)
		{
			auto Value = Read();
			benchmark::DoNotOptimize(Value);
		}
	}

	void HUDFieldOfView(benchmark::State& State) { Measure(State, [] { return UVCamFunctions::GetCurrentFOV(); }); }
	void GetterFieldOfView(benchmark::State& State) { Measure(State, [] { return UVantorFunctions::GetFOV(); }); }
	void HUDFormat(benchmark::State& State) { Measure(State, [] { return UVCamFunctions::GetCurrentFormat(); }); }
	void GetterFormat(benchmark::State& State) { Measure(State, [] { return UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat()); }); }
	void HUDScale(benchmark::State& State) { Measure(State, [] { return UVCamFunctions::GetCurrentScale(); }); }
	void GetterScale(benchmark::State& State) { Measure(State, [] { return UVantorFunctions::GetScalingSettings(); }); }
	void HUDShotName(benchmark::State& State) { Measure(State, [] { return UVCamFunctions::GetCurrentShotName(); }); }
	void GetterShotName(benchmark::State& State) { Measure(State, [] { return UVantorFunctions::GetRecordingSettings(); }); }
}

BENCHMARK(HUDFieldOfView);
BENCHMARK(GetterFieldOfView);
BENCHMARK(HUDFormat);
BENCHMARK(GetterFormat);
BENCHMARK(HUDScale);
BENCHMARK(GetterScale);
BENCHMARK(HUDShotName);
BENCHMARK(GetterShotName);

VANTOR_BENCH_PAIR(HUDFieldOfView, GetterFieldOfView, "HUD read-out, field of view");
VANTOR_BENCH_PAIR(HUDFormat, GetterFormat, "HUD read-out, format");
VANTOR_BENCH_PAIR(HUDScale, GetterScale, "HUD read-out, scale");
VANTOR_BENCH_PAIR(HUDShotName, GetterShotName, "HUD read-out, shot name");
