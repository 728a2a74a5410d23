// What the float and double channels share: keys with an interpolation each, a default, linear
// and constant evaluation, and key reduction. The channels keep their data as properties (so
// sections save them); TMovieSceneCurveChannelImpl works on that data for both.
//
// Optimize: within the range (all keys when it is open) every key but the first and the last is
// visited in time order and removed when the curve without it, between the last key kept and
// the next key, comes within the tolerance of its value; keys outside the range and the end
// keys stay.
#pragma once

#include "Channels/MovieSceneChannelData.h"
#include "Containers/EnumAsByte.h"
#include "Math/Range.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"
#include "Misc/Optional.h"
#include "UObject/ObjectMacros.h"

#include <cmath>

#include "MovieSceneCurveChannelCommon.generated.h"

UENUM()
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
	FFrameRate DisplayRate;
	TRange<FFrameNumber> Range = TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Open(), TRangeBound<FFrameNumber>::Open());
};

template <typename ChannelType>
struct TMovieSceneCurveChannelImpl
{
	using FChannelValue = typename ChannelType::FChannelValueType;
	using ValueType = decltype(FChannelValue::Value);

	static int32 AddKey(ChannelType& Channel, FFrameNumber Time, ValueType Value, ERichCurveInterpMode InterpMode)
	{
		FChannelValue Key;
		Key.Value = Value;
		Key.InterpMode = InterpMode;
		return Channel.GetData().UpdateOrAddKey(Time, Key);
	}

	// Before the first key its value, after the last the last one's; false without keys or default.
	static bool Evaluate(const ChannelType& Channel, FFrameTime Time, ValueType& OutValue)
	{
		const TArray<FFrameNumber>& Times = Channel.Times;
		if (Times.IsEmpty())
		{
			if (!Channel.bHasDefaultValue) return false;
			OutValue = Channel.DefaultValue;
			return true;
		}
		const double At = Time.AsDecimal();
		if (At <= Times[0].Value || Times.Num() == 1)
		{
			OutValue = Channel.Values[0].Value;
			return true;
		}
		for (int32 Index = 1; Index < Times.Num(); ++Index)
		{
			if (At > Times[Index].Value) continue;
			OutValue = Between(Channel, Index - 1, Index, At);
			return true;
		}
		OutValue = Channel.Values.Last().Value;
		return true;
	}

	// A key in the range goes when the line between the last key kept and the next one passes
	// within the tolerance of it. The kept keys move down in one pass.
	static void Optimize(ChannelType& Channel, const FKeyDataOptimizationParams& Params)
	{
		TArray<FFrameNumber>& Times = Channel.Times;
		TArray<FChannelValue>& Values = Channel.Values;
		const int32 Num = Times.Num();
		if (Num < 3) return;
		int32 Kept = 0;
		for (int32 Index = 1; Index + 1 < Num; ++Index)
		{
			const bool bRemovable = Params.Range.Contains(Times[Index])
				&& std::fabs(Between(Times[Kept], Values[Kept], Times[Index + 1], Values[Index + 1], static_cast<double>(Times[Index].Value))
						- static_cast<double>(Values[Index].Value))
					<= Params.Tolerance;
			if (bRemovable) continue;
			++Kept;
			Times[Kept] = Times[Index];
			Values[Kept] = Values[Index];
		}
		++Kept;
		Times[Kept] = Times[Num - 1];
		Values[Kept] = Values[Num - 1];
		Times.SetNum(Kept + 1);
		Values.SetNum(Kept + 1);
	}

private:
	static ValueType Between(const ChannelType& Channel, int32 From, int32 To, double At)
	{
		return Between(Channel.Times[From], Channel.Values[From], Channel.Times[To], Channel.Values[To], At);
	}

	static ValueType Between(FFrameNumber FromTime, const FChannelValue& Key, FFrameNumber ToTime, const FChannelValue& To, double At)
	{
		if (Key.InterpMode == RCIM_Constant || ToTime.Value == FromTime.Value) return Key.Value;
		const double Alpha = (At - FromTime.Value) / double(ToTime.Value - FromTime.Value);
		return static_cast<ValueType>(Key.Value + Alpha * (To.Value - Key.Value));
	}
};

// The members a curve channel offers, on its Times, Values, DefaultValue and bHasDefaultValue.
#define MOVIESCENE_CURVE_CHANNEL_BODY(ChannelType, ValueStruct, ValueType) \
	using FChannelValueType = ValueStruct; \
	TMovieSceneChannelData<ValueStruct> GetData() { return TMovieSceneChannelData<ValueStruct>(&Times, &Values); } \
	const TArray<FFrameNumber>& GetTimes() const { return Times; } \
	const TArray<ValueStruct>& GetValues() const { return Values; } \
	int32 GetNumKeys() const { return Times.Num(); } \
	int32 AddLinearKey(FFrameNumber Time, ValueType Value) { return TMovieSceneCurveChannelImpl<ChannelType>::AddKey(*this, Time, Value, RCIM_Linear); } \
	int32 AddConstantKey(FFrameNumber Time, ValueType Value) { return TMovieSceneCurveChannelImpl<ChannelType>::AddKey(*this, Time, Value, RCIM_Constant); } \
	void SetDefault(ValueType Value) { DefaultValue = Value; bHasDefaultValue = true; } \
	TOptional<ValueType> GetDefault() const { return bHasDefaultValue ? TOptional<ValueType>(DefaultValue) : TOptional<ValueType>(); } \
	void RemoveDefault() { bHasDefaultValue = false; } \
	void Offset(FFrameNumber DeltaPosition) { GetData().Offset(DeltaPosition); } \
	bool Evaluate(FFrameTime Time, ValueType& OutValue) const { return TMovieSceneCurveChannelImpl<ChannelType>::Evaluate(*this, Time, OutValue); } \
	void Optimize(const FKeyDataOptimizationParams& Params) { TMovieSceneCurveChannelImpl<ChannelType>::Optimize(*this, Params); }
