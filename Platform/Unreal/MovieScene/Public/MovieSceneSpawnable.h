// FMovieSceneSpawnable: a binding of a movie scene to an object the sequence spawns from a
// template it owns.
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "UObject/ObjectMacros.h"

#include "MovieSceneSpawnable.generated.h"

class UObject;

USTRUCT()
struct MOVIESCENE_API FMovieSceneSpawnable
{
	GENERATED_BODY()

	FMovieSceneSpawnable() = default;
	FMovieSceneSpawnable(const FString& InName, UObject& InObjectTemplate) : Guid(FGuid::NewGuid()), Name(InName), ObjectTemplate(&InObjectTemplate) {}

	const FGuid& GetGuid() const { return Guid; }
	const FString& GetName() const { return Name; }
	UObject* GetObjectTemplate() const { return ObjectTemplate; }

private:
	UPROPERTY()
	FGuid Guid;
	UPROPERTY()
	FString Name;
	UPROPERTY()
	UObject* ObjectTemplate = nullptr;
};
