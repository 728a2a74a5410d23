// The lens records: a lens profile with its calibration values, each a constant or a curve.
#pragma once

#include "CoreMinimal.h"
#include "Curves/CurveFloat.h"
#include "Curves/CurveVector.h"
#include "Engine/Texture2D.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/NoExportTypes.h"

#include "VantorLensStructs.generated.h"

/** Enum that allows swapping from a digit value or curve value type. */
UENUM()
enum class ECurvePairType : uint8
{
	/** Constant value. */
	Default,
	Curve,
};

/** Enum that describes the Focus type. */
UENUM(BlueprintType)
enum class EFocusType : uint8
{
	Prime,
	Zoom,
};

/** Enum that describes the Lens type. */
UENUM(BlueprintType)
enum class ELensType : uint8
{
	Spherical,
	Anamorphic,
};

/** Enum that describes the Distortion mode. */
UENUM(BlueprintType)
enum class EDistortionMode : uint8
{
	None,
	Coefficients,
	STMap,
};

// Constant-or-curve values of the lens calibration.

/** Settings for the CurveFloatPair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveFloatPair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	float DefaultValue = 0.0f;

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveFloat* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the CurveVector2Pair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveVector2Pair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	FVector2D DefaultValue = FVector2D(0.0, 0.0);

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveVector* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the CurveVector3Pair. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FCurveVector3Pair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	ECurvePairType ChosenType = ECurvePairType::Default;

	UPROPERTY(EditAnywhere, Category = "General")
	FVector DefaultValue = FVector(0.0, 0.0, 0.0);

	UPROPERTY(EditAnywhere, Category = "General")
	UCurveVector* CurveValue = nullptr;

	UPROPERTY()
	FString CurvePath;
};

/** Settings for the Lens Distortion Model used on Lenses. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FLensProfileDistortionCameraModel
{
	GENERATED_BODY()

	/** This is used to show/hide properties based on whether the user is using simple/advanced properties */
	UPROPERTY()
	bool bUseAdvanced = false;

	/** Radial parameter #1. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K1 = 0.0f;

	/** Radial parameter #2. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K2 = 0.0f;

	/** Radial parameter #3. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float K3 = 0.0f;

	/** Tangential parameter #1. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float P1 = 0.0f;

	/** Tangential parameter #2. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "!bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	float P2 = 0.0f;

	/** Radial parameter #1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K1Curve;

	/** Radial parameter #2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K2Curve;

	/** Radial parameter #3. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair K3Curve;

	/** Tangential parameter #1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair P1Curve;

	/** Tangential parameter #2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Distortion|Camera Model", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveFloatPair P2Curve;
};

/** Settings to describe a LensProfile. */
USTRUCT(BlueprintType)
struct VANTORRUNTIME_API FLensProfileSettings
{
	GENERATED_BODY()

	// The core's lens package and its engine asset: copied with the record, never shown or saved.
	FVantorAssetIdentifier ID;

	/** This is used to show/hide properties based on whether the user is using simple/advanced properties */
	UPROPERTY()
	bool bUseAdvanced = false;

