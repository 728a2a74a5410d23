// Quill::ListView's tick while the row count stays the same, against what that tick should cost:
// one read of a bound attribute and one comparison. The ratio is the tick's time over theirs.
#include "Framework/Application/SlateApplication.h"
#include "Styles/QuillStyles.h"
#include "Widgets/SQuillListView.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
	constexpr int32 TicksPerIteration = 1000;
	constexpr int32 ListRows = 10;

	// The application and style set a list is built in, with a list that has made its rows.
	struct FListScope
	{
		FListScope()
		{
			FSlateApplication::Create();
			QuillStyles::Initialize();
			List = SNew(Quill::ListView).NumRows_Lambda([]() { return ListRows; });
			List->Tick(FGeometry(), 0.0, 0.0f);
		}
		~FListScope()
		{
			List.Reset();
			QuillStyles::Shutdown();
			FSlateApplication::Shutdown();
		}
		TSharedPtr<Quill::ListView> List;
	};

	void TickList(Quill::ListView& List)
	{
		for (int32 Tick = 0; Tick < TicksPerIteration; ++Tick) List.Tick(FGeometry(), 0.0, 0.0f);
		benchmark::ClobberMemory();
	}

	void ReadAndCompare(const TAttribute<int32>& Count, int32 Known)
	{
		for (int32 Tick = 0; Tick < TicksPerIteration; ++Tick)
		{
			const bool bChanged = Count.Get() != Known;
			benchmark::DoNotOptimize(bChanged);
		}
		benchmark::ClobberMemory();
	}

	TAttribute<int32> BoundCount()
	{
		return TAttribute<int32>::Create(TAttribute<int32>::FGetter::CreateLambda([]() { return ListRows; }));
	}

	void ListViewTickUnchanged(benchmark::State& State)
	{
		FListScope Scope;
		for (auto _ : State) TickList(*Scope.List);
	}

	void AttributeReadAndCompare(benchmark::State& State)
	{
		const TAttribute<int32> Count = BoundCount();
		for (auto _ : State) ReadAndCompare(Count, ListRows);
	}

	// Both in one run, alternating, so the ratio sees the same machine state.
	void ListViewTickRatio(benchmark::State& State)
	{
		FListScope Scope;
		const TAttribute<int32> Count = BoundCount();
		using FClock = std::chrono::steady_clock;
		FClock::duration TickTime{};
		FClock::duration ReadTime{};
		for (auto _ : State)
		{
			const FClock::time_point Start = FClock::now();
			TickList(*Scope.List);
			const FClock::time_point Middle = FClock::now();
			ReadAndCompare(Count, ListRows);
			ReadTime += FClock::now() - Middle;
			TickTime += Middle - Start;
		}
		State.counters["ratio"] = double(TickTime.count()) / double(ReadTime.count());
	}
}

BENCHMARK(ListViewTickUnchanged);
BENCHMARK(AttributeReadAndCompare);
BENCHMARK(ListViewTickRatio);

BENCHMARK_MAIN();
