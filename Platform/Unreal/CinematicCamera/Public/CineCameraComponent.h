// UCineCameraComponent: a camera described by a filmback, a lens and a focus, as a film camera.
// What the stand-in derives, as the engine does:
// - SetFieldOfView sets CurrentFocalLength to (SensorWidth * SqueezeFactor / 2) / tan(FOV / 2);
//   the filmback width and squeeze are the ones set at that moment. There is no plate crop
//   (CropSettings): the whole filmback width counts.
// - The lens limits apply when the view is taken (GetCameraView): CurrentFocalLength clamps to
//   [MinFocalLength, MaxFocalLength], CurrentAperture to [MinFStop, MaxFStop], the manual focus
//   distance to at least MinimumFocusDistance (mm, so / 10 in cm); then FieldOfView becomes
//   2 atan(SensorWidth * SqueezeFactor / (2 CurrentFocalLength)), the filmback's aspect ratio
//   SensorWidth / SensorHeight and the view's that times SqueezeFactor (the desqueezed picture).
//   Between two views the set values stand unclamped.
#pragma once

#include "Camera/CameraComponent.h"
#include "CineCameraSettings.h"

#include "CineCameraComponent.generated.h"

UCLASS()
class CINEMATICCAMERA_API UCineCameraComponent : public UCameraComponent
{
	GENERATED_BODY()

public:
	UCineCameraComponent();

	void SetFieldOfView(float InFieldOfView) override;
	void SetCurrentFocalLength(float InFocalLength) { CurrentFocalLength = InFocalLength; }
	void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView) override;
	// From the current focal length and filmback, in degrees.
	float GetHorizontalFieldOfView() const;

	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraFilmbackSettings Filmback;

	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraLensSettings LensSettings;

	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraFocusSettings FocusSettings;

	/** Current focal length of the camera (i.e. controls FoV, zoom) */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	float CurrentFocalLength = 35.0f;

	/** Current aperture, in terms of f-stop (e.g. 2.8 for f/2.8) */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	float CurrentAperture = 2.8f;

	/** Read-only. Control this value via FocusSettings. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Current Camera Settings")
	float CurrentFocusDistance = 0.0f;

protected:
	// The lens limits and what follows from them (see above).
	void RecalcDerivedData();
};
