// FMovieSceneSpawnable: a binding of a movie scene to an object the sequence spawns from its
// template while it is evaluated.
#pragma once

#include "Containers/UnrealString.h"
#include "Misc/Guid.h"

class UObject;

class MOVIESCENE_API FMovieSceneSpawnable
{
public:
	FMovieSceneSpawnable(const FString& InName, UObject& InObjectTemplate) : Guid(FGuid::NewGuid()), Name(InName), ObjectTemplate(&InObjectTemplate) {}

	const FGuid& GetGuid() const { return Guid; }
	const FString& GetName() const { return Name; }
	UObject* GetObjectTemplate() const { return ObjectTemplate; }

private:
	FGuid Guid;
	FString Name;
	// Held for the collector by the movie scene.
	UObject* ObjectTemplate = nullptr;
};
