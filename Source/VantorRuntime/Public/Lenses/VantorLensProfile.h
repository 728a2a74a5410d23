// UVantorLensProfile: the engine asset that mirrors a lens package of the core, and the
// evaluation of a lens at a focus distance (focus mapping, intrinsics, nodal offsets, distortion
// coefficients, the ST maps to blend) that the camera and the lens distortion read every frame.
// A curve pair gives its default value, or its curve at the focus distance; a pair that asks for
// a curve that is not loaded gives the neutral value.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "UObject/Object.h"
#include "VantorRuntimeStructs.h"

#include "VantorLensProfile.generated.h"

UCLASS(BlueprintType)
class VANTORRUNTIME_API UVantorLensProfile : public UObject
{
	GENERATED_BODY()

public:
	// Resolves the curve and texture paths of Settings to loaded objects; an empty path leaves
	// its object as it is, a path that loads nothing of the right class gives null.
	static void LoadAssetsForLensProfile(FLensProfileSettings& Settings);

	// The two ST maps to blend at the live camera's evaluated focus distance, and how far
	// between them it lies. OutLerp is written only when the table has two or more maps.
	static void GetClosestSTMaps(const FLensProfileSettings& Settings, UTexture2D*& OutMapA, UTexture2D*& OutMapB, float& OutLerp);

	// The focus-distance mapping curve's value at Value; Value itself without a curve.
	static float GetFocusDistanceCurveValue(const FLensProfileSettings& Settings, float Value);
	static FVector2D GetCxCyCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static FVector2D GetFxFyCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static FVector GetNodalPositionOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static FVector GetNodalRotationOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static float GetCameraModelK1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelK2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelK3CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelP1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelP2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);

	// The core package this asset mirrors; {0, empty} until the asset is first committed.
	UPROPERTY()
	FVantorAssetIdentifier ID;

	UPROPERTY(EditAnywhere, Category = "Lens Profile")
	FLensProfileSettings LensProfile;

	// An update saves the asset's package while this is set.
	bool bSavePackageOnUpdate = true;
};
