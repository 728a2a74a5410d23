/*
 * Runs one root sequence for a player. Initialize takes a slot in the linker's instance registry;
 * Evaluate then stores the context there, spawns objects, applies property tracks, matches track
 * instances to the sections at the current time and animates them. Finish tears this down.
 * InstanceTracks and Linker->TrackInstances are parallel arrays, where one index names a track and
 * its instance, so an entry must be added to or removed from both together.
 */
#include "Evaluation/MovieSceneEvaluationTemplateInstance.h"

#include "EntitySystem/BuiltInComponentTypes.h"
#include "EntitySystem/IMovieSceneEntityProvider.h"
#include "EntitySystem/MovieSceneEntitySystemLinker.h"
#include "EntitySystem/TrackInstance/MovieSceneTrackInstance.h"
#include "IMovieScenePlayer.h"
#include "MovieScene.h"
#include "MovieScenePropertyEvaluation.h"
#include "MovieSceneSequence.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	using namespace UE::MovieScene;

	// The track-instance class a section's entity asks for; null for a section that imports none.
	UClass* TrackInstanceClassOf(UMovieSceneSection& Section)
	{
		IMovieSceneEntityProvider* Provider = Cast<IMovieSceneEntityProvider>(&Section);
		if (!Provider) return nullptr;
		// The import goes into a scratch record with no linker; the first track-instance class in
		// it is read and the rest is thrown away.
		FEntityImportParams Params;
		Params.Section = &Section;
		FImportedEntity Imported;
		Provider->ImportEntity(nullptr, Params, &Imported);
		for (const FEntityBuilder& Builder : Imported.Builders)
		{
			if (Builder.TrackInstance.IsSet()) return Builder.TrackInstance.GetValue().TrackInstanceClass.Get();
		}
		return nullptr;
	}

	// The scene's own tracks come first, then those of each binding, which is also the order in
	// which new instances are made and animated.
	void EvaluatedTracks(const UMovieScene& MovieScene, TArray<UMovieSceneTrack*>& OutTracks)
	{
		OutTracks.Append(MovieScene.GetTracks());
		for (const FMovieSceneBinding& Binding : MovieScene.GetBindings()) OutTracks.Append(Binding.GetTracks());
	}
}

FMovieSceneRootEvaluationTemplateInstance::FMovieSceneRootEvaluationTemplateInstance() = default;

FMovieSceneRootEvaluationTemplateInstance::~FMovieSceneRootEvaluationTemplateInstance()
{
	// Finish clears RootPlayer, so an instance already finished is not torn down again.
	if (RootPlayer) Finish(*RootPlayer);
}

void FMovieSceneRootEvaluationTemplateInstance::Initialize(UMovieSceneSequence& InRootSequence, IMovieScenePlayer& Player)
{
	// The old sequence is finished through the player that ran it, before RootPlayer is
	// overwritten. Finish also gives up the registry slot, so the new sequence gets its own below.
	if (RootPlayer && RootSequence.Get() != &InRootSequence) Finish(*RootPlayer);
	RootSequence = &InRootSequence;
	RootPlayer = &Player;
	if (!Linker) Linker = NewObject<UMovieSceneEntitySystemLinker>(GetTransientPackage());
	// The value uint16(-1) means that no slot is held. Initializing again with the same sequence
	// keeps the slot and its serial.
	if (RootInstanceID == uint16(-1))
	{
		const FInstanceHandle Handle = Linker->GetInstanceRegistry()->AllocateRootInstance(Player);
		RootInstanceID = Handle.InstanceID;
		RootInstanceSerial = Handle.InstanceSerial;
	}
}

void FMovieSceneRootEvaluationTemplateInstance::Evaluate(const FMovieSceneContext& Context, IMovieScenePlayer& Player)
{
	UMovieSceneSequence* Sequence = RootSequence.Get();
	UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	if (!MovieScene || !Linker) return;
	Linker->GetInstanceRegistry()->MutateInstance(FInstanceHandle(RootInstanceID, RootInstanceSerial)).SetContext(Context);
	// Spawning precedes the property tracks because they write to bound objects, which have to
	// exist by then.
	for (int32 Index = 0; Index < MovieScene->GetSpawnableCount(); ++Index)
	{
		Player.GetSpawnRegister().SpawnObject(MovieScene->GetSpawnable(Index), MovieSceneSequenceID::Root, Player);
	}
	EvaluateMovieScenePropertyTracks(*MovieScene, Context.GetTime(), Player);
	UpdateTrackInstances(Context);
	// Loops over a copy so that a change to the linker's list during Animate cannot upset the
	// iteration; the validity test covers an instance destroyed by an earlier one.
	for (UMovieSceneTrackInstance* Instance : TArray<UMovieSceneTrackInstance*>(Linker->TrackInstances))
	{
		if (::IsValid(Instance)) Instance->Animate();
	}
}

