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

	void SpawnDefaultStage(UWorld& World)
	{
		// In cm. The pictured cameras stand near the origin at eye height, so the floor lies that far
		// below them; it reaches 10 km each way, where its edge lies within a pixel of the horizon.
		constexpr double EyeHeight = 160.0;
		constexpr double FloorScale = 20000.0;
		const struct
		{
			const TCHAR* Shape;
			FVector Location;
			FVector Scale;
			FLinearColor Colour;
		} Pieces[] = {
			{TEXT("Plane"), FVector(0.0, 0.0, 0.0), FVector(FloorScale, FloorScale, 1.0), FLinearColor(0.18f, 0.2f, 0.16f)},
			{TEXT("Cube"), FVector(700.0, -250.0, 100.0), FVector(2.0, 2.0, 2.0), FLinearColor(0.7f, 0.08f, 0.05f)},
			{TEXT("Cube"), FVector(900.0, 250.0, 150.0), FVector(3.0, 3.0, 3.0), FLinearColor(0.05f, 0.15f, 0.7f)},
			{TEXT("Cube"), FVector(600.0, 700.0, 100.0), FVector(2.0, 2.0, 2.0), FLinearColor(0.8f, 0.6f, 0.05f)},
			{TEXT("Cylinder"), FVector(400.0, 1000.0, 150.0), FVector(1.5, 1.5, 3.0), FLinearColor(0.6f, 0.1f, 0.6f)},
			{TEXT("Sphere"), FVector(500.0, 150.0, 80.0), FVector(1.6, 1.6, 1.6), FLinearColor(0.1f, 0.6f, 0.15f)},
		};
		for (const auto& Piece : Pieces)
		{
			const FVector OnTheFloor = Piece.Location - FVector(0.0, 0.0, EyeHeight);
			AActor* Actor = SpawnBasicShape(World, Piece.Shape, FTransform(FRotator::ZeroRotator, OnTheFloor, Piece.Scale), nullptr);
			if (!Actor) continue;
			Actor->SetActorLabel(FString(TEXT("Stage")) + Piece.Shape, false);
			GetShapeComponent(*Actor)->SetMaterial(0, MakeColourMaterial(Piece.Colour, Actor));
		}
	}
}
