// An editor with a plug-in viewport and a project master sequence of 30 s at 30 frames a second,
// takes recorded along it through the core, and the operator UI on its review page.
#pragma once

#include "../Behaviour/EditorSession.h"
#include "../Viewports/PluginViewport.h"
#include "MasterSequenceAsset.h"
#include "Editor.h"
#include "LevelSequence.h"
#include "Misc/App.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "Framework/Docking/TabManager.h"
#include "LevelEditor.h"
#include "Modules/ModuleManager.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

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
	uint32 RecordTake(double Seconds, float Delta = 0.125f)
	{
		Frame->Run(Delta);
		ScriptNeverSavedLevelAnswers();
		EXPECT_TRUE(Tessaly::API::REC_StartRecording());
		for (double Elapsed = 0.0; Elapsed < Seconds - 1e-6; Elapsed += Delta) Frame->Run(Delta);
		const uint32 Take = Tessaly::API::REC_StopRecording();
		Frame->Run(Delta);
		return Take;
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
