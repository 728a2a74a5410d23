// FMovieScenePossessable: a binding of a movie scene to an object the level owns (not one the
// sequence spawns).
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/Guid.h"

class UClass;

class MOVIESCENE_API FMovieScenePossessable
{
public:
	FMovieScenePossessable(const FString& InName, UClass* InPossessedObjectClass) : Guid(FGuid::NewGuid()), Name(InName), PossessedObjectClass(InPossessedObjectClass) {}

	const FGuid& GetGuid() const { return Guid; }
	const FString& GetName() const { return Name; }
	UClass* GetPossessedObjectClass() const { return PossessedObjectClass; }

private:
	FGuid Guid;
	FString Name;
	UClass* PossessedObjectClass = nullptr;
};
