#include "MovieScene.h"

#include "LevelSequence.h"
#include "UObject/UObjectGlobals.h"

void UMovieScene::SetPlaybackRange(const TRange<FFrameNumber>& NewRange, bool bAlwaysMarkDirty)
{
	if (PlaybackRange == NewRange && !bAlwaysMarkDirty) return;
	PlaybackRange = NewRange;
	MarkPackageDirty();
}

void UMovieScene::SetPlaybackRange(FFrameNumber Start, int32 Duration, bool bAlwaysMarkDirty)
{
	SetPlaybackRange(TRange<FFrameNumber>(Start, FFrameNumber(Start.Value + Duration)), bAlwaysMarkDirty);
}

void ULevelSequence::Initialize()
{
	MovieScene = NewObject<UMovieScene>(this, GetFName(), RF_Transactional);
	MovieScene->SetDisplayRate(FFrameRate(30, 1));
	MovieScene->SetTickResolutionDirectly(FFrameRate(24000, 1));
}
