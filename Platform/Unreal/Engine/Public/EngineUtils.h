// TActorIterator: the live actors of a class in a world, in level order.
#pragma once

#include "Engine/World.h"

template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World)
	{
		if (World && World->PersistentLevel)
		{
			for (AActor* Actor : World->PersistentLevel->Actors)
			{
				if (IsValid(Actor) && Actor->IsA<T>()) Actors.Add(static_cast<T*>(Actor));
			}
		}
	}

	explicit operator bool() const { return Index < Actors.Num(); }
	TActorIterator& operator++() { ++Index; return *this; }
	T* operator*() const { return Actors[Index]; }
	T* operator->() const { return Actors[Index]; }

private:
	TArray<T*> Actors;
	int32 Index = 0;
};
