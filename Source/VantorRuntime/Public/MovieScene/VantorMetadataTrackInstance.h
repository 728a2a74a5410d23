// The metadata track's instance during playback: fed the track's sections in range, it finds
// the camera bound to the track and drives it (and, under the viewport override, the plug-in's
// camera) with the first section's lens, camera, format and exposure, hands them to the runtime
// behaviour, installs the anamorphic distortion material and announces the section to the editor
// and the collaboration product.
#pragma once

#include "CoreMinimal.h"
#include "EntitySystem/TrackInstance/MovieSceneTrackInstance.h"
#include "MovieScene/VantorMetadataSection.h"
#include "UObject/WeakObjectPtr.h"

#include "Tessaly/ProjectRecords.h"

#include "VantorMetadataTrackInstance.generated.h"

class ACineCameraActor;
class UCineCameraComponent;
class UMaterialInstanceDynamic;
class UWorld;

// The core's record of a section's shot-tracking data; it owns its scene names.
VANTORRUNTIME_API Tessaly::ShotTrackingData ToCoreShotTrackingData(const FShotTrackingData& Data);

UCLASS()
class VANTORRUNTIME_API UVantorMovieSceneTrackInstance : public UMovieSceneTrackInstance
{
	GENERATED_BODY()

public:
	void InitializeMetadata();
	bool IsDistortionMaterialApplied() const;
	void RemoveDistortionMaterial();
	UMaterialInstanceDynamic* FindDistortionMaterial() const;

	void BeginDestroy() override;

protected:
	void OnAnimate() override;
	void OnEndUpdateInputs() override;
	void OnDestroyed() override;

private:
	// What this instance last set a component's focal length to, and the value before: a second
	// animation at the same time starts from the same focal length.
	struct FFocalLengthChange
	{
		TWeakObjectPtr<UCineCameraComponent> Component;
		float Before = 0.0f;
		float After = 0.0f;
	};

	bool ResolveBoundCamera();
	void InstallDistortionMaterial();
	void StopFollowingLensSaves();
	float FocalLengthBeforeOwnChange(const UCineCameraComponent& Component) const;
	void RememberFocalLengthChange(UCineCameraComponent& Component, float Before);

	// Weak: undo or the end of a play session may destroy either while the instance lives.
	TWeakObjectPtr<UVantorMetadataMovieSceneSection> MetadataSection;
	FMovieSceneVantorMetadataOverrides CachedMetadata;
	TArray<FMovieSceneTrackInstanceInput> SectionInputs;
	TWeakObjectPtr<UWorld> PlaybackWorld;
	TWeakObjectPtr<ACineCameraActor> BoundCameraActor;
	FString DistortionMaterialPath = TEXT("/Vantor/Materials/LensDistortion/Mat_VN_AnamorphicDistortion.Mat_VN_AnamorphicDistortion");
	FDelegateHandle LensProfileSavedHandle;
	TArray<FFocalLengthChange> FocalLengthChanges;
	bool bReportedMissingMaterial = false;
};
