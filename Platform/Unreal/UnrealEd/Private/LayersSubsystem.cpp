#include "Layers/LayersSubsystem.h"

#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Layers/Layer.h"

UWorld* ULayersSubsystem::GetWorld() const
{
	return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
}

ULayer* ULayersSubsystem::GetLayer(const FName& LayerName) const
{
	const UWorld* World = GetWorld();
	if (!World) return nullptr;
	for (ULayer* Layer : World->Layers)
	{
		if (IsValid(Layer) && Layer->GetLayerName() == LayerName) return Layer;
	}
	return nullptr;
}

bool ULayersSubsystem::IsLayer(const FName& LayerName)
{
	return GetLayer(LayerName) != nullptr;
}

bool ULayersSubsystem::TryGetLayer(const FName& LayerName, ULayer*& OutLayer)
{
	OutLayer = GetLayer(LayerName);
	return OutLayer != nullptr;
}

ULayer* ULayersSubsystem::CreateLayer(const FName& LayerName)
{
	UWorld* World = GetWorld();
	if (!World) return nullptr;
	ULayer* Layer = NewObject<ULayer>(World, NAME_None, RF_Transactional);
	World->Modify();
	World->Layers.Add(Layer);
	Layer->SetLayerName(LayerName);
	Layer->SetVisible(true);
	return Layer;
}

void ULayersSubsystem::DeleteLayer(const FName& LayerToDelete)
{
	UWorld* World = GetWorld();
	ULayer* Layer = GetLayer(LayerToDelete);
	if (!World || !Layer) return;
	for (AActor* Actor : GetActorsFromLayer(LayerToDelete)) RemoveActorFromLayer(Actor, LayerToDelete);
	World->Modify();
	World->Layers.Remove(Layer);
}

bool ULayersSubsystem::AddActorToLayer(AActor* Actor, const FName& LayerName)
{
	return AddActorsToLayer(TArray<AActor*>{Actor}, LayerName);
}

bool ULayersSubsystem::AddActorsToLayer(const TArray<AActor*>& Actors, const FName& LayerName)
{
	ULayer* Layer = GetLayer(LayerName);
	if (!Layer) Layer = CreateLayer(LayerName);
	if (!Layer) return false;
	bool bChanged = false;
	for (AActor* Actor : Actors)
	{
		if (!IsValid(Actor) || Actor->Layers.Contains(LayerName)) continue;
		Actor->Modify();
		Actor->Layers.Add(LayerName);
		Layer->AddToStats(Actor);
		bChanged = true;
	}
	return bChanged;
}

bool ULayersSubsystem::RemoveActorFromLayer(AActor* Actor, const FName& LayerToRemove)
{
	if (!IsValid(Actor) || !Actor->Layers.Contains(LayerToRemove)) return false;
	Actor->Modify();
	Actor->Layers.Remove(LayerToRemove);
	if (ULayer* Layer = GetLayer(LayerToRemove)) Layer->RemoveFromStats(Actor);
	return true;
}

TArray<AActor*> ULayersSubsystem::GetActorsFromLayer(const FName& LayerName) const
{
	TArray<AActor*> Found;
	const UWorld* World = GetWorld();
	if (!World) return Found;
	for (const ULevel* Level : World->GetLevels())
	{
		for (AActor* Actor : Level->Actors)
		{
			if (IsValid(Actor) && Actor->Layers.Contains(LayerName)) Found.Add(Actor);
		}
	}
	return Found;
}
