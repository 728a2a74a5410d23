/*
 * Checks how a lens profile turns a focus distance into lens data: which two ST maps surround it
 * and how far it lies between them, what the curves return, and which assets load from their
 * paths. The first test sets the distance in the core, runs a frame and feeds the evaluated value
 * to the lookup. The others build a profile by hand and call the static lookups directly. Textures
 * and curves are created in memory, so asset expectations compare object pointers.
 */
#include "CameraSession.h"

#include "Converters/CurvePairConverters.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Lenses/VantorLensProfile.h"
#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"

namespace
{
	// The live camera focused at Distance (cm), as the core evaluates it in a frame.
	void FocusLiveCameraAt(FEditorFrame& Frame, float Distance)
	{
		// Reads the settings before writing them, so the focus fields other than method and
		// distance keep their values.
		Tessaly::FocusSettings Focus;
		Tessaly::API::CAM_GetFocusSettings(&Focus);
		Focus.FocusMethod = Tessaly::FocusSettings::FixedDistance;
		Focus.FixedFocusDistance = Distance;
		Tessaly::API::CAM_SetFocusSettings(&Focus);
		// Callers read the evaluated distance straight afterwards, so a frame has to run here for
		// the new setting to take effect.
		Frame.Run(1.0f / 60.0f);
	}

	template <typename T>
	T* MakeContent(const TCHAR* PackageName, const TCHAR* Name)
	{
		// Package and object name together form the path a profile refers to, such as
		// /Game/Lenses/Mapping.Mapping. RF_Standalone keeps the object alive in the editor
		// although nothing references it.
		return NewObject<T>(CreatePackage(PackageName), Name, RF_Public | RF_Standalone);
	}
}

class LensProfileEvaluation : public FCameraSession
{
protected:
	FLensProfileSettings MultiSTMapLens()
	{
		FLensProfileSettings Lens;
		Lens.bUseAdvanced = true;
		// The keys are added out of order, so a lookup that relied on insertion order could pick
		// the wrong neighbours.
		for (float Key : {400.0f, 100.0f, 200.0f})
		{
			UTexture2D* Map = NewObject<UTexture2D>(GetTransientPackage());
			Maps.Add(Key, Map);
			Lens.STMaps.Add(Key, Map);
		}
		return Lens;
	}

	TMap<float, UTexture2D*> Maps;
};

TEST_F(LensProfileEvaluation, ClosestSTMapsBracketTheEvaluatedFocusDistance)
{
	StartCustomTracker();
	Tessaly::FocusSettings Original;
	Tessaly::API::CAM_GetFocusSettings(&Original);
	const FLensProfileSettings Lens = MultiSTMapLens();
	struct FCase
	{
		float Focus;
		float A;
		float B;
		float Lerp;
	};
	// At 150 the blend is (150 - 100) / (200 - 100) = 0.5. Distances outside the keys clamp to the
	// nearest pair, 50 with blend 0 and 900 with blend 1. At 200, on the middle key, the pair is
	// 100 and 200 with blend 1, not 200 and 400 with blend 0.
	const FCase Cases[] = {{150.0f, 100.0f, 200.0f, 0.5f}, {50.0f, 100.0f, 200.0f, 0.0f}, {400.0f, 200.0f, 400.0f, 1.0f},
		{900.0f, 200.0f, 400.0f, 1.0f}, {200.0f, 100.0f, 200.0f, 1.0f}};
	for (const FCase& Case : Cases)
	{
		FocusLiveCameraAt(*Frame, Case.Focus);
		ASSERT_FLOAT_EQ(UVantorFunctions::GetEvaluatedFocusDistance(), Case.Focus);
		UTexture2D* A = nullptr;
		UTexture2D* B = nullptr;
		// Starts outside the 0 to 1 range, so a lookup that leaves the blend unwritten fails the
		// comparison.
		float Lerp = -1.0f;
		UVantorLensProfile::GetClosestSTMaps(Lens, UVantorFunctions::GetEvaluatedFocusDistance(), A, B, Lerp);
		EXPECT_EQ(A, Maps.FindRef(Case.A)) << Case.Focus;
		EXPECT_EQ(B, Maps.FindRef(Case.B)) << Case.Focus;
		EXPECT_FLOAT_EQ(Lerp, Case.Lerp) << Case.Focus;
	}
	Tessaly::API::CAM_SetFocusSettings(&Original);
}

TEST_F(LensProfileEvaluation, FewerThanTwoMapsLeaveTheBlendAlone)
{
	FLensProfileSettings Lens;
	Lens.STMap = NewObject<UTexture2D>(GetTransientPackage());
	UTexture2D* A = nullptr;
	UTexture2D* B = nullptr;
	float Lerp = 0.25f;
	UVantorLensProfile::GetClosestSTMaps(Lens, UVantorFunctions::GetEvaluatedFocusDistance(), A, B, Lerp);
	EXPECT_TRUE(A == Lens.STMap && B == Lens.STMap);

	// The advanced switch makes the lookup use the keyed maps and ignore the single one. With no
	// keyed map both outputs are overwritten with null.
	Lens.bUseAdvanced = true;
	UVantorLensProfile::GetClosestSTMaps(Lens, UVantorFunctions::GetEvaluatedFocusDistance(), A, B, Lerp);
	EXPECT_TRUE(A == nullptr && B == nullptr);

	UTexture2D* Only = NewObject<UTexture2D>(GetTransientPackage());
	Lens.STMaps.Add(120.0f, Only);
	UVantorLensProfile::GetClosestSTMaps(Lens, UVantorFunctions::GetEvaluatedFocusDistance(), A, B, Lerp);
	EXPECT_TRUE(A == Only && B == Only);
	// None of the three calls wrote the blend, so a caller has to initialise it itself.
	EXPECT_EQ(Lerp, 0.25f);
}

