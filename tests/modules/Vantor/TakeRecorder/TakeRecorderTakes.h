// Take Recorder's takes as the tests drive them: the HUD switch that makes it lead, its take's
// sequence set to play from 10 s, and what the camera's finished take remembers of it.
#pragma once

#include "LevelSequence.h"
#include "Recorder/TakeRecorder.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <gtest/gtest.h>

inline void SetSyncWithTakeRecorder(bool bSync)
{
	FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
	HUD.bSyncWithTakeRecorder = bSync;
	UVantorFunctions::SetHUDSettings(HUD);
}

// The recording take's sequence, made to play from 10 s.
inline ULevelSequence* PlayActiveTakeFromTenSeconds()
{
	ULevelSequence* Sequence = UTakeRecorderBlueprintLibrary::GetActiveRecorder()->GetSequence();
	const FFrameRate Ticks = Sequence->GetMovieScene()->GetTickResolution();
	Sequence->GetMovieScene()->SetPlaybackRange(FFrameNumber(10 * Ticks.Numerator / Ticks.Denominator), 5 * Ticks.Numerator / Ticks.Denominator);
	return Sequence;
}

// After both takes stopped: the master-sequence record of the camera's finished take.
inline Tessaly::MasterSequenceSettings FinishedTakeMaster()
{
	EXPECT_FALSE(UTakeRecorderBlueprintLibrary::IsRecording());
	EXPECT_FALSE(Tessaly::API::REC_IsRecording());
	const FVantorIdentifier Take = UVantorFunctions::GetLastRecordingID();
	EXPECT_NE(Take.Identifier, 0u);
	Tessaly::MasterSequenceSettings Master;
	EXPECT_TRUE(Tessaly::API::REV_GetMasterSequenceSettings(static_cast<int32>(Take.Identifier), &Master));
	return Master;
}
