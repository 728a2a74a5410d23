// UMovieScene: the timeline of a sequence: its display rate, its tick resolution and its
// playback range (frames at the tick resolution).
#pragma once

#include "Math/Range.h"
#include "Misc/FrameRate.h"
#include "UObject/Object.h"

#include "MovieScene.generated.h"

// What the sequence editor keeps of a movie scene: the working range, in seconds.
struct FMovieSceneEditorData
{
	double WorkStart = 0.0;
	double WorkEnd = 0.0;
};

UCLASS()
class MOVIESCENE_API UMovieScene : public UObject
{
	GENERATED_BODY()

public:
	FFrameRate GetDisplayRate() const { return DisplayRate; }
	void SetDisplayRate(FFrameRate InDisplayRate) { DisplayRate = InDisplayRate; }
	FFrameRate GetTickResolution() const { return TickResolution; }
	void SetTickResolutionDirectly(FFrameRate InTickResolution) { TickResolution = InTickResolution; }

	TRange<FFrameNumber> GetPlaybackRange() const { return PlaybackRange; }
	// Marks the package dirty when bAlwaysMarkDirty or when the range changes.
	void SetPlaybackRange(const TRange<FFrameNumber>& NewRange, bool bAlwaysMarkDirty = true);
	void SetPlaybackRange(FFrameNumber Start, int32 Duration, bool bAlwaysMarkDirty = true);

	FMovieSceneEditorData& GetEditorData() { return EditorData; }
	const FMovieSceneEditorData& GetEditorData() const { return EditorData; }

private:
	FMovieSceneEditorData EditorData;
	FFrameRate DisplayRate{30, 1};
	FFrameRate TickResolution{24000, 1};
	TRange<FFrameNumber> PlaybackRange{FFrameNumber(0), FFrameNumber(0)};
};