void FMovieSceneRootEvaluationTemplateInstance::UpdateTrackInstances(const FMovieSceneContext& Context)
{
	const FInstanceHandle Handle(RootInstanceID, RootInstanceSerial);
	// Sections are tested at whole frames: time 99.7 counts as frame 99, so a section that ends
	// exclusively at 100 is still active.
	const FFrameNumber Time = Context.GetTime().FloorToFrame();
	TArray<UMovieSceneTrack*> Tracks;
	EvaluatedTracks(*RootSequence->GetMovieScene(), Tracks);
	for (UMovieSceneTrack* Track : Tracks)
	{
		TArray<FMovieSceneTrackInstanceInput> Inputs;
		UClass* InstanceClass = nullptr;
		for (UMovieSceneSection* Section : Track->GetAllSections())
		{
			if (!::IsValid(Section) || !Section->GetRange().Contains(Time)) continue;
			UClass* SectionClass = TrackInstanceClassOf(*Section);
			if (!SectionClass) continue;
			// One instance serves the whole track, so the first active section that names a class
			// decides which is made.
			InstanceClass = InstanceClass ? InstanceClass : SectionClass;
			Inputs.Add(FMovieSceneTrackInstanceInput{Section, Handle});
		}
		const int32 Existing = InstanceTracks.IndexOfByPredicate([Track](const TWeakObjectPtr<UMovieSceneTrack>& Candidate) { return Candidate.Get() == Track; });
		if (Existing == INDEX_NONE)
		{
			if (Inputs.IsEmpty()) continue;
			UMovieSceneTrackInstance* Instance = NewObject<UMovieSceneTrackInstance>(Linker, InstanceClass);
			Linker->TrackInstances.Add(Instance);
			InstanceTracks.Add(Track);
			Instance->Initialize(nullptr, Linker);
			Instance->UpdateInputs(MoveTemp(Inputs));
			continue;
		}
		UMovieSceneTrackInstance* Instance = Linker->TrackInstances[Existing];
		if (Inputs.IsEmpty())
		{
			// Taken out of both arrays before Destroy, so the indexes stay paired and nothing
			// reached from Destroy finds the dying instance in the list.
			Linker->TrackInstances.RemoveAt(Existing);
			InstanceTracks.RemoveAt(Existing);
			Instance->Destroy();
			continue;
		}
		const TArrayView<const FMovieSceneTrackInstanceInput> Current = Instance->GetInputs();
		// Inputs are compared in order, so the same sections in another order count as a change.
		// Without this test the instance would get UpdateInputs at every evaluation.
		const bool bChanged = Current.Num() != Inputs.Num() || [&] {
			for (int32 Index = 0; Index < Inputs.Num(); ++Index)
			{
				if (!(Current[Index] == Inputs[Index])) return true;
			}
			return false;
		}();
		if (bChanged) Instance->UpdateInputs(MoveTemp(Inputs));
	}
	// Tracks that left the movie scene take their instances with them.
	for (int32 Index = InstanceTracks.Num() - 1; Index >= 0; --Index)
	{
		// A track that was garbage collected counts as gone too. The loop runs backwards so that
		// RemoveAt does not shift entries still to be visited.
		if (InstanceTracks[Index].IsValid() && Tracks.Contains(InstanceTracks[Index].Get())) continue;
		UMovieSceneTrackInstance* Instance = Linker->TrackInstances[Index];
		Linker->TrackInstances.RemoveAt(Index);
		InstanceTracks.RemoveAt(Index);
		Instance->Destroy();
	}
}

void FMovieSceneRootEvaluationTemplateInstance::DestroyTrackInstances()
{
	if (!Linker) return;
	// Both lists are emptied before the first Destroy, so a nested call finds nothing to destroy a
	// second time.
	const TArray<UMovieSceneTrackInstance*> Instances = Linker->TrackInstances;
	Linker->TrackInstances.Reset();
	InstanceTracks.Reset();
	for (UMovieSceneTrackInstance* Instance : Instances)
	{
		if (::IsValid(Instance)) Instance->Destroy();
	}
}

void FMovieSceneRootEvaluationTemplateInstance::Finish(IMovieScenePlayer& Player)
{
	// Track instances go first, while the spawned objects they may still refer to exist.
	DestroyTrackInstances();
	Player.GetSpawnRegister().DestroyAllObjects();
	if (Linker && RootInstanceID != uint16(-1)) Linker->GetInstanceRegistry()->DestroyInstance(FInstanceHandle(RootInstanceID, RootInstanceSerial));
	RootInstanceID = uint16(-1);
	RootPlayer = nullptr;
}

void FMovieSceneRootEvaluationTemplateInstance::AddReferencedObjects(FReferenceCollector& Collector)
{
	// This struct is not a UObject, so the linker has to be reported here or the garbage collector
	// could free it between evaluations.
	Collector.AddReferencedObject(Linker);
}
