// The anamorphic distortion material of the camera bound to a metadata track: a dynamic instance
// of the plug-in's material among the camera's post-process blendables.
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene/VantorMetadataTrackInstance.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "VantorLog.h"

namespace
{
	// Recognises an instance by its direct parent's path, not by a stored pointer, so instances
	// left on the camera by an earlier pass are found too. A blendable of another class, or an
	// instance without a parent, does not match.
	bool IsDistortionBlendable(const FWeightedBlendable& Blendable, const FString& MaterialPath)
	{
		const UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Blendable.Object);
		return IsValid(Instance) && Instance->GetParent() && Instance->GetParent()->GetPathName().Equals(MaterialPath, ESearchCase::IgnoreCase);
	}

	// A camera that was never bound or has been destroyed gives null, which the callers here take
	// as nothing to do.
	UCineCameraComponent* DistortionCameraComponent(const TWeakObjectPtr<ACineCameraActor>& Camera)
	{
		return Camera.IsValid() ? Camera->GetCineCameraComponent() : nullptr;
	}
}

bool UVantorMovieSceneTrackInstance::IsDistortionMaterialApplied() const
{
	return FindDistortionMaterial() != nullptr;
}

UMaterialInstanceDynamic* UVantorMovieSceneTrackInstance::FindDistortionMaterial() const
{
	const UCineCameraComponent* Component = DistortionCameraComponent(BoundCameraActor);
	if (!Component) return nullptr;
	for (const FWeightedBlendable& Blendable : Component->PostProcessSettings.WeightedBlendables.Array)
	{
		if (IsDistortionBlendable(Blendable, DistortionMaterialPath)) return Cast<UMaterialInstanceDynamic>(Blendable.Object);
	}
	return nullptr;
}

void UVantorMovieSceneTrackInstance::RemoveDistortionMaterial()
{
	UCineCameraComponent* Component = DistortionCameraComponent(BoundCameraActor);
	if (!Component) return;
	// The loop walks a copy, because RemoveBlendable changes the component's own array. It goes on
	// after the first match, so duplicates are removed as well.
	const TArray<FWeightedBlendable> Blendables = Component->PostProcessSettings.WeightedBlendables.Array;
	for (const FWeightedBlendable& Blendable : Blendables)
	{
		if (IsDistortionBlendable(Blendable, DistortionMaterialPath))
		{
			Component->PostProcessSettings.RemoveBlendable(Cast<UMaterialInstanceDynamic>(Blendable.Object));
		}
	}
}

// Does not look for an instance already in place, so callers test IsDistortionMaterialApplied
// first; a second call would add a second instance.
void UVantorMovieSceneTrackInstance::InstallDistortionMaterial()
{
	UCineCameraComponent* Component = DistortionCameraComponent(BoundCameraActor);
	if (!Component) return;
	UMaterialInterface* Material = Cast<UMaterialInterface>(FSoftObjectPath(DistortionMaterialPath).TryLoad());
	if (!Material)
	{
		// OnAnimate can come here on every evaluation, so the flag keeps the warning from
		// repeating. The load itself is still tried each time.
		if (!bReportedMissingMaterial)
		{
			UE_LOG(VantorLog, Warning, TEXT("The anamorphic distortion material \"%s\" cannot be loaded; the camera gets no distortion."), *DistortionMaterialPath);
		}
		bReportedMissingMaterial = true;
		return;
	}
	// The transient package keeps the instance from being saved with the level.
	Component->PostProcessSettings.AddBlendable(UMaterialInstanceDynamic::Create(Material, GetTransientPackage()), 1.0f);
}
