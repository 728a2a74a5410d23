// An editor with a plug-in viewport and a project master sequence of 30 s at 30 frames a second,
// takes recorded along it through the core, and the operator UI on its review page.
#pragma once

#include "../Behaviour/EditorSession.h"
#include "../Viewports/PluginViewport.h"
#include "MasterSequenceAsset.h"
#include "Converters/CurvePairConverters.h"
#include "Editor.h"
#include "LevelSequence.h"
#include "Misc/App.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"

#include <functional>

class FPlaybackSession : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		Behaviour();
		Tessaly::API::REC_GetMasterSequenceSettings(&SavedMaster);
		Tessaly::API::REC_GetRecordingSettings(&SavedRecording);
		Tessaly::RecordingSettings Recording = SavedRecording;
		Recording.PreRollSeconds = 0.0f;
		Tessaly::API::REC_SetRecordingSettings(&Recording, 0);
		Master = MakeMasterSequenceAsset(TEXT("PlaybackMaster"), 30);
		SetCoreMaster("/Game/Sequences/PlaybackMaster.PlaybackMaster", 30.0);
		Viewport.Register();
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = true;
	}

	void TearDown() override
	{
		if (Tessaly::API::REC_IsRecording()) Tessaly::API::REC_StopRecording();
		if (Tessaly::API::TRACK_GetConnectionState() != 0) Tessaly::API::TRACK_Shutdown();
		GetMutableDefault<UVirtualCameraPluginSettings>()->bUIInReview = false;
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		Tessaly::API::REV_SetReviewRecordingID(0);
		Frame->Run(0.016f);
		Tessaly::API::REC_SetMasterSequenceSequenceSettings(&SavedMaster);
		Tessaly::API::REC_SetRecordingSettings(&SavedRecording, 0);
		Editors()->CloseAllEditorsForAsset(Master);
		Master->ClearFlags(RF_Standalone);
		Master->MarkAsGarbage();
		FEditorSession::TearDown();
	}

	static UAssetEditorSubsystem* Editors() { return GEditor->GetEditorSubsystem<UAssetEditorSubsystem>(); }
	FVantorPlayback& Playback() { return Behaviour().Playback; }

	// The next takes' frame rate.
	void SetTakeRate(uint64_t Numerator, uint64_t Denominator)
	{
		Tessaly::FrameRatePreset Preset;
		Preset.Name = "Playback";
		Preset.Numerator = Numerator;
		Preset.Denominator = Denominator;
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.FrameRatePreset = Tessaly::API::PKG_SetFrameRatePreset(0, &Preset);
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	}

	void SetRecordingSpeed(float Speed)
	{
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.RecordingSpeed = Speed;
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	}

	// A take of that many seconds along the master sequence, which the recording plays; frames
	// of an eighth of a second add up exactly.
	// BeforeFrame is called with each recorded frame's index before it runs, and once more before
	// the take stops.
	uint32 RecordTake(double Seconds, float Delta = 0.125f, const std::function<void(int32)>& BeforeFrame = nullptr)
	{
		Frame->Run(Delta);
		ScriptNeverSavedLevelAnswers();
		EXPECT_TRUE(Tessaly::API::REC_StartRecording());
		int32 Index = 0;
		for (double Elapsed = 0.0; Elapsed < Seconds - 1e-6; Elapsed += Delta)
		{
			if (BeforeFrame) BeforeFrame(Index++);
			Frame->Run(Delta);
		}
		if (BeforeFrame) BeforeFrame(Index);
		const uint32 Take = Tessaly::API::REC_StopRecording();
		Frame->Run(Delta);
		return Take;
	}

	// A take of that many seconds at Delta a frame, the custom tracker started with it 10 units
	// further along at each of its frames, its own clock at 100 s; the camera's pose at each.
	uint32 RecordMovingTake(double Seconds, float Delta, TArray<FVector>& OutPoses)
	{
		Tessaly::TrackerSettings Tracker;
		Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
		Tracker.TrackingMode = Tessaly::TrackerType::Custom;
		EXPECT_TRUE(Tessaly::API::TRACK_SetTrackerSettings(&Tracker));
		EXPECT_TRUE(Tessaly::API::TRACK_Startup());
		return RecordTake(Seconds, Delta, [Delta, &OutPoses](int32 Index) {
			const Tessaly::Vector Position{10.0f * static_cast<float>(Index), 0.0f, 0.0f};
			const Tessaly::Rotator Rotation{0.0f, 0.0f, 0.0f};
			Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, 100.0 + static_cast<double>(Delta) * Index);
			Tessaly::AnimationState Live;
			Tessaly::API::CAM_GetCameraState(&Live);
			OutPoses.Add(CoreVectorToFVector(Live.Position));
		});
	}

	// A take of 3 seconds at 24 frames a second that starts at 23:59:59:00: its frame 24 is at
	// midnight.
	uint32 RecordTakeOverMidnight()
	{
		SetTakeRate(24, 1);
		FApp::SetTimecode(FTimecode(23, 59, 59, 0, false));
		const uint32 Take = RecordTake(3.0);
		FApp::SetTimecode(FTimecode());
		return Take;
	}

	// As the review panel's selection: the take under review, in the core too.
	void Review(uint32 Take)
	{
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take));
		EXPECT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({FVantorIdentifier{Take}}, false));
		Frame->Run(0.016f);
	}

	static uint8 CorePlaybackState()
	{
		uint8 State = 255;
		Tessaly::API::REV_GetPlaybackState(&State);
		return State;
	}

	Tessaly::MasterSequenceSettings SavedMaster;
	Tessaly::RecordingSettings SavedRecording;
	ULevelSequence* Master = nullptr;
	FPluginViewport Viewport;
};
