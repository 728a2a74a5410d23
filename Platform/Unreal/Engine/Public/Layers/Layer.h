// ULayer: an editor layer of a world: a name actors list in their Layers, shown or hidden
// together, with how many actors of each class it holds.
#pragma once

#include "UObject/Object.h"

#include "Layer.generated.h"

class AActor;

USTRUCT()
struct FLayerActorStats
{
	GENERATED_BODY()

	UPROPERTY()
	UClass* Type = nullptr;

	UPROPERTY()
	int32 Total = 0;
};

UCLASS()
class ENGINE_API ULayer : public UObject
{
	GENERATED_BODY()

public:
	FName GetLayerName() const { return LayerName; }
	void SetLayerName(FName InName);
	bool IsVisible() const { return bIsVisible; }
	void SetVisible(bool bInIsVisible);

	const TArray<FLayerActorStats>& GetActorStats() const { return ActorStats; }
	void ClearActorStats();
	// Counts the actor under its class; the layer joins the open transaction first.
	void AddToStats(AActor* Actor);
	bool RemoveFromStats(AActor* Actor);

private:
	UPROPERTY()
	FName LayerName;

	UPROPERTY()
	bool bIsVisible = true;

	UPROPERTY()
	TArray<FLayerActorStats> ActorStats;
};
