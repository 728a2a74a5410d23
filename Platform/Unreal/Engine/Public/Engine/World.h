// UWorld: a level and what lives in it. A world is the object of its own package, so its path
// name is "/Package/Path.Name". Actors are spawned into and destroyed from its levels.
#pragma once

#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/Level.h"
#include "UObject/Object.h"

#include "World.generated.h"

class FSceneInterface;
class ULayer;
class APlayerController;
class UWorld;

namespace UE::StandIn
{
	// How often the world's end-of-frame updates ran, from a frame or forced by a caller.
	ENGINE_API int32 GetNumEndOfFrameUpdates(const UWorld& World);
}

struct FActorSpawnParameters
{
	// None: a name made unique from the class.
	FName Name;
	// None: the world's current level.
	ULevel* OverrideLevel = nullptr;
	AActor* Owner = nullptr;
	bool bNoFail = false;
	// The actor is kept out of the Scene Outliner.
	bool bHideFromSceneOutliner = false;
	EObjectFlags ObjectFlags = RF_Transactional;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	~UWorld() override;

	// A new world named after the last segment of PackageName, in that package (made if needed).
	static UWorld* CreateWorld(EWorldType::Type InWorldType, const FString& PackageName);
	// Destroys its actors, then marks the world and its package as garbage.
	void DestroyWorld();

	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	// Its levels, the persistent one first.
	const TArray<ULevel*>& GetLevels() const;
	// The first player controller spawned in it; a play world has one from its start.
	APlayerController* GetFirstPlayerController() const;

	// Null when a name is taken in the level (and bNoFail is off) or the class is no actor class.
	AActor* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return static_cast<T*>(SpawnActor(T::StaticClass(), FTransform(Rotation, Location), SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		AActor* Actor = SpawnActor(Class, Transform, SpawnParameters);
		return Actor && Actor->IsA<T>() ? static_cast<T*>(Actor) : nullptr;
	}
	// Takes the actor out of its level; its components and it are garbage from now on. With
	// bShouldModifyLevel the level's package is marked modified.
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	// The editor's removal of an actor, as DestroyActor.
	bool EditorDestroyActor(AActor* Actor, bool bShouldModifyLevel) { return DestroyActor(Actor, false, bShouldModifyLevel); }

	// Ticks the actors of its levels and their components, group by group. Actors spawned
	// during the tick tick from the next frame; one destroyed during it no longer ticks.
	void Tick(ELevelTick TickType, float DeltaSeconds);
	// Hands what changed this frame to the renderer. Every world tick ends with it, then runs
	// the scene captures requested during the frame, as rendering its views does.
	void SendAllEndOfFrameUpdates();

	EWorldType::Type WorldType = EWorldType::None;

	UPROPERTY()
	ULevel* PersistentLevel = nullptr;

	// The editor layers of the world.
	UPROPERTY()
	TArray<ULayer*> Layers;

	// Made with the world, gone with it.
	FSceneInterface* Scene = nullptr;

private:
	friend int32 UE::StandIn::GetNumEndOfFrameUpdates(const UWorld&);

	int32 NumEndOfFrameUpdates = 0;
	// The persistent level, kept with the world's references.
	mutable TArray<ULevel*> Levels;
};
