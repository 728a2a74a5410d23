// The editor frame with the operator window open on its Review page, whose take list holds a
// project's takes: 10,000 of them against 1,000, so that the ratio shows what the list's length
// adds to a frame.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UserInput.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "WidgetQueries.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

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

	// The operator window on its Review page, in a window tall enough for the page.
	TSharedPtr<SDockTab> OpenReviewPage(FEditorFrame& Frame)
	{
		// The staged plug-in, found as the editor finds an installed one: the review panel is its content.
		IPluginManager::Get().AddPluginSearchPath(TEXT(VANTOR_PLUGIN_DIR));
		if (!IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")) || !FModuleManager::Get().LoadModule(TEXT("Vantor"))) return nullptr;
		const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
		Module.GetPluginCommands()->TryExecuteAction(FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("OpenPluginWindow")).ToSharedRef());
		const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorMainTabId));
		if (!Tab || !Tab->GetParentWindow()) return nullptr;
		Tab->GetParentWindow()->Resize(FVector2D(800.0, 1400.0));
		Frame.Run(FrameSeconds);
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
		// The next benchmarks' frames paint no operator window; the editor module goes as the
		// module tests unload it, before the process's statics.
		Tab->RequestCloseTab();
		Frame.Run(FrameSeconds);
		FModuleManager::Get().UnloadModule(TEXT("Vantor"));
		FVantorRuntimeBehaviour::ResetInstance();
	}
}

BENCHMARK(EditorFrameWithTakes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool TakeListPair =
	VantorBenchPair("EditorFrameWithTakes/10000", "EditorFrameWithTakes/1000", "editor frame, Review page with 10,000 takes against 1,000");
