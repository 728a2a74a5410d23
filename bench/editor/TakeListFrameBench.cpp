// A project of many takes: the take count as the Blueprint function asks it (10,000 takes against
// 10), every take read by index as the take list does (10,000 against 1,000), and the editor
// frame with the operator window open on its Review page, idle and after a change of the takes,
// when the take list reads them all again (10,000 against 1,000), so that each ratio shows what
// the project's length adds.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "Misc/Paths.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;

	// The project's take files, written by a program of the core's own objects; the core loads
	// them when it counts its takes. The folder then looks as one last changed an hour ago, as in
	// a session that opened a project: what is measured is the count of a folder left alone.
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
		std::error_code Error;
		std::filesystem::last_write_time(Folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), Error);
		// The first count after a change reloads the takes and answers with those held before.
		UVantorFunctions::GetNumRecordings();
		return !Error && UVantorFunctions::GetNumRecordings() == Count;
	}

	bool StartWithTakes(benchmark::State& State)
	{
		EditorBenchSession();
		FVantorRuntimeBehaviour::GetInstance();
		if (ProjectHoldsTakes(int32(State.range(0)))) return true;
		State.SkipWithError("the project's takes were not written");
		return false;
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

	void TakeCount(benchmark::State& State)
	{
		if (!StartWithTakes(State)) return;
		for (auto _ : State) benchmark::DoNotOptimize(UVantorFunctions::GetNumRecordings());
	}

	void EveryTakeByIndex(benchmark::State& State)
	{
		if (!StartWithTakes(State)) return;
		for (auto _ : State)
		{
			int32 Index = 0;
			while (UVantorFunctions::GetRecordingIDFromIndex(Index).Identifier != 0) ++Index;
			if (Index != State.range(0)) State.SkipWithError("not every take was read");
		}
	}

	// The frame on the Review page; with bChanged, a take not in the list has changed before each
	// frame, so the list reads every take again in it.
	void ReviewPageFrame(benchmark::State& State, bool bChanged)
	{
		if (!StartWithTakes(State)) return;
		FEditorFrame& Frame = EditorBenchSession();
		const TSharedPtr<SDockTab> Tab = OpenReviewPage(Frame);
		if (!Tab)
		{
			State.SkipWithError("no Review page");
			return;
		}
		for (auto _ : State)
		{
			if (bChanged) FVantorRuntimeDelegates::OnRecordingDataChanged.Broadcast(0);
			Frame.Run(FrameSeconds);
		}
		CloseOperatorWindow(Frame, Tab);
		FVantorRuntimeBehaviour::ResetInstance();
	}

	void EditorFrameWithTakes(benchmark::State& State)
	{
		ReviewPageFrame(State, false);
	}

	void TakeListRefreshFrame(benchmark::State& State)
	{
		ReviewPageFrame(State, true);
	}
}

// Every case of a project's length before the next, longer one: each length's take files are
// written and loaded once. Each case runs from its shortest length on.
[[maybe_unused]] static const bool TakeCasesRegistered = [] {
	struct FCase
	{
		const char* Name;
		void (*Run)(benchmark::State&);
		int64_t Shortest;
	};
	const FCase Cases[] = {{"TakeCount", TakeCount, 10}, {"EveryTakeByIndex", EveryTakeByIndex, 100},
		{"EditorFrameWithTakes", EditorFrameWithTakes, 1000}, {"TakeListRefreshFrame", TakeListRefreshFrame, 100}};
	for (const int64_t Takes : {10, 100, 1000, 10000})
	{
		for (const FCase& Case : Cases)
		{
			if (Takes >= Case.Shortest) benchmark::RegisterBenchmark(Case.Name, Case.Run)->Arg(Takes)->Unit(benchmark::kMicrosecond);
		}
	}
	return true;
}();

[[maybe_unused]] static const bool TakeCountPair = VantorBenchPair("TakeCount/10000", "TakeCount/10", "take count, 10,000 takes against 10");
[[maybe_unused]] static const bool TakesByIndexPair =
	VantorBenchPair("EveryTakeByIndex/10000", "EveryTakeByIndex/1000", "every take read by index, 10,000 takes against 1,000");
[[maybe_unused]] static const bool TakeListPair =
	VantorBenchPair("EditorFrameWithTakes/10000", "EditorFrameWithTakes/1000", "editor frame, Review page with 10,000 takes against 1,000");
[[maybe_unused]] static const bool TakeListRefreshPair = VantorBenchPair("TakeListRefreshFrame/10000", "TakeListRefreshFrame/1000",
	"editor frame, Review page's take list read again, 10,000 takes against 1,000");
