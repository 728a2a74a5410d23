// The playback's per-frame step while a take plays in the Sequencer, against the core's sample
// of that take at the same review times (the one core call the step cannot do without).
#include <benchmark/benchmark.h>

#include "BenchPairs.h"

#include "EditorFrame.h"
#include "FileHelpers.h"
#include "LevelSequence.h"
#include "TestViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "Viewports/VirtualCameraViewportClient.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/AnimationState.h"

namespace
{
	constexpr float PlaybackFrameSeconds = 1.0f / 60.0f;

	// An editor with a plug-in viewport, a master sequence, and a 10 s take along it under review
	// and playing.
	struct FPlayingTake
	{
		FPlayingTake() : Client(MakeShared<FVirtualCameraViewportClient>()), Viewport(Client.Get(), FIntPoint(1280, 720))
		{
			Client->Viewport = &Viewport;
			FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
			Master = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/Sequences/BenchMaster")), TEXT("BenchMaster"), RF_Public | RF_Standalone);
			Master->Initialize();
			Master->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), 60 * 24000);
			Tessaly::MasterSequenceSettings Settings;
			Settings.MasterSequence.Asset = "/Game/Sequences/BenchMaster.BenchMaster";
			Settings.bHasMasterSequence = 1;
			Settings.MasterSequenceEndTime = 60.0;
			Tessaly::API::REC_SetMasterSequenceSequenceSettings(&Settings);
			Tessaly::RecordingSettings Recording;
			Tessaly::API::REC_GetRecordingSettings(&Recording);
			Recording.FrameRatePreset = 1;
			Recording.PreRollSeconds = 0.0f;
			Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
			Behaviour.RegisterViewport(Client);
			// A saved level, so the take asks nothing.
			UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/Maps/BenchStage"));
			FEditorFileUtils::SaveCurrentLevel();
			Frame.Run(0.125f);
			Tessaly::API::REC_StartRecording();
			for (int32 Index = 0; Index < 80; ++Index) Frame.Run(0.125f);
			Take = Tessaly::API::REC_StopRecording();
			Frame.Run(0.125f);
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
			Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take));
			Behaviour.ReviewTools.NotifySelectionChange({FVantorIdentifier{Take}}, false);
			Frame.Run(PlaybackFrameSeconds);
			Behaviour.Playback.PlayForward();
			Frame.Run(PlaybackFrameSeconds);
		}

		~FPlayingTake()
		{
			GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
			FVantorRuntimeBehaviour::ResetInstance();
			// The next benchmark makes its own under the same names.
			Master->ClearFlags(RF_Standalone);
			Master->MarkAsGarbage();
			Frame.CollectGarbage();
		}

		FEditorFrame Frame;
		TSharedPtr<FVirtualCameraViewportClient> Client;
		FTestViewport Viewport;
		ULevelSequence* Master = nullptr;
		uint32 Take = 0;
	};

	void PlaybackUpdateWhileATakePlays(benchmark::State& State)
	{
		FPlayingTake Playing;
		FVantorPlayback& Playback = FVantorRuntimeBehaviour::GetInstance()->Playback;
		// The Sequencer's own tick moves the time between frames; the step is what the behaviour adds.
		for (auto _ : State) benchmark::DoNotOptimize(Playback.Update(PlaybackFrameSeconds));
	}

	void CoreSampleAtTheSameTimes(benchmark::State& State)
	{
		FPlayingTake Playing;
		const double ReviewTime = FVantorRuntimeBehaviour::GetInstance()->Playback.GetCurrentReviewTime();
		Tessaly::AnimationState Sample;
		double SampleTime = 0.0;
		for (auto _ : State)
		{
			Tessaly::API::REV_GetAnimationState(static_cast<int32>(Playing.Take), &Sample, &SampleTime, ReviewTime);
			benchmark::DoNotOptimize(SampleTime);
		}
	}
}

BENCHMARK(PlaybackUpdateWhileATakePlays);
BENCHMARK(CoreSampleAtTheSameTimes);

VANTOR_BENCH_PAIR(PlaybackUpdateWhileATakePlays, CoreSampleAtTheSameTimes, "playback step while a take plays");
