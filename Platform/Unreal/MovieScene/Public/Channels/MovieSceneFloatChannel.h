// FMovieSceneFloatChannel: a keyed float curve (see MovieSceneCurveChannelCommon.h).
#pragma once

#include "Channels/MovieSceneCurveChannelCommon.h"

#include "MovieSceneFloatChannel.generated.h"

USTRUCT()
struct MOVIESCENE_API FMovieSceneFloatValue
{
	GENERATED_BODY()

	FMovieSceneFloatValue() = default;
	// Sets the value alone; the mode stays cubic unless the key comes from AddLinearKey or
	// AddConstantKey.
	explicit FMovieSceneFloatValue(float InValue) : Value(InValue) {}

	UPROPERTY()
	float Value = 0.0f;
	UPROPERTY()
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Cubic;

	// Compares exactly, without a tolerance, and keys with equal values but different modes are
	// unequal.
	friend bool operator==(const FMovieSceneFloatValue& A, const FMovieSceneFloatValue& B) { return A.Value == B.Value && A.InterpMode == B.InterpMode; }
};

USTRUCT()
struct MOVIESCENE_API FMovieSceneFloatChannel
{
	GENERATED_BODY()

	MOVIESCENE_CURVE_CHANNEL_BODY(FMovieSceneFloatChannel, FMovieSceneFloatValue, float)

	UPROPERTY()
	TArray<FFrameNumber> Times;
	UPROPERTY()
	TArray<FMovieSceneFloatValue> Values;
	UPROPERTY()
	float DefaultValue = 0.0f;
	// Tells a default of zero from no default. Without keys and with this false, Evaluate returns
	// false and leaves its output alone.
	UPROPERTY()
	bool bHasDefaultValue = false;
};

namespace UE::MovieScene
{
	// InChannel must not be null, and the keys are thinned in place.
	inline void Optimize(FMovieSceneFloatChannel* InChannel, const FKeyDataOptimizationParams& Params) { InChannel->Optimize(Params); }
}
