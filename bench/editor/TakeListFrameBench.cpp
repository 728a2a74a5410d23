// The editor frame with the operator window open on its Review page, whose take list holds a
// project's takes: 10,000 of them against 1,000, so that the ratio shows what the list's length
// adds to a frame.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "Misc/Paths.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// The project's take files, written by a program of the core's own objects; the core loads
	// them when it counts its takes.
	bool ProjectHoldsTakes(int32 Count)
	{
		static int32 Written = 0;
		const std::filesystem::path Folder = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings";
		if (Count > Written)
		{
			const std::string Command = std::string(VANTOR_BENCH_TAKE_FILES_PROGRAM) + " '" + Folder.string() + "' " + std::to_string(Count);
			if (std::system(Command.c_str()) != 0) return false;
			Written = Count;
		}
		for (int32 Index = Count; Index < Written; ++Index) std::filesystem::remove(Folder / (std::to_string(Index + 1) + "_Take.rec"));
		Written = Count;
		// The first count after a change reloads the takes and answers with those held before.
		UVantorFunctions::GetNumRecordings();
		return UVantorFunctions::GetNumRecordings() == Count;
	}

	// The operator window on its Review page.
	TSharedPtr<SDockTab> OpenReviewPage(FEditorFrame& Frame)
	{
		const TSharedPtr<SDockTab> Tab = OpenOperatorWindow(Frame);
		if (!Tab) return nullptr;
		const TSharedPtr<SWidget> ReviewTab = SlateTest::FindWidgetShowingText(TEXT("Review"));
		if (!ReviewTab || !SlateTest::Click(ReviewTab.ToSharedRef())) return nullptr;
		for (int32 Index = 0; Index < 3; ++Index) Frame.Run(FrameSeconds);
		return Tab;
	}

	void EditorFrameWithTakes(benchmark::State& State)
	{
		FEditorFrame& Frame = EditorBenchSession();
		FVantorRuntimeBehaviour::GetInstance();
		if (!ProjectHoldsTakes(int32(State.range(0))))
		{
			State.SkipWithError("the project's takes were not written");
			return;
		}
		const TSharedPtr<SDockTab> Tab = OpenReviewPage(Frame);
		if (!Tab)
		{
			State.SkipWithError("no Review page");
			return;
		}
		for (auto _ : State) Frame.Run(FrameSeconds);
		CloseOperatorWindow(Frame, Tab);
		FVantorRuntimeBehaviour::ResetInstance();
	}
}

BENCHMARK(EditorFrameWithTakes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool TakeListPair =
	VantorBenchPair("EditorFrameWithTakes/10000", "EditorFrameWithTakes/1000", "editor frame, Review page with 10,000 takes against 1,000");
