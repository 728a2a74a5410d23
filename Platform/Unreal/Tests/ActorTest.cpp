/*
 * Exercises actors in an editor world: how component poses combine, which pose changes are
 * broadcast, how sockets resolve, what happens when spawn names clash, and what marks the level's
 * package dirty. The fixture's frame supplies the world that the tests spawn into. Two pose tests
 * start from the same turned parent with an offset child, so their expected numbers derive from
 * that one pose. The tests of the dirty flag clear it just before the act they measure, so that
 * earlier steps such as spawning cannot account for the result.
 */
#include "Components/StaticMeshComponent.h"
#include "EditorFrame.h"
#include "Editor.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "EnginePrinters.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// The framework constructs a new fixture for each test, so no actor carries over from one test
	// to the next. The tests that expect an empty actor iterator after a removal depend on this.
	class Actors : public testing::Test
	{
	protected:
		UWorld* World() const { return Frame.GetEditorWorld(); }

		// An actor whose root is turned a quarter to the left at (0, 200, 0), with a child
		// component 100 ahead of it.
		AActor* SpawnWithChild(USceneComponent*& OutChild)
		{
			AActor* Actor = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->AddOwnedComponent(Root);
			Actor->SetRootComponent(Root);
			OutChild = NewObject<USceneComponent>(Actor, TEXT("Child"));
			Actor->AddOwnedComponent(OutChild);
			OutChild->SetupAttachment(Root);
			OutChild->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
			// The actor is posed after the child is attached, so the child's world pose has to
			// follow from its parent. A yaw of 90 turns the child's offset (100, 0, 0) into (0,
			// 100, 0), which puts it at (0, 300, 0) in the world.
			Actor->SetActorLocation(FVector(0.0, 200.0, 0.0));
			Actor->SetActorRotation(FRotator(0.0, 90.0, 0.0));
			return Actor;
		}

		FEditorFrame Frame;
	};

	TEST_F(Actors, ChildrenFollowTheirParentsWorldTransform)
	{
		USceneComponent* Child = nullptr;
		AActor* Actor = SpawnWithChild(Child);
		EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(0.0, 300.0, 0.0), 1e-9));
		EXPECT_NEAR(Child->GetComponentRotation().Yaw, 90.0, 1e-9);

		// A world placement is kept as the relative transform that gives it.
		Child->SetWorldLocationAndRotation(FVector(10.0, 210.0, 5.0), FRotator(0.0, 180.0, 0.0).Quaternion());
		// From the root at (0, 200, 0) the child is (10, 10, 5) away in world axes. Undoing the
		// root's yaw of 90 gives (10, -10, 5), and the relative yaw is 180 - 90 = 90.
		EXPECT_TRUE(Child->GetRelativeLocation().Equals(FVector(10.0, -10.0, 5.0), 1e-9));
		EXPECT_NEAR(Child->GetRelativeRotation().Yaw, 90.0, 1e-9);
		Actor->SetActorLocation(FVector::ZeroVector);
		// The root keeps its yaw of 90 at the origin, so the stored offset (10, -10, 5) turns back
		// into (10, 10, 5).
		EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(10.0, 10.0, 5.0), 1e-9));
	}

	// As in the engine, only a set that changes a pose (beyond the engine's tolerance) is told.
	TEST_F(Actors, APoseSetThatChangesNothingIsNoMove)
	{
		USceneComponent* Child = nullptr;
		AActor* Actor = SpawnWithChild(Child);
		int32 Told = 0;
		// The listener sits on the child, so a change to the actor is counted through its effect
		// on the attached component.
		Child->TransformUpdated.AddLambda([&Told](USceneComponent*, EUpdateTransformFlags, ETeleportType) { ++Told; });
		struct FCase
		{
			const char* Name;
			TFunction<void()> Set;
			bool bMoves;
		};
		// The cases run in order on one actor and their effects add up. Those that change nothing
		// come first because some repeat the literal starting pose: after the move to 201, setting
		// the location to 200 again would be a real move.
		const FCase Cases[] = {
			{"the same location", [&] { Actor->SetActorLocation(FVector(0.0, 200.0, 0.0)); }, false},
			{"the same rotation", [&] { Actor->SetActorRotation(FRotator(0.0, 90.0, 0.0)); }, false},
			{"the same transform", [&] { Actor->SetActorTransform(Actor->GetActorTransform()); }, false},
			{"the same teleport", [&] { Actor->SetActorTransform(Actor->GetActorTransform(), false, nullptr, ETeleportType::TeleportPhysics); }, false},
			{"the same world pose of a child", [&] { Child->SetWorldLocationAndRotation(Child->GetComponentLocation(), Child->GetComponentQuat()); }, false},
			{"the same relative transform", [&] { Child->SetRelativeTransform(Child->GetRelativeTransform()); }, false},
			{"the same scale", [&] { Child->SetRelativeScale3D(FVector::OneVector); }, false},
			{"a move within the tolerance", [&] { Child->SetRelativeLocation(FVector(100.0 + 1e-6, 0.0, 0.0)); }, false},
			{"a move", [&] { Actor->SetActorLocation(FVector(0.0, 201.0, 0.0)); }, true},
			{"a turn", [&] { Child->SetRelativeRotation(FRotator(0.0, 10.0, 0.0)); }, true},
			{"a new scale", [&] { Child->SetRelativeScale3D(FVector(2.0, 2.0, 2.0)); }, true},
		};
		for (const FCase& Case : Cases)
		{
			Told = 0;
			Case.Set();
			// Comparing the exact count also catches a change that is told twice.
			EXPECT_EQ(Told, Case.bMoves ? 1 : 0) << Case.Name;
		}
	}

	TEST_F(Actors, SocketsAreTheMeshsAndFallBackToTheComponent)
	{
		AActor* Actor = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, TEXT("Mesh"));
		Actor->AddOwnedComponent(Mesh);
		Actor->SetRootComponent(Mesh);
		UStaticMesh* Asset = NewObject<UStaticMesh>(GetTransientPackage());
		UStaticMeshSocket* Socket = NewObject<UStaticMeshSocket>(Asset);
		Socket->SocketName = TEXT("Top");
		Socket->RelativeLocation = FVector(0.0, 0.0, 40.0);
		Asset->Sockets.Add(Socket);
		Mesh->SetStaticMesh(Asset);
		Actor->SetActorLocation(FVector(1.0, 2.0, 3.0));

		// FName comparison ignores case, so "top" finds the socket named "Top".
		EXPECT_TRUE(Mesh->DoesSocketExist(TEXT("top")));
		EXPECT_FALSE(Mesh->DoesSocketExist(TEXT("Bottom")));
		// The socket's offset is added to the component's location: 3 + 40 = 43 on Z.
		EXPECT_TRUE(Mesh->GetSocketTransform(TEXT("Top")).GetLocation().Equals(FVector(1.0, 2.0, 43.0), 1e-9));
		// An unknown socket name yields the component's own transform, not an identity transform.
		EXPECT_TRUE(Mesh->GetSocketTransform(TEXT("Bottom")).GetLocation().Equals(FVector(1.0, 2.0, 3.0), 1e-9));
	}

	TEST_F(Actors, SpawnNamesAreUniqueInTheLevelOnlyWithNoFail)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = TEXT("Marker");
		AActor* First = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
		ASSERT_TRUE(First);
		// The name is already taken and bNoFail is not set, so the spawn gives null rather than a
		// renamed actor.
		EXPECT_EQ(World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters), nullptr);
		// With bNoFail the same request succeeds, and the second actor receives a different name.
		Parameters.bNoFail = true;
		AActor* Second = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
		ASSERT_TRUE(Second);
		EXPECT_NE(Second->GetFName(), First->GetFName());
		EXPECT_EQ(Second->GetLevel(), World()->PersistentLevel);
	}

	TEST_F(Actors, LabelsAndDestructionMarkTheLevelModifiedUnlessTheActorIsTransient)
	{
		UPackage* Package = World()->GetOutermost();
		for (const EObjectFlags Flags : {RF_Transactional, RF_Transient})
		{
			const bool bTransient = Flags == RF_Transient;
			SCOPED_TRACE(bTransient ? "transient" : "saved with the level");
			AActor* Actor = GEditor->AddActor(World()->PersistentLevel, AActor::StaticClass(), FTransform(FVector(5.0, 0.0, 0.0)), false, Flags, false);
			ASSERT_TRUE(Actor);
			EXPECT_EQ(Actor->HasAnyFlags(RF_Transient), bTransient);
			// Adding the actor may have dirtied the package already, so the flag is cleared before
			// the label is set.
			Package->SetDirtyFlag(false);
			// Until a label is set, the actor's name is returned in its place.
			EXPECT_EQ(Actor->GetActorLabel(), Actor->GetName());
			Actor->SetActorLabel(TEXT("Marker"));
			EXPECT_EQ(Package->IsDirty(), !bTransient);

			// Cleared again, so that the destruction is measured apart from the label change.
			Package->SetDirtyFlag(false);
			const TWeakObjectPtr<AActor> Weak = Actor;
			EXPECT_TRUE(Actor->Destroy(false, true));
			EXPECT_EQ(Package->IsDirty(), !bTransient);
			EXPECT_FALSE(Weak.IsValid());
			EXPECT_FALSE(TActorIterator<AActor>(World()));
			// This call relies on the destroyed object still being in memory; a repeated destroy
			// reports false.
			EXPECT_FALSE(Actor->Destroy());
		}
	}

	TEST_F(Actors, TheEditorsRemovalLeavesTheLevelUnmodifiedWhenAskedTo)
	{
		UPackage* Package = World()->GetOutermost();
		for (const bool bModify : {false, true})
		{
			AActor* Actor = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			const TWeakObjectPtr<AActor> Weak = Actor;
			// Cleared after the spawn, so the flag afterwards reflects bModify alone.
			Package->SetDirtyFlag(false);
			EXPECT_TRUE(World()->EditorDestroyActor(Actor, bModify));
			EXPECT_EQ(Package->IsDirty(), bModify);
			EXPECT_FALSE(Weak.IsValid());
			EXPECT_FALSE(TActorIterator<AActor>(World()));
		}
	}

	TEST_F(Actors, AConstructorFinderNamesTheObjectOfItsPackage)
	{
		// The texture has the same short name as its package. That lets the finder below take the
		// package path alone and still arrive at the object. Nothing is saved here, so the lookup
		// has to succeed from memory.
		UTexture2D* Icon = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Icons/Marker")), TEXT("Marker"), RF_Public | RF_Standalone);
		ConstructorHelpers::FObjectFinderOptional<UTexture2D> Finder(TEXT("/Game/Icons/Marker"));
		EXPECT_EQ(Finder.Get(), Icon);
		ConstructorHelpers::FObjectFinderOptional<UTexture2D> Missing(TEXT("/Game/Icons/Missing"));
		EXPECT_EQ(Missing.Get(), nullptr);
	}
}
