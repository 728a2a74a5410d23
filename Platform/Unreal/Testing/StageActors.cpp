#include "StageActors.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace StageTest
{
	UMaterial* MakeColourMaterial(const FLinearColor& Colour, UObject* Outer)
	{
		UMaterial* Material = Outer ? NewObject<UMaterial>(Outer) : NewObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Transient);
		UMaterialExpressionVectorParameter* BaseColor = NewObject<UMaterialExpressionVectorParameter>(Material);
		BaseColor->ParameterName = TEXT("BaseColor");
		BaseColor->DefaultValue = Colour;
		Material->Expressions.Add(BaseColor);
		Material->BaseColor.Expression = BaseColor;
		return Material;
	}

	AActor* SpawnBasicShape(UWorld& World, const TCHAR* Shape, const FTransform& Transform, UMaterialInterface* Material)
	{
		AActor* Actor = World.SpawnActor<AActor>(Transform.GetLocation(), Transform.Rotator());
		if (!Actor) return nullptr;
		UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, TEXT("StaticMeshComponent0"));
		Actor->AddOwnedComponent(Mesh);
		Actor->SetRootComponent(Mesh);
		Mesh->RegisterComponent();
		Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, *(FString(TEXT("/Engine/BasicShapes/")) + Shape)));
		Mesh->SetMaterial(0, Material);
		Actor->SetActorTransform(Transform);
		return Actor;
	}

	UStaticMeshComponent* GetShapeComponent(const AActor& Actor)
	{
		TArray<UStaticMeshComponent*> Meshes;
		Actor.GetComponents(Meshes);
		return Meshes.IsEmpty() ? nullptr : Meshes[0];
	}
}
