// One Slate frame of a window of 1,000 text rows (the attribute pass, layout with measured text,
// the paint recording) against a plain loop that runs the same getters and formats the same
// texts. The ratio is the frame's time over the loop's: what the retained tree costs on top of
// the work the rows' getters do anyway.
#include <benchmark/benchmark.h>

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include <chrono>
#include <vector>

namespace
{
	constexpr int32 RowCount = 1000;
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// What each row shows: its name and a value that changes every frame.
	struct FBenchRows
	{
		std::vector<double> Values = std::vector<double>(RowCount, 0.0);

		FText GetName(int32 Row) const { return FText::FromString(FString::Printf(TEXT("Row %d"), Row)); }
		FText GetValue(int32 Row) const { return FText::AsNumber(Values[size_t(Row)]); }
		void Advance()
		{
			for (size_t Row = 0; Row < Values.size(); ++Row) Values[Row] += 1.25 * double(Row + 1);
		}
	};

	TSharedRef<SWindow> OpenRowWindow(FBenchRows& Rows)
	{
		const TSharedRef<SVerticalBox> List = SNew(SVerticalBox);
		for (int32 Row = 0; Row < RowCount; ++Row)
		{
			List->AddSlot().AutoHeight()[SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().AutoWidth().Padding(4.0f, 0.0f)[SNew(STextBlock).Text_Lambda([&Rows, Row] { return Rows.GetName(Row); })]
				+ SHorizontalBox::Slot().FillWidth(1.0f)[SNew(STextBlock).Text_Lambda([&Rows, Row] { return Rows.GetValue(Row); }).Justification(ETextJustify::Right)]];
		}
		const TSharedRef<SWindow> Window = FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(900.0, 20.0 * RowCount))[List]);
		// The first frame makes the window's back buffer (72 MB, zeroed) and reads the glyphs:
		// once per window, not the steady frame measured.
		FSlateApplication::Get().Tick(FrameSeconds);
		return Window;
	}

	void PlainLoop(const FBenchRows& Rows)
	{
		for (int32 Row = 0; Row < RowCount; ++Row)
		{
			FText Name = Rows.GetName(Row);
			FText Value = Rows.GetValue(Row);
			benchmark::DoNotOptimize(Name);
			benchmark::DoNotOptimize(Value);
		}
	}

	void SlateFrameOfTextRows(benchmark::State& State)
	{
		FSlateApplication::Create();
		FBenchRows Rows;
		OpenRowWindow(Rows);
		for (auto _ : State)
		{
			Rows.Advance();
			FSlateApplication::Get().Tick(FrameSeconds);
		}
		FSlateApplication::Shutdown();
	}

	void PlainLoopOfTextRows(benchmark::State& State)
	{
		FBenchRows Rows;
		for (auto _ : State)
		{
			Rows.Advance();
			PlainLoop(Rows);
		}
	}

	// Both in one run, alternating, so the ratio sees the same machine state.
	void SlateFrameRatio(benchmark::State& State)
	{
		FSlateApplication::Create();
		FBenchRows Rows;
		OpenRowWindow(Rows);
		using FClock = std::chrono::steady_clock;
		FClock::duration FrameTime{};
		FClock::duration LoopTime{};
		for (auto _ : State)
		{
			Rows.Advance();
			const FClock::time_point Start = FClock::now();
			FSlateApplication::Get().Tick(FrameSeconds);
			const FClock::time_point Middle = FClock::now();
			PlainLoop(Rows);
			LoopTime += FClock::now() - Middle;
			FrameTime += Middle - Start;
		}
		FSlateApplication::Shutdown();
		const double Frames = double(State.iterations());
		State.counters["frame_ms"] = std::chrono::duration<double, std::milli>(FrameTime).count() / Frames;
		State.counters["loop_ms"] = std::chrono::duration<double, std::milli>(LoopTime).count() / Frames;
		State.counters["ratio"] = double(FrameTime.count()) / double(LoopTime.count());
	}
}

BENCHMARK(SlateFrameOfTextRows)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoopOfTextRows)->Unit(benchmark::kMillisecond);
BENCHMARK(SlateFrameRatio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
