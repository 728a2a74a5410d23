// What the float and double channels share: keys with an interpolation each, a default, linear
// and constant evaluation, and key reduction.
//
// Optimize: within the range (all keys when it is open) every key but the first and the last is
// visited in time order and removed when the curve without it, between the last key kept and
// the next key, comes within the tolerance of its value; keys outside the range and the end
// keys stay.
#pragma once

#include "Channels/MovieSceneChannelData.h"
#include "Containers/EnumAsByte.h"
#include "Math/Range.h"
#include "Misc/FrameTime.h"
#include "Misc/Optional.h"

#include <cmath>

enum ERichCurveInterpMode : int
{
	RCIM_Linear,
	RCIM_Constant,
	RCIM_Cubic,
	RCIM_None,
};

struct FKeyDataOptimizationParams
{
	double Tolerance = 1.e-4;
	bool bAutoSetInterpolation = false;
	TRange<FFrameNumber> Range = TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Open(), TRangeBound<FFrameNumber>::Open());
};

template <typename ValueType>
struct TMovieSceneCurveValue
{
	TMovieSceneCurveValue() = default;
	explicit TMovieSceneCurveValue(ValueType InValue) : Value(InValue) {}

	ValueType Value = ValueType(0);
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Cubic;

	friend bool operator==(const TMovieSceneCurveValue& A, const TMovieSceneCurveValue& B) { return A.Value == B.Value && A.InterpMode == B.InterpMode; }
};

template <typename ValueType>
struct TMovieSceneCurveChannel
{
	using FChannelValue = TMovieSceneCurveValue<ValueType>;

	TMovieSceneChannelData<FChannelValue> GetData() { return TMovieSceneChannelData<FChannelValue>(&Times, &Values); }
	const TArray<FFrameNumber>& GetTimes() const { return Times; }
	const TArray<FChannelValue>& GetValues() const { return Values; }
	int32 GetNumKeys() const { return Times.Num(); }

	int32 AddLinearKey(FFrameNumber Time, ValueType Value)
	{
		FChannelValue Key(Value);
		Key.InterpMode = RCIM_Linear;
		return GetData().UpdateOrAddKey(Time, Key);
	}
	int32 AddConstantKey(FFrameNumber Time, ValueType Value)
	{
		FChannelValue Key(Value);
		Key.InterpMode = RCIM_Constant;
		return GetData().UpdateOrAddKey(Time, Key);
	}

	void SetDefault(ValueType Value)
	{
		DefaultValue = Value;
		bHasDefaultValue = true;
	}
	TOptional<ValueType> GetDefault() const { return bHasDefaultValue ? TOptional<ValueType>(DefaultValue) : TOptional<ValueType>(); }
	void RemoveDefault() { bHasDefaultValue = false; }

	// Before the first key its value, after the last the last one's; false without keys or default.
	bool Evaluate(FFrameTime Time, ValueType& OutValue) const
	{
		if (Times.IsEmpty())
		{
			if (!bHasDefaultValue) return false;
			OutValue = DefaultValue;
			return true;
		}
		const double At = Time.AsDecimal();
		if (At <= Times[0].Value || Times.Num() == 1)
		{
			OutValue = Values[0].Value;
			return true;
		}
		for (int32 Index = 1; Index < Times.Num(); ++Index)
		{
			if (At > Times[Index].Value) continue;
			OutValue = Between(Index - 1, Index, At);
			return true;
		}
		OutValue = Values.Last().Value;
		return true;
	}

	void Optimize(const FKeyDataOptimizationParams& Params)
	{
		int32 Kept = 0;
		for (int32 Index = 1; Index + 1 < Times.Num();)
		{
			if (!Params.Range.Contains(Times[Index]))
			{
				Kept = Index++;
				continue;
			}
			const double Without = Between(Kept, Index + 1, static_cast<double>(Times[Index].Value));
			if (std::fabs(Without - static_cast<double>(Values[Index].Value)) <= Params.Tolerance)
			{
				Times.RemoveAt(Index);
				Values.RemoveAt(Index);
				continue;
			}
			Kept = Index++;
		}
	}

	TArray<FFrameNumber> Times;
	TArray<FChannelValue> Values;
	ValueType DefaultValue = ValueType(0);
	bool bHasDefaultValue = false;

private:
	ValueType Between(int32 From, int32 To, double At) const
	{
		const FChannelValue& Key = Values[From];
		if (Key.InterpMode == RCIM_Constant || Times[To].Value == Times[From].Value) return Key.Value;
		const double Alpha = (At - Times[From].Value) / double(Times[To].Value - Times[From].Value);
		return static_cast<ValueType>(Key.Value + Alpha * (Values[To].Value - Key.Value));
	}
};
