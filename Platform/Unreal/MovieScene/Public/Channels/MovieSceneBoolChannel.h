// FMovieSceneBoolChannel: a bool channel of keys that each hold until the next one, and a
// default for a channel without keys.
#pragma once

#include "Channels/MovieSceneChannelData.h"
#include "Containers/Array.h"
#include "Misc/FrameTime.h"
#include "Misc/Optional.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneBoolChannel.generated.h"

// A key's value: the stand-in's arrays hold no plain bools.
USTRUCT()
struct MOVIESCENE_API FMovieSceneBoolValue
{
	GENERATED_BODY()

	FMovieSceneBoolValue() = default;
	explicit FMovieSceneBoolValue(bool bInValue) : Value(bInValue) {}

	UPROPERTY()
	bool Value = false;

	friend bool operator==(const FMovieSceneBoolValue& A, const FMovieSceneBoolValue& B) { return A.Value == B.Value; }
};

USTRUCT()
struct MOVIESCENE_API FMovieSceneBoolChannel
{
	GENERATED_BODY()

	TMovieSceneChannelData<FMovieSceneBoolValue> GetData() { return TMovieSceneChannelData<FMovieSceneBoolValue>(&Times, &Values); }
	const TArray<FFrameNumber>& GetTimes() const { return Times; }
	const TArray<FMovieSceneBoolValue>& GetValues() const { return Values; }
	int32 GetNumKeys() const { return Times.Num(); }
	void SetDefault(bool bValue)
	{
		DefaultValue = bValue;
		bHasDefaultValue = true;
	}
	TOptional<bool> GetDefault() const { return bHasDefaultValue ? TOptional<bool>(DefaultValue) : TOptional<bool>(); }
	void RemoveDefault() { bHasDefaultValue = false; }
	void Offset(FFrameNumber DeltaPosition) { GetData().Offset(DeltaPosition); }
	// The last key at or before the time's frame (before the first key, the first key's value);
	// without keys the default; false without either.
	bool Evaluate(FFrameTime Time, bool& bOutValue) const
	{
		if (Times.IsEmpty())
		{
			if (!bHasDefaultValue) return false;
			bOutValue = DefaultValue;
			return true;
		}
		int32 Index = 0;
		while (Index + 1 < Times.Num() && !(Time.FrameNumber < Times[Index + 1])) ++Index;
		bOutValue = Values[Index].Value;
		return true;
	}

	UPROPERTY()
	TArray<FFrameNumber> Times;
	UPROPERTY()
	TArray<FMovieSceneBoolValue> Values;
	UPROPERTY()
	bool DefaultValue = false;
	UPROPERTY()
	bool bHasDefaultValue = false;
};
