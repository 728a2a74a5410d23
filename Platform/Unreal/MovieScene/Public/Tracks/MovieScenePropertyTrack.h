// UMovieScenePropertyTrack: a track that animates one property of the bound object, named by
// its property name and its path from the object ("FocusSettings.ManualFocusDistance").
#pragma once

#include "MovieSceneTrack.h"
#include "UObject/NameTypes.h"

#include "MovieScenePropertyTrack.generated.h"

USTRUCT()
struct MOVIESCENE_API FMovieScenePropertyBinding
{
	GENERATED_BODY()

	UPROPERTY()
	FName PropertyName;
	UPROPERTY()
	FName PropertyPath;
};

UCLASS(abstract)
class MOVIESCENE_API UMovieScenePropertyTrack : public UMovieSceneTrack
{
	GENERATED_BODY()

public:
	void SetPropertyNameAndPath(FName InPropertyName, const FString& InPropertyPath)
	{
		PropertyBinding.PropertyName = InPropertyName;
		PropertyBinding.PropertyPath = FName(InPropertyPath);
	}
	FName GetPropertyName() const { return PropertyBinding.PropertyName; }
	FString GetPropertyPath() const { return PropertyBinding.PropertyPath.ToString(); }
	const FMovieScenePropertyBinding& GetPropertyBinding() const { return PropertyBinding; }

private:
	UPROPERTY()
	FMovieScenePropertyBinding PropertyBinding;
};
