// QuillStyles::Get, called on every widget construction, against reading a plain static pointer
// to the same set. The ratio is Get's time over the pointer's.
#include "Styles/QuillStyles.h"

#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include <chrono>

namespace
{
	constexpr int32 LookupsPerIteration = 1000;
	const ISlateStyle* PlainStylePointer = nullptr;

	void LookUpThroughGet()
	{
		for (int32 Lookup = 0; Lookup < LookupsPerIteration; ++Lookup)
		{
			benchmark::DoNotOptimize(&QuillStyles::Get());
		}
	}

	void ReadPlainPointer()
	{
		for (int32 Lookup = 0; Lookup < LookupsPerIteration; ++Lookup)
		{
			const ISlateStyle* Style = PlainStylePointer;
			benchmark::DoNotOptimize(Style);
			benchmark::ClobberMemory();
		}
	}

	void QuillStylesGet(benchmark::State& State)
	{
		QuillStyles::Initialize();
		for (auto _ : State) LookUpThroughGet();
		QuillStyles::Shutdown();
	}

	void PlainStaticPointer(benchmark::State& State)
	{
		QuillStyles::Initialize();
		PlainStylePointer = &QuillStyles::Get();
		for (auto _ : State) ReadPlainPointer();
		QuillStyles::Shutdown();
	}

	// Both in one run, alternating, so the ratio sees the same machine state.
	void QuillStylesGetRatio(benchmark::State& State)
	{
		QuillStyles::Initialize();
		PlainStylePointer = &QuillStyles::Get();
		using FClock = std::chrono::steady_clock;
		FClock::duration GetTime{};
		FClock::duration PointerTime{};
		for (auto _ : State)
		{
			const FClock::time_point Start = FClock::now();
			LookUpThroughGet();
			const FClock::time_point Middle = FClock::now();
			ReadPlainPointer();
			PointerTime += FClock::now() - Middle;
			GetTime += Middle - Start;
		}
		QuillStyles::Shutdown();
		State.counters["ratio"] = double(GetTime.count()) / double(PointerTime.count());
	}
}

BENCHMARK(QuillStylesGet);
BENCHMARK(PlainStaticPointer);
BENCHMARK(QuillStylesGetRatio);

VANTOR_BENCH_PAIR(QuillStylesGet, PlainStaticPointer, "Quill style-set lookup");

BENCHMARK_MAIN();
