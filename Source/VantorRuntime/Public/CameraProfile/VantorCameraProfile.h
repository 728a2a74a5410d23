// UVantorCameraProfile: the engine asset that mirrors a camera (sensor) package of the core,
// with its output formats. The asset is where the camera is edited; committing it stores its
// formats and then the camera in the core.
#pragma once

#include "AssetRegistry/AssetData.h"
#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/Object.h"

#include "VantorCameraProfile.generated.h"

UCLASS(BlueprintType)
class VANTORRUNTIME_API UVantorCameraProfile : public UObject
{
	GENERATED_BODY()

public:
	// The asset of exactly this class whose identifier matches; null (and an error) when none.
	static UVantorCameraProfile* GetCameraFromID(FVantorAssetIdentifier Id);
	// The core's camera of that identifier, with its formats.
	static FCameraProfileSettings GetCameraProfileFromID(FVantorAssetIdentifier Id);

	// Commits the asset and its formats to the core; false when the user declined because a take
	// uses the camera, or when bSavePackage and the file cannot be written (the core unchanged, the
	// package left dirty).
	bool Save(bool bPromptIfUsed, bool bSavePackage);
	// What Save does before it writes: CameraProfile takes the asset's package path and the
	// asset's name when it has none.
	void PrepareForSave();
	// Takes the core's copy; saves the package while bSavePackageOnUpdate is set (a file that
	// cannot be written is logged and the package left dirty).
	void Update(const FCameraProfileSettings& Settings);
	// Registers the camera and its formats again under the asset's new path.
	void UpdateAssetPath();
	// True when a take uses this camera and the user does not want to go on.
	bool PromptUsedWithinRecording(const FAssetData& Asset);

	// The core package this asset mirrors; {0, empty} until the asset is first committed.
	UPROPERTY(VisibleAnywhere, Category = "Camera profile")
	FVantorAssetIdentifier ID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera profile")
	FCameraProfileSettings CameraProfile;

	// An update saves the asset's package while this is set.
	bool bSavePackageOnUpdate = true;
};
