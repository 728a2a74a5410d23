#include "Playback/VantorPlayback.h"

#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/RecApi.h"

double FVantorPlayback::Update(double)
{
	// Review and sequence time advance only in a plug-in viewport showing a take or a master
	// sequence; without viewports nothing is played, and the time of nothing is 0.
	return 0.0;
}

void FVantorPlayback::JumpToTime(double Seconds)
{
	if (Tessaly::API::REC_IsRecording()) return;
	PlaybackState = EPlaybackState::Paused;
	CurrentReviewTime = FMath::Clamp(Seconds, 0.0, GetCurrentRangeSeconds());
	FVantorRuntimeDelegates::OnSequenceTimeChanged.ExecuteIfBound();
}
