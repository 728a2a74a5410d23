/*
 * Turns the settings of a lens profile into the values in force at one focus distance: distortion
 * coefficients, centre, focal scale, nodal offsets and the two ST maps to blend.
 * LoadAssetsForLensProfile comes first, since it resolves the stored paths into the curve and
 * texture pointers that the getters read. Each curve getter goes through a PairValue overload,
 * which picks the fixed value or samples the curve. The settings hold all the state, so the
 * getters can be called in any order once loading is done.
 */
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Kismet/KismetMathLibrary.h"
#include "Lenses/VantorLensProfile.h"
#include "VantorFunctions.h"

#include <algorithm>

namespace
{
	// Only an object of the class asked for counts as loaded.
	template <typename T>
	void LoadIfNamed(T*& Object, const FString& Path)
	{
		// An empty path leaves Object as it is, so an asset assigned directly survives. A path
		// that fails to load, or that names an object of another class, sets it to null.
		if (Path.IsEmpty()) return;
		UObject* Loaded = StaticLoadObject(T::StaticClass(), nullptr, *Path);
		Object = Loaded && Loaded->IsA<T>() ? static_cast<T*>(Loaded) : nullptr;
	}

	float PairValue(const FCurveFloatPair& Pair, float FocusDistance)
	{
		// The type chosen decides, not the presence of a curve: with Default a loaded curve is
		// ignored, and with a curve type a missing curve gives 0, not DefaultValue.
		if (Pair.ChosenType == ECurvePairType::Default) return Pair.DefaultValue;
		return Pair.CurveValue ? Pair.CurveValue->GetFloatValue(FocusDistance) : 0.0f;
	}

	FVector2D PairValue(const FCurveVector2Pair& Pair, float FocusDistance, const FVector2D& WithoutCurve)
	{
		if (Pair.ChosenType == ECurvePairType::Default) return Pair.DefaultValue;
		// The caller names the neutral value for a missing curve, since zero would not be neutral
		// for a centre or a scale.
		if (!Pair.CurveValue) return WithoutCurve;
		const FVector Value = Pair.CurveValue->GetVectorValue(FocusDistance);
		// The curve is a three-channel one; its Z channel is dropped.
		return FVector2D(Value.X, Value.Y);
	}

	FVector PairValue(const FCurveVector3Pair& Pair, float FocusDistance)
	{
		if (Pair.ChosenType == ECurvePairType::Default) return Pair.DefaultValue;
		return Pair.CurveValue ? Pair.CurveValue->GetVectorValue(FocusDistance) : FVector::ZeroVector;
	}

	// F to six decimals, as the distance reads in text.
	float RoundedToSixDecimals(float Value)
	{
		// Printing and parsing again drops the digits past the sixth decimal: 1.2345679 becomes
		// 1.234568.
		return FCString::Atof(*FString::Printf(TEXT("%f"), Value));
	}
}

void UVantorLensProfile::LoadAssetsForLensProfile(FLensProfileSettings& Settings)
{
	LoadIfNamed(Settings.FocusDistanceMappingCurve, Settings.FocusDistanceMappingCurvePath);
	FLensProfileDistortionCameraModel& Model = Settings.DistortionModel;
	for (FCurveFloatPair* Pair : {&Model.K1Curve, &Model.K2Curve, &Model.K3Curve, &Model.P1Curve, &Model.P2Curve})
	{
		LoadIfNamed(Pair->CurveValue, Pair->CurvePath);
	}
	LoadIfNamed(Settings.CxCy.CurveValue, Settings.CxCy.CurvePath);
	LoadIfNamed(Settings.FxFy.CurveValue, Settings.FxFy.CurvePath);
	LoadIfNamed(Settings.NodalRotationOffset.CurveValue, Settings.NodalRotationOffset.CurvePath);
	LoadIfNamed(Settings.NodalPositionOffset.CurveValue, Settings.NodalPositionOffset.CurvePath);
	// The map is rebuilt from the paths on each load, so an entry whose path was removed does not
	// linger.
	Settings.STMaps.Empty();
	for (const auto& Entry : Settings.STMapPaths)
	{
		if (Entry.Value.IsEmpty()) continue;
		UTexture2D* Map = nullptr;
		LoadIfNamed(Map, Entry.Value);
		// A texture that fails to load still adds its key, with a null map. That key then takes
		// part in the search of GetClosestSTMaps, which can hand out the null.
		Settings.STMaps.Add(Entry.Key, Map);
	}
	LoadIfNamed(Settings.STMap, Settings.STMapPath);
}

