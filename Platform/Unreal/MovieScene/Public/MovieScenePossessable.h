// FMovieScenePossessable: a binding of a movie scene to an object the level owns (not one the
// sequence spawns), or to a part of a bound object (its parent binding's).
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

#include "MovieScenePossessable.generated.h"

class UClass;
class UMovieScene;

USTRUCT()
struct MOVIESCENE_API FMovieScenePossessable
{
	GENERATED_BODY()

	FMovieScenePossessable() = default;
	FMovieScenePossessable(const FString& InName, UClass* InPossessedObjectClass) : Guid(FGuid::NewGuid()), Name(InName), PossessedObjectClass(InPossessedObjectClass) {}

	const FGuid& GetGuid() const { return Guid; }
	const FString& GetName() const { return Name; }
	UClass* GetPossessedObjectClass() const { return PossessedObjectClass; }
	const FGuid& GetParent() const { return ParentGuid; }
	void SetParent(const FGuid& InParentGuid, UMovieScene* /*Owner*/) { ParentGuid = InParentGuid; }

private:
	UPROPERTY()
	FGuid Guid;
	UPROPERTY()
	FString Name;
	UPROPERTY()
	UClass* PossessedObjectClass = nullptr;
	UPROPERTY()
	FGuid ParentGuid;
};
