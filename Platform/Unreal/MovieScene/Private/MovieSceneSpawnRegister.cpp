/*
 * Tracks the objects spawned for a sequence's bindings and resolves bindings to objects. The base
 * register keeps one weak pointer per binding and decides when to spawn or destroy; the level
 * sequence register does the actor work. FindBoundObjects asks the register first, then follows a
 * possessable's parent, and last lets the sequence locate the objects.
 */
#include "MovieSceneSpawnRegister.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "IMovieScenePlayer.h"
#include "LevelSequenceSpawnRegister.h"
#include "MovieScene.h"
#include "MovieSceneSequence.h"
#include "MovieSceneSpawnable.h"

TWeakObjectPtr<UObject> FMovieSceneSpawnRegister::FindSpawnedObject(const FGuid& BindingId, FMovieSceneSequenceIDRef) const
{
	const TWeakObjectPtr<UObject>* Spawned = Register.Find(BindingId);
	return Spawned ? *Spawned : TWeakObjectPtr<UObject>();
}

UObject* FMovieSceneSpawnRegister::SpawnObject(FMovieSceneSpawnable& Spawnable, FMovieSceneSequenceIDRef TemplateID, IMovieScenePlayer& Player)
{
	// A binding whose object is still alive gets that object back. If it died elsewhere, the weak
	// pointer yields null and a new one is spawned over the old entry.
	if (UObject* Existing = FindSpawnedObject(Spawnable.GetGuid(), TemplateID).Get()) return Existing;
	UObject* Spawned = SpawnObject(Spawnable, Player);
	// A failed spawn is not recorded, so the next call tries again.
	if (Spawned) Register.Add(Spawnable.GetGuid(), Spawned);
	return Spawned;
}

void FMovieSceneSpawnRegister::DestroySpawnedObject(const FGuid& BindingId, FMovieSceneSequenceIDRef)
{
	TWeakObjectPtr<UObject> Spawned;
	// The entry leaves the register before the object is destroyed, so a second call for the same
	// binding does nothing.
	if (!Register.RemoveAndCopyValue(BindingId, Spawned)) return;
	if (UObject* Object = Spawned.Get()) DestroySpawnedObject(*Object);
}

void FMovieSceneSpawnRegister::DestroyAllObjects()
{
	// The keys are copied first because each destroy removes an entry from Register, which must
	// not change while it is walked.
	TArray<FGuid> Bindings;
	Register.GetKeys(Bindings);
	for (const FGuid& Binding : Bindings) DestroySpawnedObject(Binding, MovieSceneSequenceID::Root);
}

UObject* FLevelSequenceSpawnRegister::SpawnObject(FMovieSceneSpawnable& Spawnable, IMovieScenePlayer& Player)
{
	UObject* Context = Player.GetPlaybackContext();
	UWorld* World = Cast<UWorld>(Context);
	// The playback context may be the world itself or an actor standing in it; any other context
	// leaves World null and nothing is spawned.
	if (const AActor* ContextActor = Cast<AActor>(Context)) World = ContextActor->GetWorld();
	const AActor* Template = Cast<AActor>(Spawnable.GetObjectTemplate());
	if (!World || !Template) return nullptr;
	FActorSpawnParameters Parameters;
	// Transient keeps the spawned actor from being saved with the level.
	Parameters.ObjectFlags = RF_Transient;
	// The binding's name when the level has no object of that name, else one made unique.
	const FName Name(*Spawnable.GetName());
	if (!StaticFindObjectFast(nullptr, World->GetCurrentLevel(), Name)) Parameters.Name = Name;
	return World->SpawnActor(Template->GetClass(), FTransform::Identity, Parameters);
}

void FLevelSequenceSpawnRegister::DestroySpawnedObject(UObject& Object)
{
	if (AActor* Actor = Cast<AActor>(&Object)) Actor->Destroy();
}

TArrayView<TWeakObjectPtr<UObject>> IMovieScenePlayer::FindBoundObjects(const FGuid& ObjectBindingID, FMovieSceneSequenceIDRef SequenceID)
{
	// The returned view looks into this shared cache, so the next call on the same player
	// overwrites it; callers that need the objects longer must copy them.
	BoundObjectsCache.Reset();
	if (UObject* Spawned = GetSpawnRegister().FindSpawnedObject(ObjectBindingID, SequenceID).Get())
	{
		BoundObjectsCache.Add(Spawned);
		return BoundObjectsCache;
	}
	const UMovieSceneSequence* Sequence = GetEvaluationTemplate().GetSequence();
	if (!Sequence || !(SequenceID == MovieSceneSequenceID::Root)) return BoundObjectsCache;
	// A part of a bound object (a spawned camera's component) is the inner object of that name
	// of each object its parent binding resolves to, not the template's part it was bound to.
	UMovieScene* MovieScene = Sequence->GetMovieScene();
	const FMovieScenePossessable* Possessable = MovieScene ? MovieScene->FindPossessable(ObjectBindingID) : nullptr;
	if (Possessable && Possessable->GetParent().IsValid())
	{
		const TArrayView<TWeakObjectPtr<UObject>> ParentView = FindBoundObjects(Possessable->GetParent(), SequenceID);
		// The recursive call filled the same cache that is reset below, so the parents are copied
		// out before their parts are collected. The parent chain must not loop.
		const TArray<TWeakObjectPtr<UObject>> Parents(ParentView.GetData(), ParentView.Num());
		BoundObjectsCache.Reset();
		for (const TWeakObjectPtr<UObject>& Parent : Parents)
		{
			// Parents that have died, or that have no inner object of this name, add nothing.
			if (UObject* Part = Parent.IsValid() ? StaticFindObjectFast(nullptr, Parent.Get(), FName(*Possessable->GetName())) : nullptr) BoundObjectsCache.Add(Part);
		}
		return BoundObjectsCache;
	}
	TArray<UObject*> Located;
	Sequence->LocateBoundObjects(ObjectBindingID, GetPlaybackContext(), Located);
	for (UObject* Object : Located) BoundObjectsCache.Add(Object);
	return BoundObjectsCache;
}
