// A widget style looked up by name in the kit's style set, as every widget construction does,
// against a TMap::Find of the same name in a map of the same styles. The ratio is the look-up's
// time over the Find's.
#include "Styles/QuillStyles.h"
#include "Styling/SlateTypes.h"

#include <benchmark/benchmark.h>

#include "BenchPairs.h"

namespace
{
	constexpr int32 LookupsPerIteration = 1000;
	const FName RowStyleName(TEXT("Quill.ListViewRow"));

	void QuillStyleLookUpByName(benchmark::State& State)
	{
		QuillStyles::Initialize();
		for (auto _ : State)
		{
			for (int32 Lookup = 0; Lookup < LookupsPerIteration; ++Lookup)
			{
				benchmark::DoNotOptimize(&QuillStyles::Get().GetWidgetStyle<FTableRowStyle>(RowStyleName));
			}
		}
		QuillStyles::Shutdown();
	}

	void TMapFindOfTheSameKey(benchmark::State& State)
	{
		// As many styles as the kit's set holds widget styles, the looked-up one among them.
		TMap<FName, TSharedRef<FSlateWidgetStyle>> Styles;
		for (const TCHAR* Name : {TEXT("Quill.NumericInput"), TEXT("Quill.TextInput"), TEXT("Quill.Header"), TEXT("Quill.SearchField"),
				 TEXT("Quill.ListViewRow"), TEXT("Quill.Zorp.ListViewRow")})
		{
			Styles.Add(FName(Name), MakeShared<FTableRowStyle>());
		}
		for (auto _ : State)
		{
			for (int32 Lookup = 0; Lookup < LookupsPerIteration; ++Lookup)
			{
				const FName Key = RowStyleName;
				benchmark::DoNotOptimize(Styles.Find(Key));
				benchmark::ClobberMemory();
			}
		}
	}
}

BENCHMARK(QuillStyleLookUpByName);
BENCHMARK(TMapFindOfTheSameKey);

VANTOR_BENCH_PAIR(QuillStyleLookUpByName, TMapFindOfTheSameKey, "Quill style looked up by name");

BENCHMARK_MAIN();
