// Actors of a test stage: one of the engine's basic shapes with a material, as a level designer
// places a static mesh, and the plain-colour materials they wear.
#pragma once

#include "CoreMinimal.h"

class AActor;
class UMaterial;
class UMaterialInterface;
class UObject;
class UStaticMeshComponent;
class UWorld;

namespace StageTest
{
	// A material whose base colour is Colour, transient unless it is given an outer.
	UMaterial* MakeColourMaterial(const FLinearColor& Colour, UObject* Outer = nullptr);
	// Shape is "Plane", "Cube", "Sphere" or "Cylinder"; the actor's root is its mesh component.
	AActor* SpawnBasicShape(UWorld& World, const TCHAR* Shape, const FTransform& Transform, UMaterialInterface* Material);
	UStaticMeshComponent* GetShapeComponent(const AActor& Actor);
	// The stage of the editor program's run: coloured cubes, a cylinder and a sphere on a floor
	// 160 cm below the origin that runs to the horizon, around where a camera at the origin looks
	// along +X and pans towards +Y.
	void SpawnDefaultStage(UWorld& World);
}
