/*
 * Creates and tears down a world and the actors in it. CreateWorld nests package, world and
 * persistent level as outers, then attaches a scene, which lives until the world's destructor.
 * SpawnActor lists an actor in its level before registering components and ticking; DestroyActor
 * reverses this, and DestroyWorld applies it to the persistent level's actors before marking
 * level, package and world as garbage.
 */
#include "Engine/World.h"

#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"

#include "SceneInterface.h"
#include "UObject/UObjectGlobals.h"

UWorld* ULevel::GetWorld() const
{
	UObject* Outer = GetOuter();
	return Outer && Outer->IsA<UWorld>() ? static_cast<UWorld*>(Outer) : nullptr;
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, const FString& PackageName)
{
	UPackage* Package = CreatePackage(*PackageName);
	FString ShortName;
	// The world is named after the last path segment: "/Game/Maps/Arena" gives "Arena".
	PackageName.Split(TEXT("/"), nullptr, &ShortName, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	UWorld* World = NewObject<UWorld>(Package, FName(*ShortName), RF_Transactional);
	World->WorldType = InWorldType;
	World->PersistentLevel = NewObject<ULevel>(World, TEXT("PersistentLevel"), RF_Transactional);
	World->Scene = new FSceneInterface(World);
	return World;
}

const TArray<ULevel*>& UWorld::GetLevels() const
{
	// Rebuilt on every call in a shared member, so a reference returned earlier sees the new
	// contents.
	Levels.Reset();
	if (PersistentLevel) Levels.Add(PersistentLevel);
	return Levels;
}

UWorld::~UWorld()
{
	delete Scene;
}

void UWorld::SendAllEndOfFrameUpdates()
{
	++NumEndOfFrameUpdates;
}

int32 UE::StandIn::GetNumEndOfFrameUpdates(const UWorld& World)
{
	return World.NumEndOfFrameUpdates;
}

void UWorld::DestroyWorld()
{
	if (PersistentLevel)
	{
		// Iterates over a copy because DestroyActor removes entries from the level's own array.
		for (AActor* Actor : TArray<AActor*>(PersistentLevel->Actors))
		{
			DestroyActor(Actor, false, false);
		}
		PersistentLevel->MarkAsGarbage();
	}
	GetOutermost()->MarkAsGarbage();
	MarkAsGarbage();
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (TActorIterator<APlayerController> It(const_cast<UWorld*>(this)); It; ++It) return *It;
	return nullptr;
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters)
{
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : GetCurrentLevel();
	if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract) || !Level) return nullptr;
	FName Name = SpawnParameters.Name;
	// A taken name fails the spawn, unless bNoFail asks for a unique name derived from it.
	if (!Name.IsNone() && StaticFindObjectFast(nullptr, Level, Name))
	{
		if (!SpawnParameters.bNoFail) return nullptr;
		Name = MakeUniqueObjectName(Level, Class, Name);
	}
	AActor* Actor = NewObject<AActor>(Level, Class, Name, SpawnParameters.ObjectFlags);
	Actor->SetOwner(SpawnParameters.Owner);
	Actor->bListedInSceneOutliner = !SpawnParameters.bHideFromSceneOutliner;
	// An actor without a root component has nowhere to keep the transform, so it is ignored.
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Root->SetWorldLocationAndRotation(Transform.GetLocation(), Transform.GetRotation());
		Root->SetRelativeScale3D(Transform.GetScale3D());
	}
	Level->Actors.Add(Actor);
	for (UActorComponent* Component : Actor->OwnedComponents)
	{
		Component->RegisterComponent();
	}
	Actor->PostActorCreated();
	// As the engine registers it once the actor is constructed: after PostActorCreated, which may
	// still say that it ticks.
	Actor->RegisterActorTickFunctions(true);
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool, bool bShouldModifyLevel)
{
	if (!IsValid(Actor) || Actor->GetWorld() != this || Actor->bActorIsBeingDestroyed) return false;
	// Set before Destroyed runs, so a nested DestroyActor on the same actor returns false instead
	// of recursing.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();
	if (ULevel* Level = Actor->GetLevel())
	{
		Level->Actors.Remove(Actor);
		Level->ActorsWithTickFunctions.Remove(Actor);
	}
	Actor->RegisterActorTickFunctions(false);
	if (bShouldModifyLevel) Actor->MarkPackageDirty();
	// A copy again, so the loop holds if unregistering a component alters OwnedComponents.
	for (UActorComponent* Component : TArray<UActorComponent*>(Actor->OwnedComponents))
	{
		Component->UnregisterComponent();
		Component->MarkAsGarbage();
	}
	Actor->MarkAsGarbage();
	return true;
}
