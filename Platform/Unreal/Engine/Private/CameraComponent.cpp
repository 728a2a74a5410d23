/*
 * Fills a view from a camera component's world transform and settings, and builds a camera actor
 * whose camera hangs below a plain scene root, so moving the actor moves the camera.
 */
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"

void UCameraComponent::GetCameraView(float, FMinimalViewInfo& DesiredView)
{
	// ProjectionMode and OrthoWidth are not written below, so the caller's values stay.
	const FTransform World = GetComponentTransform();
	DesiredView.Location = World.GetLocation();
	DesiredView.Rotation = World.Rotator();
	DesiredView.FOV = FieldOfView;
	DesiredView.AspectRatio = AspectRatio;
	DesiredView.bConstrainAspectRatio = bConstrainAspectRatio;
	DesiredView.PostProcessBlendWeight = PostProcessBlendWeight;
	DesiredView.PostProcessSettings = PostProcessSettings;
}

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer) : ACameraActor(ObjectInitializer, UCameraComponent::StaticClass())
{
}

ACameraActor::ACameraActor(const FObjectInitializer& ObjectInitializer, const UClass* CameraComponentClass) : AActor(ObjectInitializer)
{
	SceneComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	RootComponent = SceneComponent;
	// The class is chosen at run time, so a UCameraComponent subclass can be passed; having the
	// actor as outer lets GetOwner() find it.
	CameraComponent = NewObject<UCameraComponent>(this, CameraComponentClass, TEXT("CameraComponent"));
	AddOwnedComponent(CameraComponent);
	CameraComponent->SetupAttachment(SceneComponent);
}
