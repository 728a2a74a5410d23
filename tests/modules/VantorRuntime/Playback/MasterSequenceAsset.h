// A master sequence asset a test plays and records in, and the core's settings that choose it.
#pragma once

#include "CoreMinimal.h"
#include "LevelSequence.h"

#include "Tessaly/API/RecApi.h"

#include <gtest/gtest.h>

// A new sequence /Game/Sequences/<Name> of Seconds seconds at the tick resolution of 24000.
inline ULevelSequence* MakeMasterSequenceAsset(const FString& Name, int32 Seconds)
{
	ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/Sequences/") + Name)), FName(*Name), RF_Public | RF_Standalone);
	Sequence->Initialize();
	Sequence->GetMovieScene()->SetPlaybackRange(FFrameNumber(0), Seconds * 24000);
	return Sequence;
}

// The core's master sequence: the asset at Path, ending at EndSeconds.
inline void SetCoreMaster(const char* Path, double EndSeconds)
{
	Tessaly::MasterSequenceSettings Settings;
	Settings.MasterSequence.Asset = Path;
	Settings.bHasMasterSequence = 1;
	Settings.MasterSequenceEndTime = EndSeconds;
	ASSERT_TRUE(Tessaly::API::REC_SetMasterSequenceSequenceSettings(&Settings));
}
