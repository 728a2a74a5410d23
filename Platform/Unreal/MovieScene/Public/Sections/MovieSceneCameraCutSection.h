// UMovieSceneCameraCutSection: a cut to the camera of a binding for the section's range.
#pragma once

#include "MovieSceneObjectBindingID.h"
#include "MovieSceneSection.h"

#include "MovieSceneCameraCutSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneCameraCutSection : public UMovieSceneSection
{
	GENERATED_BODY()

public:
	const FMovieSceneObjectBindingID& GetCameraBindingID() const { return CameraBindingID; }
	void SetCameraBindingID(const FMovieSceneObjectBindingID& InCameraBindingID) { CameraBindingID = InCameraBindingID; }

private:
	UPROPERTY()
	FMovieSceneObjectBindingID CameraBindingID;
};
