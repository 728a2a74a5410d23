// UStaticMesh: a mesh asset, with the named sockets placed on it.
#pragma once

#include "Engine/StaticMeshSocket.h"
#include "UObject/Object.h"

#include "StaticMesh.generated.h"

namespace UE::StandIn
{
	// The engine's basic shape meshes, "/Engine/BasicShapes/Plane", "Cube", "Sphere" and
	// "Cylinder", as engine content is there from start-up; the renderer knows their geometry.
	ENGINE_API void MakeEngineBasicShapes();
}

UCLASS()
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	// The socket of that name (engine name equality), or null.
	UStaticMeshSocket* FindSocket(FName InSocketName) const;

	UPROPERTY()
	TArray<UStaticMeshSocket*> Sockets;
};
