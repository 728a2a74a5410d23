// One Slate frame of a window 300 high showing a Quill list of 10,000 rows of two columns,
// against the same window with a list of 30 rows, about as many as the window shows. The ratio
// is what the rows out of view cost: nothing, when the list makes and paints only those in view.
#include "Framework/Application/SlateApplication.h"
#include "Styles/QuillStyles.h"
#include "Widgets/SQuillListView.h"
#include "Widgets/Text/STextBlock.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	TSharedRef<SWidget> MakeCell(int32 Row, FName Column)
	{
		if (Column == TEXT("Name")) return SNew(STextBlock).Text(FText::FromString(FString::Printf(TEXT("Take %d"), Row)));
		return SNew(STextBlock).Text_Lambda([Row]() { return FText::AsNumber(Row * 2); });
	}

	void FrameOfAListOf(benchmark::State& State, int32 Rows)
	{
		FSlateApplication::Create();
		QuillStyles::Initialize();
		{
			const TSharedRef<Quill::ListView> List = SNew(Quill::ListView)
				.Columns({Quill::ListViewColumn(TEXT("Name")), Quill::ListViewColumn(TEXT("Frames"))})
				.NumRows_Lambda([Rows]() { return Rows; })
				.OnGenerateColumnWidget_Lambda([](int32 Row, FName Column) { return MakeCell(Row, Column); });
			FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(600.0, 300.0))[List]);
			// The rows are made and measured in the first frames.
			for (int32 Frame = 0; Frame < 3; ++Frame) FSlateApplication::Get().Tick(FrameSeconds);
			for (auto _ : State) FSlateApplication::Get().Tick(FrameSeconds);
		}
		FSlateApplication::Shutdown();
		QuillStyles::Shutdown();
	}

	void FrameOfA10000RowQuillList(benchmark::State& State)
	{
		FrameOfAListOf(State, 10000);
	}

	void FrameOfA30RowQuillList(benchmark::State& State)
	{
		FrameOfAListOf(State, 30);
	}
}

BENCHMARK(FrameOfA10000RowQuillList)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfA30RowQuillList)->Unit(benchmark::kMillisecond);
