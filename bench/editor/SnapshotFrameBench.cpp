// The editor frame with the plug-in viewport and the operator window open, on a level holding
// 1,000 snapshots and their markers, against the same frame on a level without snapshots.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Editor.h"
#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "StageActors.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/SnapApi.h"

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;
	constexpr const TCHAR* SnapshotLevel = TEXT("/Game/Maps/SnapshotBench");

	// The core holds that many snapshots of the level, the newest going when it holds more.
	void LevelHoldsSnapshots(int32 Count)
	{
		Tessaly::SceneObject Level;
		Level.Asset = TCHAR_TO_UTF8(SnapshotLevel);
		while (int32(Tessaly::API::SNAP_GetNumSnapshots()) < Count) Tessaly::API::SNAP_TakeSnapshot(&Level);
		while (int32(Tessaly::API::SNAP_GetNumSnapshots()) > Count)
			Tessaly::API::SNAP_DeleteSnapshot(Tessaly::API::SNAP_GetSnapShotIDFromIndex(int32(Tessaly::API::SNAP_GetNumSnapshots()) - 1));
	}

	void EditorFrameWithSnapshots(benchmark::State& State)
	{
		FEditorFrame& Frame = EditorBenchSession();
		GEditor->LoadMap(SnapshotLevel);
		StageTest::SpawnDefaultStage(*GEditor->GetEditorWorldContext().World());
		FVantorRuntimeBehaviour::GetInstance();
		LevelHoldsSnapshots(int32(State.range(0)));
		const TSharedPtr<SDockTab> Tab = OpenOperatorWindow(Frame);
		FVirtualCameraBehaviour::GetInstance();
		if (!Tab)
		{
			State.SkipWithError("no operator window");
		}
		else if (!OpenPluginViewport(Frame))
		{
			State.SkipWithError("no plug-in viewport");
		}
		else
		{
			// The markers, their captures and the windows' first layouts.
			for (int32 Index = 0; Index < 5; ++Index) Frame.Run(FrameSeconds);
			for (auto _ : State) Frame.Run(FrameSeconds);
		}
		// A failed run leaves the next benchmarks the same editor as a measured one.
		CloseOperatorWindow(Frame, Tab);
		FVirtualCameraBehaviour::ResetInstance();
		FVantorRuntimeBehaviour::ResetInstance();
	}
}

BENCHMARK(EditorFrameWithSnapshots)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool SnapshotFramePair =
	VantorBenchPair("EditorFrameWithSnapshots/1000", "EditorFrameWithSnapshots/0", "editor frame, plug-in viewport and operator window, 1,000 snapshots against none");