void UVantorLensProfile::GetClosestSTMaps(const FLensProfileSettings& Settings, float FocusDistance, UTexture2D*& OutMapA, UTexture2D*& OutMapB, float& OutLerp)
{
	if (!Settings.bUseAdvanced)
	{
		// The simple profile has one map for all distances. OutLerp is not written on this path or
		// on the one for fewer than two keys, so the caller sets it beforehand.
		OutMapA = OutMapB = Settings.STMap;
		return;
	}
	TArray<float> Keys;
	for (const auto& Entry : Settings.STMaps) Keys.AddUnique(Entry.Key);
	if (Keys.Num() < 2)
	{
		OutMapA = OutMapB = Keys.Num() == 1 ? *Settings.STMaps.Find(Keys[0]) : nullptr;
		return;
	}
	// The search below takes the first key not less than the distance, which is the nearest one
	// above only in ascending order.
	std::sort(Keys.begin(), Keys.end());

	const float Rounded = RoundedToSixDecimals(FocusDistance);
	// Starts at the last key, which stands when the distance lies beyond all of them.
	int32 Lower = Keys.Num() - 1;
	for (int32 Index = 0; Index < Keys.Num(); ++Index)
	{
		if (Rounded <= Keys[Index])
		{
			Lower = FMath::Max(Index - 1, 0);
			break;
		}
	}
	const int32 Upper = Lower < Keys.Num() - 1 ? Lower + 1 : Lower;
	// Keeps the pair two neighbouring keys even at the end. With keys 1, 2 and 5, distance 3 gives
	// the pair 2 and 5; distance 9 first gives 5 for both and is moved back to 2 and 5 here.
	Lower = Upper - 1;
	OutMapA = *Settings.STMaps.Find(Keys[Lower]);
	OutMapB = *Settings.STMaps.Find(Keys[Upper]);
	// Distance 3 between keys 2 and 5 gives 0.333. The clamp holds distances outside the keys at
	// the outer map: 0.5 gives 0 and 9 gives 1.
	OutLerp = float(FMath::Clamp(UKismetMathLibrary::NormalizeToRange(FocusDistance, Keys[Lower], Keys[Upper]), 0.0, 1.0));
}

float UVantorLensProfile::GetFocusDistanceCurveValue(const FLensProfileSettings& Settings, float Value)
{
	// Without a mapping curve the value passes through unchanged.
	return Settings.FocusDistanceMappingCurve ? Settings.FocusDistanceMappingCurve->GetFloatValue(Value) : Value;
}

FVector2D UVantorLensProfile::GetCxCyCurveValue(const FLensProfileSettings& Settings, float FocusDistance)
{
	return PairValue(Settings.CxCy, FocusDistance, FVector2D(0.5, 0.5));
}

FVector2D UVantorLensProfile::GetFxFyCurveValue(const FLensProfileSettings& Settings, float FocusDistance)
{
	// The fallback of 1 on both axes also passes the threshold in UsesLensFocalLength, so a
	// missing curve does not by itself turn the lens focal length off.
	return PairValue(Settings.FxFy, FocusDistance, FVector2D(1.0, 1.0));
}

bool UVantorLensProfile::UsesLensFocalLength(const FLensProfileSettings& Settings, const FVector2D& FxFy)
{
	// Both axes must exceed 0.0001, so a zero or negative scale on either one rules the lens focal
	// length out whatever the flags say.
	return FxFy.X > 0.0001 && FxFy.Y > 0.0001 && Settings.bUseLensFocalLength && Settings.bUseAdvanced;
}

bool UVantorLensProfile::UsesLensFilmback(const FLensProfileSettings& Settings)
{
	return Settings.bUseLensFilmback && Settings.bUseLensFocalLength;
}

FVector UVantorLensProfile::GetNodalPositionOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance)
{
	return PairValue(Settings.NodalPositionOffset, FocusDistance);
}

FVector UVantorLensProfile::GetNodalRotationOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance)
{
	return PairValue(Settings.NodalRotationOffset, FocusDistance);
}

float UVantorLensProfile::GetCameraModelK1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance)
{
	return PairValue(Model.K1Curve, FocusDistance);
}

float UVantorLensProfile::GetCameraModelK2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance)
{
	return PairValue(Model.K2Curve, FocusDistance);
}

float UVantorLensProfile::GetCameraModelK3CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance)
{
	return PairValue(Model.K3Curve, FocusDistance);
}

float UVantorLensProfile::GetCameraModelP1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance)
{
	return PairValue(Model.P1Curve, FocusDistance);
}

float UVantorLensProfile::GetCameraModelP2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance)
{
	return PairValue(Model.P2Curve, FocusDistance);
}
