// UMovieSceneSection: a section of a track; an inactive (muted) section is not evaluated.
#pragma once

#include "UObject/Object.h"

#include "MovieSceneSection.generated.h"

UCLASS()
class MOVIESCENE_API UMovieSceneSection : public UObject
{
	GENERATED_BODY()

public:
	bool IsActive() const { return bIsActive; }
	void SetIsActive(bool bInIsActive) { bIsActive = bInIsActive; }
	bool IsLocked() const { return bIsLocked; }
	void SetIsLocked(bool bInIsLocked) { bIsLocked = bInIsLocked; }
	// Modifies the section unless it is locked; false when it is.
	bool TryModify(bool bAlwaysMarkDirty = true);

private:
	UPROPERTY()
	bool bIsActive = true;
	UPROPERTY()
	bool bIsLocked = false;
};
