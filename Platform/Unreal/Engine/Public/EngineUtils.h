// TActorIterator: the live actors of a class in a world, in level order.
#pragma once

#include "Engine/World.h"
#include "Misc/EnumClassFlags.h"

// Which actors an iterator walks. The stand-in's worlds have one level, always active, and
// pending-kill actors are never valid, so every set of flags walks the same actors.
enum class EActorIteratorFlags
{
	AllActors = 0x00000000,
	OnlyActiveLevels = 0x00000001,
	OnlySelectedActors = 0x00000002,
	SkipPendingKill = 0x00000004,
};
ENUM_CLASS_FLAGS(EActorIteratorFlags)

template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World, UClass* InClass = T::StaticClass(),
		EActorIteratorFlags /*InFlags*/ = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
	{
		if (World && World->PersistentLevel)
		{
			for (AActor* Actor : World->PersistentLevel->Actors)
			{
				if (IsValid(Actor) && Actor->IsA(InClass) && Actor->IsA<T>()) Actors.Add(static_cast<T*>(Actor));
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
