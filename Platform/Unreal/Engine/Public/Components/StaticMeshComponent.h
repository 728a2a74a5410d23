// UStaticMeshComponent: draws a static mesh; its sockets are the mesh's.
#pragma once

#include "Components/PrimitiveComponent.h"
#include "Engine/StaticMesh.h"

#include "StaticMeshComponent.generated.h"

UCLASS()
class ENGINE_API UStaticMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	bool DoesSocketExist(FName InSocketName) const override;
	// The mesh's sockets, in the mesh's order.
	TArray<FName> GetAllSocketNames() const override;
	FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;

private:
	UPROPERTY()
	UStaticMesh* StaticMesh = nullptr;
};