TEST_F(LensProfileEvaluation, AssetsLoadByPathAndOnlyOfTheirClass)
{
	UCurveFloat* Mapping = MakeContent<UCurveFloat>(TEXT("/Game/Lenses/Mapping"), TEXT("Mapping"));
	Mapping->FloatCurve.AddKey(0.0f, 10.0f);
	Mapping->FloatCurve.AddKey(100.0f, 30.0f);
	UCurveVector* Intrinsics = MakeContent<UCurveVector>(TEXT("/Game/Lenses/Intrinsics"), TEXT("Intrinsics"));
	Intrinsics->FloatCurves[0].AddKey(0.0f, 0.4f);
	Intrinsics->FloatCurves[1].AddKey(0.0f, 0.6f);
	UTexture2D* Map = MakeContent<UTexture2D>(TEXT("/Game/Lenses/Map"), TEXT("Map"));

	FLensProfileSettings Lens;
	Lens.FocusDistanceMappingCurvePath = TEXT("/Game/Lenses/Mapping.Mapping");
	Lens.CxCy.ChosenType = ECurvePairType::Curve;
	Lens.CxCy.CurvePath = TEXT("/Game/Lenses/Intrinsics.Intrinsics");
	// A float curve where a vector curve belongs loads as nothing.
	Lens.FxFy.ChosenType = ECurvePairType::Curve;
	Lens.FxFy.CurvePath = TEXT("/Game/Lenses/Mapping.Mapping");
	Lens.STMapPaths.Add(100.0f, TEXT("/Game/Lenses/Map.Map"));
	Lens.STMapPaths.Add(200.0f, TEXT(""));
	Lens.STMapPaths.Add(300.0f, TEXT("/Game/Lenses/Missing.Missing"));
	UVantorLensProfile::LoadAssetsForLensProfile(Lens);

	EXPECT_EQ(Lens.FocusDistanceMappingCurve, Mapping);
	// 50 lies halfway between the keys 0 and 100, so the value is halfway between 10 and 30.
	EXPECT_FLOAT_EQ(UVantorLensProfile::GetFocusDistanceCurveValue(Lens, 50.0f), 20.0f);
	EXPECT_EQ(Lens.CxCy.CurveValue, Intrinsics);
	EXPECT_EQ(UVantorLensProfile::GetCxCyCurveValue(Lens, 10.0f), FVector2D(0.4f, 0.6f));
	EXPECT_EQ(Lens.FxFy.CurveValue, nullptr);
	EXPECT_EQ(UVantorLensProfile::GetFxFyCurveValue(Lens, 10.0f), FVector2D(1.0, 1.0));
	ASSERT_EQ(Lens.STMaps.Num(), 2);
	EXPECT_EQ(Lens.STMaps.FindRef(100.0f), Map);
	EXPECT_EQ(Lens.STMaps.FindRef(300.0f), nullptr);
}

TEST_F(LensProfileEvaluation, PairsWithoutTheirCurveGiveNeutralValues)
{
	FLensProfileSettings Lens;
	EXPECT_FLOAT_EQ(UVantorLensProfile::GetFocusDistanceCurveValue(Lens, 42.0f), 42.0f);
	Lens.NodalPositionOffset.DefaultValue = FVector(1.0, 2.0, 3.0);
	EXPECT_EQ(UVantorLensProfile::GetNodalPositionOffsetCurveValue(Lens, 0.0f), FVector(1.0, 2.0, 3.0));
	// Choosing a curve without setting one drops the default: the position offset goes from (1, 2,
	// 3) to zero.
	for (FCurveVector3Pair* Pair : {&Lens.NodalPositionOffset, &Lens.NodalRotationOffset})
	{
		Pair->ChosenType = ECurvePairType::Curve;
	}
	Lens.CxCy.ChosenType = ECurvePairType::Curve;
	Lens.FxFy.ChosenType = ECurvePairType::Curve;
	Lens.DistortionModel.K2Curve = {ECurvePairType::Curve, 7.0f, nullptr, FString()};
	EXPECT_EQ(UVantorLensProfile::GetNodalPositionOffsetCurveValue(Lens, 0.0f), FVector::ZeroVector);
	EXPECT_EQ(UVantorLensProfile::GetNodalRotationOffsetCurveValue(Lens, 0.0f), FVector::ZeroVector);
	EXPECT_EQ(UVantorLensProfile::GetCxCyCurveValue(Lens, 0.0f), FVector2D(0.5, 0.5));
	EXPECT_EQ(UVantorLensProfile::GetFxFyCurveValue(Lens, 0.0f), FVector2D(1.0, 1.0));
	EXPECT_FLOAT_EQ(UVantorLensProfile::GetCameraModelK2CurveValue(Lens.DistortionModel, 0.0f), 0.0f);
	// The default of 7 was ignored while a curve was chosen but not lost, so switching back
	// returns it.
	Lens.DistortionModel.K2Curve.ChosenType = ECurvePairType::Default;
	EXPECT_FLOAT_EQ(UVantorLensProfile::GetCameraModelK2CurveValue(Lens.DistortionModel, 0.0f), 7.0f);
}
