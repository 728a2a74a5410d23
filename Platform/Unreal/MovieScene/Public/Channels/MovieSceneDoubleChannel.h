// FMovieSceneDoubleChannel: a keyed double curve (see MovieSceneCurveChannelCommon.h).
#pragma once

#include "Channels/MovieSceneCurveChannelCommon.h"

#include "MovieSceneDoubleChannel.generated.h"

// One key's value and how the curve runs from it to the next key; the last key's mode has no
// effect.
USTRUCT()
struct MOVIESCENE_API FMovieSceneDoubleValue
{
	GENERATED_BODY()

	FMovieSceneDoubleValue() = default;
	explicit FMovieSceneDoubleValue(double InValue) : Value(InValue) {}

	UPROPERTY()
	double Value = 0.0;
	// Evaluation singles out only constant keys, so one left at cubic runs straight to the next: 0
	// at frame 0 and 10 at frame 10 give 4 at frame 4.
	UPROPERTY()
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Cubic;

	friend bool operator==(const FMovieSceneDoubleValue& A, const FMovieSceneDoubleValue& B) { return A.Value == B.Value && A.InterpMode == B.InterpMode; }
};

USTRUCT()
struct MOVIESCENE_API FMovieSceneDoubleChannel
{
	GENERATED_BODY()

	MOVIESCENE_CURVE_CHANNEL_BODY(FMovieSceneDoubleChannel, FMovieSceneDoubleValue, double)

	UPROPERTY()
	TArray<FFrameNumber> Times;
	// Values[i] belongs to Times[i], so both arrays must change together.
	UPROPERTY()
	TArray<FMovieSceneDoubleValue> Values;
	UPROPERTY()
	double DefaultValue = 0.0;
	UPROPERTY()
	bool bHasDefaultValue = false;
};

namespace UE::MovieScene
{
	inline void Optimize(FMovieSceneDoubleChannel* InChannel, const FKeyDataOptimizationParams& Params) { InChannel->Optimize(Params); }
}
