/*
 * Edits a layer's name, visibility and actor counts per class. Changes call Modify first, so that
 * undo can record the old state.
 */
#include "Layers/Layer.h"

#include "GameFramework/Actor.h"

void ULayer::SetLayerName(FName InName)
{
	Modify();
	LayerName = InName;
}

void ULayer::SetVisible(bool bInIsVisible)
{
	Modify();
	bIsVisible = bInIsVisible;
}

void ULayer::ClearActorStats()
{
	Modify();
	ActorStats.Empty();
}

void ULayer::AddToStats(AActor* Actor)
{
	if (!Actor) return;
	Modify();
	UClass* Class = Actor->GetClass();
	// Entries match the exact class, so a subclass is counted apart.
	if (FLayerActorStats* Stats = ActorStats.FindByPredicate([Class](const FLayerActorStats& Entry) { return Entry.Type == Class; }))
	{
		++Stats->Total;
		return;
	}
	ActorStats.Add(FLayerActorStats{Class, 1});
}

bool ULayer::RemoveFromStats(AActor* Actor)
{
	if (!Actor) return false;
	UClass* Class = Actor->GetClass();
	const int32 Index = ActorStats.IndexOfByPredicate([Class](const FLayerActorStats& Entry) { return Entry.Type == Class; });
	if (Index == INDEX_NONE) return false;
	Modify();
	// An entry goes with its last actor, leaving no class with a total of zero.
	if (--ActorStats[Index].Total == 0) ActorStats.RemoveAt(Index);
	return true;
}