	/** Name for the profile. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Name = TEXT("Unnamed Lens");

	/** Manufacturer for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString Manufacturer = TEXT("Custom");

	/** Serial number for the lens. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "General")
	FString SerialNumber = TEXT("N/A");

	/** The type of focus to use for the profile (Prime/Zoom) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Type")
	EFocusType FocusType = EFocusType::Prime;

	/** The type of lens to use for the profile (Spherical/Anamorphic) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Type")
	ELensType LensType = ELensType::Spherical;

	/** The amount of squeeze to apply (Anamorphic Lens only) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (ClampMin = "1", ClampMax = "2.0", EditCondition = "LensType == ELensType::Anamorphic", EditConditionHides))
	float SqueezeRatio = 1.0f;

	/** The minimum focal length for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Min Focal Length", ClampMin = "1.0", ClampMax = "500.0", Units = "mm", ForceUnits))
	float MinFocalLength = 12.0f;

	/** The maximum focal length for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Max Focal Length", ClampMin = "1.0", ClampMax = "500.0", Units = "mm", ForceUnits, EditCondition = "FocusType == EFocusType::Zoom", EditConditionHides))
	float MaxFocalLength = 12.0f;

	/** The minimum f-stop for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Min FStop", ClampMin = "1"))
	float MinFStop = 1.0f;

	/** The maximum f-stop for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Max FStop", ClampMin = "1"))
	float MaxFStop = 22.0f;

	/** The Near Focus distance for the profile in CM */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (DisplayName = "Near Focus", ClampMin = "1.0", Units = "cm"))
	float MinimumFocusDistance = 1.0f;

	/** Note: This is currently not serialized via CORE, but is used. Instead this is just a hardcoded value. Left here if we want it in the future. */
	UPROPERTY(BlueprintReadOnly, Category = "Lens Setting", meta = (ClampMin = "1.0", Units = "cm"))
	float MaximumFocusDistance = 10000.0f;

	/** The number of diaphragm blades for the profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens Setting", meta = (ClampMin = "4", ClampMax = "16"))
	int32 DiaphragmBladeCount = 6;

	/** The curve for the focus distance mapping */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Encoder Communication", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	UCurveFloat* FocusDistanceMappingCurve = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Curves")
	FString FocusDistanceMappingCurvePath;

	/** Principal point/Image Center (Cx/Cy), Default value is (0.5, 0.5) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	FCurveVector2Pair CxCy = {ECurvePairType::Default, FVector2D(0.5, 0.5), nullptr, FString()};

	/** Normalized focal length (Fx/Fy), Default value is (1,1) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFocalLength && bUseAdvanced", EditConditionHides))
	FCurveVector2Pair FxFy = {ECurvePairType::Default, FVector2D(1.0, 1.0), nullptr, FString()};

	/** Whether or not to evaluate focal length based of a FxFy value */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseAdvanced", EditConditionHides, HideEditConditionToggle))
	bool bUseLensFocalLength = false;

	/** Whether or not to use the embedded lens filmback to calculate Fx/Fy focal length */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFocalLength == true && bUseAdvanced", EditConditionHides))
	bool bUseLensFilmback = false;

	/** Lens Filmback dimensions of the lens to be used with (Fx/Fy) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics", meta = (EditCondition = "bUseLensFilmback == true && bUseAdvanced", EditConditionHides))
	FVector2D LensFilmbackDimensions = FVector2D(0.0, 0.0);

	/** Positional offset of the nodal point */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics")
	FCurveVector3Pair NodalPositionOffset;

	/** Rotational offset of the nodal point */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera Intrinsics")
	FCurveVector3Pair NodalRotationOffset;

	/** Type of Lens Distortion to use */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion")
	EDistortionMode DistortionMode = EDistortionMode::None;

	/** A list of STMap textures to use drive the lens distortion values (Focus Distance (CM) / Map Texture) */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (DisplayName = "Multi-STMap", EditCondition = "DistortionMode == EDistortionMode::STMap && bUseAdvanced", EditConditionHides))
	TMap<float, UTexture2D*> STMaps;

	/** A STMap texture to use drive the lens distortion values */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (DisplayName = "STMap", EditCondition = "DistortionMode == EDistortionMode::STMap && bUseAdvanced == false", EditConditionHides))
	UTexture2D* STMap = nullptr;

	/** This is the path for the stmap from core used for comparison (read only not exposed to user), Advanced section use */
	UPROPERTY(BlueprintReadOnly, Category = "Vantor")
	TMap<float, FString> STMapPaths;

	/** This is the path for the stmap from core used for comparison (read only not exposed to user), Simple section use */
	UPROPERTY(BlueprintReadOnly, Category = "Vantor")
	FString STMapPath;

	/** The Distortion Model for this lens distortion */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (EditCondition = "DistortionMode == EDistortionMode::Coefficients", EditConditionHides))
	FLensProfileDistortionCameraModel DistortionModel;

	/** The amount of overscan to apply for the lens profile */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Distortion", meta = (ClampMin = "1", ClampMax = "2", EditCondition = "DistortionMode != EDistortionMode::None", EditConditionHides))
	float OverscanFactor = 1.0f;
};
