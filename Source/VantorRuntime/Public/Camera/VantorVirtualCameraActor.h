// AVantorVirtualCameraActor: the cine camera through which the operator looks; the system
// spawns one per level and drives it every frame from the core. It holds the lens and camera
// profile it shows, a lens or output format previewed from the profile editors, and pushes the
// lens distortion into the Simulcam composite.
#pragma once

#include "CineCameraActor.h"
#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Records/VantorCameraStructs.h"
#include "Records/VantorLensStructs.h"
#include "Templates/UniquePtr.h"

#include "VantorVirtualCameraActor.generated.h"

class UStaticMeshComponent;

/** A custom CineCameraActor that is used as the main camera within Vantor. */
UCLASS(ClassGroup = "Custom", hidecategories = (Input, Rendering, AutoPlayerActivation), showcategories = ("Input|MouseInput", "Input|TouchInput"))
class VANTORRUNTIME_API AVantorVirtualCameraActor : public ACineCameraActor
{
	GENERATED_BODY()

public:
	explicit AVantorVirtualCameraActor(const FObjectInitializer& ObjectInitializer);
	~AVantorVirtualCameraActor() override;

	void PostActorCreated() override;
	// The base camera's per-frame behaviour is not run.
	void Tick(float DeltaSeconds) override;

	void SetCurrentVantorLensProfile(const FLensProfileSettings& Lens);
	void SetCurrentVantorCameraProfile(const FCameraProfileSettings& Camera);
	// The settings of what the core has equipped.
	void SetVantorLensProfileToCurrentEquipped();
	void SetVantorCameraProfileToCurrentEquipped();
	void ApplyCameraLensSettings();
	// Ends the preview of an output format: the camera takes the core's format at the next frame.
	void ApplyCameraProfileSettings();
	// Shows Lens at once, until the preview ends.
	void ApplyPreviewCameraLensSettings(const FLensProfileSettings& Lens);
	// Takes effect at the next camera state.
	void ApplyPreviewCameraProfileSettings(const FOutputFormat& Format);
	void RemoveCameraLensSettings(bool bRemoveCheckerboard);
	const FLensProfileSettings* GetPreviewLensProfile() const { return bHasPreviewLensProfile ? &PreviewLensProfile : nullptr; }
	const FOutputFormat* GetPreviewOutputFormat() const { return PreviewOutputFormat.Get(); }

	// Sends this camera's pose to the session's other editors at most once per UpdateFrequencyMs,
	// unless a take is reviewed or another editor is the camera operator.
	void SendCameraDataViaMultiUser(float DeltaSeconds);
	// The operator's pose, unless a take is reviewed here.
	void ApplyCameraDataViaMultiUser(const struct FVantorCameraData& CameraData);

	// The checkerboard plane at CheckerboardDistance in front of the lens, facing it; shown only
	// while none is.
	void ShowCheckerboardPlane();
	// Puts the plane at the current CheckerboardDistance.
	void UpdateCheckerboardTransform();
	// Ends the checkerboard: both switches off, the distance back to its default and the scene
	// shown again.
	void RemoveCheckerboardPlane();
	UStaticMeshComponent* GetCheckerboardPlane() const { return CheckerboardPlane; }

	// The checkerboard alone in view: with Simulcam set up, the composite's captures read the
	// lens distortion layers and the media plate stops; otherwise every other actor is hidden.
	void HideBackgroundForCheckerboard();
	// Gives the composite its Simulcam captures and the media plate its run back, and shows the
	// other actors again.
	void ShowBackgroundForCheckerboard();

	// Sets the focal plane display and tells the editor the actor changed.
	void SetDrawDebugPlane(bool bDraw);

	// The Simulcam route of the lens distortion parameters.
	void ApplyLensDistortion(const FLensProfileSettings& Lens);
	void SetLensDistortionSimulcamMaterialParameter(FName Name, float Value);
	void SetLensDistortionSTMap(UTexture* First, UTexture* Second);

	/** Distance from the camera the preview checkerboard is (in meters). */
	UPROPERTY(Transient)
	float CheckerboardDistance = 1500.0f;

	/** Show a preview checkerboard in front of the camera. */
	UPROPERTY(Transient)
	bool bShowCheckerboard = false;

	/** Show only the preview checkerboard and nothing else in the world. */
	UPROPERTY(Transient)
	bool bShowOnlyCheckerboard = false;

	/** Indicates the frequency which camera updates are sent when in Multi-user mode. This has a minimum value of 30ms. */
	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Vantor", meta = (DisplayName = "Update Frequencey", ClampMin = 30.0, Units = "ms", ForceUnits))
	float UpdateFrequencyMs = 30.0f;

private:
	// Owned by the actor as one of its instance components.
	UStaticMeshComponent* CheckerboardPlane = nullptr;
	// The media plate's auto-run before the checkerboard stopped it.
	bool bSavedMediaPlateAutoRun = false;

	void EndLensPreview();

	// Reflected, so the collector keeps the curves and textures the lens records hold.
	UPROPERTY(Transient)
	FLensProfileSettings CurrentLensProfile;
	UPROPERTY(Transient)
	FLensProfileSettings PreviewLensProfile;
	bool bHasCurrentLensProfile = false;
	bool bHasPreviewLensProfile = false;
	TUniquePtr<FCameraProfileSettings> CurrentCameraProfile;
	TUniquePtr<FOutputFormat> PreviewOutputFormat;
	float MultiUserSendMs = 0.0f;
};
