// The editor frame with the plug-in viewport showing the virtual camera through its distortion
// material (with the operator window open, whose module makes the viewport), the camera's lens
// calibrated by a 4096 x 2160 float ST map, against the same frame with a lens of coefficients.
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraMode/VirtualCameraSetup.h"
#include "CoefficientLens.h"
#include "Editor.h"
#include "EditorBenchSession.h"
#include "EditorFrame.h"
#include "STMapLens.h"
#include "StageActors.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Docking/SDockTab.h"

namespace
{
	constexpr float FrameSeconds = 1.0f / 60.0f;
	constexpr float K1 = -0.3f;

	void PluginViewportFrameThrough(benchmark::State& State, const FLensProfileSettings& Lens)
	{
		FEditorFrame& Frame = EditorBenchSession();
		GEditor->LoadMap(TEXT("/Game/Maps/LensDistortionBench"));
		StageTest::SpawnDefaultStage(*GEditor->GetEditorWorldContext().World());
		FVantorRuntimeBehaviour::GetInstance();
		const TSharedPtr<SDockTab> Tab = OpenOperatorWindow(Frame);
		FVirtualCameraBehaviour::GetInstance();
		AVantorVirtualCameraActor* Camera = nullptr;
		if (!Tab)
		{
			State.SkipWithError("no operator window");
		}
		else if (!OpenPluginViewport(Frame) || !(Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get()))
		{
			State.SkipWithError("no plug-in viewport");
		}
		else if (!FVirtualCameraSetup::Get().GetVirtualCameraMaterial())
		{
			State.SkipWithError("no distortion material on the camera");
		}
		else
		{
			Camera->SetCurrentVantorLensProfile(Lens);
			// The material's first frames compute where the lens reads the picture.
			for (int32 Index = 0; Index < 5; ++Index) Frame.Run(FrameSeconds);
			for (auto _ : State) Frame.Run(FrameSeconds);
		}
		// A failed run leaves the next benchmarks the same editor as a measured one.
		CloseOperatorWindow(Frame, Tab);
		FVirtualCameraBehaviour::ResetInstance();
		FVantorRuntimeBehaviour::ResetInstance();
	}

	void PluginViewportFrameWithACoefficientLens(benchmark::State& State)
	{
		PluginViewportFrameThrough(State, CoefficientLens(TEXT("CoefficientBenchLens"), K1));
	}

	void PluginViewportFrameWithA4096x2160STMapLens(benchmark::State& State)
	{
		UTexture2D* Map = FloatCoefficientSTMap(K1, FIntPoint(4096, 2160));
		Map->AddToRoot();
		PluginViewportFrameThrough(State, STMapLens(TEXT("STMapBenchLens"), Map));
		Map->RemoveFromRoot();
	}
}

BENCHMARK(PluginViewportFrameWithACoefficientLens)->Unit(benchmark::kMicrosecond);
BENCHMARK(PluginViewportFrameWithA4096x2160STMapLens)->Unit(benchmark::kMicrosecond);

VANTOR_BENCH_PAIR(PluginViewportFrameWithA4096x2160STMapLens, PluginViewportFrameWithACoefficientLens,
	"plug-in viewport frame through the distortion material, 4096 x 2160 float ST-map lens against a coefficient lens");
