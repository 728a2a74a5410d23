// UMovieSceneCameraCutTrack: the movie scene's cuts between cameras, in camera cut sections.
#pragma once

#include "MovieSceneTrack.h"
#include "Sections/MovieSceneCameraCutSection.h"

#include "MovieSceneCameraCutTrack.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneCameraCutTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	UMovieSceneSection* CreateNewSection() override;
	bool SupportsType(TSubclassOf<UMovieSceneSection> SectionClass) const override { return SectionClass.Get() == UMovieSceneCameraCutSection::StaticClass(); }
};
