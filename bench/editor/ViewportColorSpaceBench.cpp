#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "Color/VantorOCIOConfig.h"
#include "IOpenColorIOModule.h"
#include "SLevelViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"

#include <memory>
#include <vector>

namespace
{
	constexpr int ViewportCount = 4;

	// Four plug-in viewports in the program's editor, each with its level viewport and capture
	// viewport, made for one run of a benchmark; the runtime's behaviour goes before them.
	struct FFourPluginViewports
	{
		FFourPluginViewports()
		{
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
		~FFourPluginViewports() { FVantorRuntimeBehaviour::ResetInstance(); }

		std::vector<TSharedPtr<FVirtualCameraViewportClient>> Clients;
		std::vector<TSharedPtr<SLevelViewport>> LevelViewports;
	};

	// What the walk does at least: the eight configurations, found once, filled directly.
	void FillingTheConfigurationsDirectly(benchmark::State& State)
	{
		const FFourPluginViewports Viewports;
		std::vector<FOpenColorIODisplayConfiguration*> Displays;
		for (const TSharedPtr<FVirtualCameraViewportClient>& Client : Viewports.Clients)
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
		const FFourPluginViewports Viewports;
		for (auto _ : State) ApplyOutputColorSpaceToViewports();
		State.SetItemsProcessed(State.iterations() * ViewportCount);
	}
}

BENCHMARK(FillingTheConfigurationsDirectly);
BENCHMARK(ColourWalkOverFourViewports);

VANTOR_BENCH_PAIR(ColourWalkOverFourViewports, FillingTheConfigurationsDirectly, "viewport colour walk, four viewports");
