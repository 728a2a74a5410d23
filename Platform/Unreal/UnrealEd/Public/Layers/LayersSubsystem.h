// ULayersSubsystem: the editor's operations on the editor world's layers. Every change joins the
// open transaction and marks the world's package modified.
#pragma once

#include "EditorSubsystem.h"

#include "LayersSubsystem.generated.h"

class AActor;
class ULayer;
class UWorld;

UCLASS()
class UNREALED_API ULayersSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	// The editor world.
	UWorld* GetWorld() const;

	bool IsLayer(const FName& LayerName);
	bool TryGetLayer(const FName& LayerName, ULayer*& OutLayer);
	ULayer* GetLayer(const FName& LayerName) const;
	ULayer* CreateLayer(const FName& LayerName);
	// Takes the layer's actors out of it, then the layer out of the world.
	void DeleteLayer(const FName& LayerToDelete);

	// The layer is made when there is none of that name.
	bool AddActorToLayer(AActor* Actor, const FName& LayerName);
	bool AddActorsToLayer(const TArray<AActor*>& Actors, const FName& LayerName);
	bool RemoveActorFromLayer(AActor* Actor, const FName& LayerToRemove);
	// The layer's actors in the world's level and actor order.
	TArray<AActor*> GetActorsFromLayer(const FName& LayerName) const;
};
