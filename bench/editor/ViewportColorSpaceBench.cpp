#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Color/VantorOCIOConfig.h"
#include "EditorBenchSession.h"
#include "IOpenColorIOModule.h"
#include "SLevelViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include <memory>
#include <vector>

namespace
{
	constexpr int ViewportCount = 4;

	// A headless editor with four plug-in viewports, each with its level viewport and capture
	// viewport, made once for both benchmarks in the program's editor.
	struct FFourPluginViewports
	{
		FFourPluginViewports()
		{
			EditorBenchSession();
			FVantorRuntimeBehaviour::GetInstance();
			for (int Index = 0; Index < ViewportCount; ++Index)
			{
				const TSharedPtr<FVirtualCameraViewportClient> Client = MakeShared<FVirtualCameraViewportClient>();
				LevelViewports.push_back(SNew(SLevelViewport, FAssetEditorViewportConstructionArgs()).LevelEditorViewportClient(Client));
				Client->ParentLevelViewport = LevelViewports.back();
				Client->RecreateCaptureViewport();
				FVantorRuntimeBehaviour::GetInstance()->RegisterViewport(Client);
				Clients.push_back(Client);
			}
		}

		std::vector<TSharedPtr<FVirtualCameraViewportClient>> Clients;
		std::vector<TSharedPtr<SLevelViewport>> LevelViewports;
	};

	FFourPluginViewports& Viewports()
	{
		static FFourPluginViewports Made;
		return Made;
	}

	// What the walk does at least: the eight configurations, found once, filled directly.
	void FillingTheConfigurationsDirectly(benchmark::State& State)
	{
		std::vector<FOpenColorIODisplayConfiguration*> Displays;
		for (const TSharedPtr<FVirtualCameraViewportClient>& Client : Viewports().Clients)
		{
			Displays.push_back(&IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(Client.Get()));
			Displays.push_back(&IOpenColorIOModule::Get().GetDisplayManager().FindOrAddDisplayConfiguration(Client->CaptureViewportClient.Get()));
		}
		VantorOCIOConfig& Config = VantorOCIOConfig::Get();
		for (auto _ : State)
		{
			for (FOpenColorIODisplayConfiguration* Display : Displays) Config.SetDisplayConfigurationForViewport(*Display);
			benchmark::DoNotOptimize(Displays.data());
		}
		State.SetItemsProcessed(State.iterations() * ViewportCount);
	}

	// The walk the editor runs every tick until the first asset sync.
	void ColourWalkOverFourViewports(benchmark::State& State)
	{
		Viewports();
		for (auto _ : State) ApplyOutputColorSpaceToViewports();
		State.SetItemsProcessed(State.iterations() * ViewportCount);
	}
}

BENCHMARK(FillingTheConfigurationsDirectly);
BENCHMARK(ColourWalkOverFourViewports);

VANTOR_BENCH_PAIR(ColourWalkOverFourViewports, FillingTheConfigurationsDirectly, "viewport colour walk, four viewports");
