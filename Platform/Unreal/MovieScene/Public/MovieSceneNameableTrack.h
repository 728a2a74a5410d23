// UMovieSceneNameableTrack: a track whose name the user can change; unnamed, it shows its
// default display name.
#pragma once

#include "MovieSceneTrack.h"

#include "MovieSceneNameableTrack.generated.h"

UCLASS(abstract)
class MOVIESCENE_API UMovieSceneNameableTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	UMovieSceneNameableTrack() = default;
	explicit UMovieSceneNameableTrack(const FObjectInitializer& ObjectInitializer) : UMovieSceneTrack(ObjectInitializer) {}

	FText GetDisplayName() const override { return DisplayName.IsEmpty() ? GetDefaultDisplayName() : DisplayName; }
	void SetDisplayName(const FText& NewDisplayName) { DisplayName = NewDisplayName; }

private:
	FText DisplayName;
};
