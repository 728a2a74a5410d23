// UVantorLensProfile: the engine asset that mirrors a lens package of the core, and the
// evaluation of a lens at a focus distance (focus mapping, intrinsics, nodal offsets, distortion
// coefficients, the ST maps to blend) that the camera and the lens distortion read every frame.
// A curve pair gives its default value, or its curve at the focus distance; a pair that asks for
// a curve that is not loaded gives the neutral value.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Records/VantorIdentifierStructs.h"
#include "Records/VantorLensStructs.h"
#include "UObject/Object.h"

#include "VantorLensProfile.generated.h"

UCLASS(BlueprintType)
class VANTORRUNTIME_API UVantorLensProfile : public UObject
{
	GENERATED_BODY()

public:
	// Resolves the curve and texture paths of Settings to loaded objects; an empty path leaves
	// its object as it is, a path that loads nothing of the right class gives null.
	static void LoadAssetsForLensProfile(FLensProfileSettings& Settings);

	// The two ST maps to blend at that focus distance (the live camera's evaluated one, or a
	// take's), and how far between them it lies. OutLerp is written only when the table has two
	// or more maps.
	static void GetClosestSTMaps(const FLensProfileSettings& Settings, float FocusDistance, UTexture2D*& OutMapA, UTexture2D*& OutMapB, float& OutLerp);

	// The focus-distance mapping curve's value at Value; Value itself without a curve.
	static float GetFocusDistanceCurveValue(const FLensProfileSettings& Settings, float Value);
	static FVector2D GetCxCyCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static FVector2D GetFxFyCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	// The lens's own focal length (sensor width x fx) makes the view: the lens asks for it and
	// FxFy, its curve's value, gives one.
	static bool UsesLensFocalLength(const FLensProfileSettings& Settings, const FVector2D& FxFy);
	// The lens's own filmback takes the place of the camera's: it comes with its own focal length.
	static bool UsesLensFilmback(const FLensProfileSettings& Settings);
	static FVector GetNodalPositionOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static FVector GetNodalRotationOffsetCurveValue(const FLensProfileSettings& Settings, float FocusDistance);
	static float GetCameraModelK1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelK2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelK3CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelP1CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);
	static float GetCameraModelP2CurveValue(const FLensProfileDistortionCameraModel& Model, float FocusDistance);

	// The project's lens asset of that identifier and asset path; null when none has them.
	static UVantorLensProfile* GetLensFromID(FVantorAssetIdentifier Id);
	// The core's lens of that identifier.
	static FLensProfileSettings GetLensProfileFromID(FVantorAssetIdentifier Id);
	// Commits LensProfile to the core under the asset's package path; false, with nothing
	// changed, when bPromptIfUsed and the operator answers No for a lens a take uses; false, with
	// the core unchanged and the package left dirty, when bSavePackage and the file cannot be written.
	bool Save(bool bPromptIfUsed, bool bSavePackage);
	// What Save does before it writes: LensProfile takes the asset's package path, the asset's
	// name when it has none, and values within range.
	void PrepareForSave();
	// Takes on the core's copy of the lens, with its curves and maps loaded; saves the package
	// unless a Save without saving is under way (a file that cannot be written is logged and the
	// package left dirty).
	void Update(const FLensProfileSettings& Settings);
	// After the asset got a new path: the core's package moves to it, equipped when it was.
	void UpdateAssetPath();
	// Keeps the values within what the camera can use: a spherical lens does not squeeze, the
	// overscan stays between 1 and twice the squeeze with a distortion mode (1 without one, which
	// also clears the coefficients), a zoom reaches 500 mm at most and never below its minimum, and
	// a prime's maximum is its minimum.
	static void SanitizeValues(FLensProfileSettings& Settings);
	// Asks whether to go on when a take of the core uses the asset's lens; true when the answer
	// is No, false when it is Yes or no take uses it.
	static bool PromptUsedWithinRecording(const FAssetData& Asset);

	// The core package this asset mirrors; {0, empty} until the asset is first committed.
	UPROPERTY()
	FVantorAssetIdentifier ID;

	UPROPERTY(EditAnywhere, Category = "Lens Profile")
	FLensProfileSettings LensProfile;

	// An update saves the asset's package while this is set.
	bool bSavePackageOnUpdate = true;
};
