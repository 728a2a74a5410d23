#include "CineCameraActor.h"
#include "CineCameraComponent.h"

namespace
{
	// The engine's default filmback ("16:9 DSLR").
	constexpr float DefaultSensorWidth = 23.76f;
	constexpr float DefaultSensorHeight = 13.365f;
}

UCineCameraComponent::UCineCameraComponent()
{
	Filmback.SensorWidth = DefaultSensorWidth;
	Filmback.SensorHeight = DefaultSensorHeight;
	Filmback.SensorAspectRatio = DefaultSensorWidth / DefaultSensorHeight;
	AspectRatio = Filmback.SensorAspectRatio;
	bConstrainAspectRatio = true;
	FieldOfView = GetHorizontalFieldOfView();
	CurrentFocusDistance = FocusSettings.ManualFocusDistance;
}

void UCineCameraComponent::SetFieldOfView(float InFieldOfView)
{
	UCameraComponent::SetFieldOfView(InFieldOfView);
	// The view spans the desqueezed width, as GetHorizontalFieldOfView reads it back.
	CurrentFocalLength = (Filmback.SensorWidth * LensSettings.SqueezeFactor / 2.0f) / FMath::Tan(FMath::DegreesToRadians(InFieldOfView / 2.0f));
}

float UCineCameraComponent::GetHorizontalFieldOfView() const
{
	if (CurrentFocalLength <= 0.0f) return 0.0f;
	return FMath::RadiansToDegrees(2.0f * FMath::Atan(Filmback.SensorWidth * LensSettings.SqueezeFactor / (2.0f * CurrentFocalLength)));
}

void UCineCameraComponent::RecalcDerivedData()
{
	CurrentFocalLength = FMath::Clamp(CurrentFocalLength, LensSettings.MinFocalLength, LensSettings.MaxFocalLength);
	CurrentAperture = FMath::Clamp(CurrentAperture, LensSettings.MinFStop, LensSettings.MaxFStop);
	FocusSettings.ManualFocusDistance = FMath::Max(FocusSettings.ManualFocusDistance, LensSettings.MinimumFocusDistance / 10.0f);
	Filmback.SensorAspectRatio = Filmback.SensorHeight > 0.0f ? Filmback.SensorWidth / Filmback.SensorHeight : 0.0f;
	// The picture is the desqueezed filmback's.
	AspectRatio = Filmback.SensorAspectRatio * LensSettings.SqueezeFactor;
	FieldOfView = GetHorizontalFieldOfView();
	CurrentFocusDistance = FocusSettings.FocusMethod == ECameraFocusMethod::Manual ? FocusSettings.ManualFocusDistance : 0.0f;
}

void UCineCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	RecalcDerivedData();
	UCameraComponent::GetCameraView(DeltaTime, DesiredView);
}

ACineCameraActor::ACineCameraActor(const FObjectInitializer& ObjectInitializer) : ACameraActor(ObjectInitializer, UCineCameraComponent::StaticClass())
{
}
