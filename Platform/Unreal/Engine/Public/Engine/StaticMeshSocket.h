// UStaticMeshSocket: a named transform on a static mesh, relative to the mesh.
#pragma once

#include "UObject/Object.h"

#include "StaticMeshSocket.generated.h"

UCLASS()
class ENGINE_API UStaticMeshSocket : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName SocketName;

	UPROPERTY()
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY()
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY()
	FVector RelativeScale = FVector::OneVector;
};
