// UStaticMeshComponent: draws a static mesh with a material per slot; its sockets are the mesh's.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"

#include "StaticMeshComponent.generated.h"

UCLASS()
class ENGINE_API UStaticMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }
	UMaterialInterface* GetMaterial(int32 ElementIndex) const override { return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr; }
	void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

	bool DoesSocketExist(FName InSocketName) const override;
	// The mesh's sockets, in the mesh's order.
	TArray<FName> GetAllSocketNames() const override;
	FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;

private:
	UPROPERTY()
	UStaticMesh* StaticMesh = nullptr;

	UPROPERTY()
	TArray<UMaterialInterface*> OverrideMaterials;
};
