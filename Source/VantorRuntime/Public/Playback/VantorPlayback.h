// The playback of reviewed takes and of the master sequence.
#pragma once

#include "CoreMinimal.h"
#include "LevelSequence.h"
#include "UObject/WeakObjectPtr.h"
#include "VantorRuntimeStructs.h"

class VANTORRUNTIME_API FVantorPlayback
{
public:
	EPlaybackState GetPlaybackState() const { return PlaybackState; }
	bool IsOpeningAssetEditor() const { return bIsOpeningAssetEditor; }
	double GetCurrentReviewTime() const { return CurrentReviewTime; }

private:
	EPlaybackState PlaybackState = EPlaybackState::Paused;
	TWeakObjectPtr<ULevelSequence> MasterSequence;
	bool bIsOpeningAssetEditor = false;
	double CurrentReviewTime = 0.0;
};
