/*
 * Checks that a platform target, an actor with a component name and a socket name, resolves to the
 * right world transform. The fixture builds one actor whose root, body and socket lie at different
 * locations, and the tests pass targets on it to the behaviour's evaluation. When nothing is found
 * the evaluation must return false and leave the location as it was.
 */
#include "../Behaviour/EditorSession.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EnginePrinters.h"
#include "GameFramework/Actor.h"

namespace
{
	// A location none of the cases resolves to, so an output left unwritten can be told from a
	// result.
	const FVector Unset(-1.0, -1.0, -1.0);
}

// A target actor with a mesh that carries one socket, placed off the origin.
class PlatformTarget : public FEditorSession
{
protected:
	void SetUp() override
	{
		FEditorSession::SetUp();
		UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
		UStaticMeshSocket* Socket = NewObject<UStaticMeshSocket>(Mesh);
		Socket->SocketName = TEXT("Mount");
		Socket->RelativeLocation = FVector(0.0, 0.0, 50.0);
		Mesh->Sockets.Add(Socket);

		Target = Frame->GetEditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		USceneComponent* Root = NewObject<USceneComponent>(Target, TEXT("Root"));
		Target->AddOwnedComponent(Root);
		Target->SetRootComponent(Root);
		Body = NewObject<UStaticMeshComponent>(Target, TEXT("Body"));
		Target->AddOwnedComponent(Body);
		Body->SetupAttachment(Root);
		Body->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
		Body->SetStaticMesh(Mesh);
		Target->SetActorLocation(FVector(0.0, 200.0, 0.0));
		// Yaw 90 turns the body's offset (100, 0, 0) into (0, 100, 0), which added to (0, 200, 0)
		// gives (0, 300, 0). The socket adds 50 in height.
		Target->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	}

	void TearDown() override
	{
		// A test may already have destroyed the actor itself.
		if (IsValid(Target)) Target->Destroy();
		FEditorSession::TearDown();
	}

	AActor* Target = nullptr;
	UStaticMeshComponent* Body = nullptr;
};

TEST_F(PlatformTarget, ResolvesComponentsAndSocketsToWorldTransforms)
{
	struct FCase
	{
		EUPlatformType Type;
		const TCHAR* Component;
		const TCHAR* Socket;
		bool bFound;
		FVector Location;
	};
	// The body sits 100 ahead of the root, which faces +Y from (0, 200, 0).
	const FCase Cases[] = {
		{EUPlatformType::Component, TEXT("Body"), TEXT(""), true, FVector(0.0, 300.0, 0.0)},
		{EUPlatformType::None, TEXT("Body"), TEXT(""), true, FVector(0.0, 300.0, 0.0)},
		{EUPlatformType::Component, TEXT("BODY"), TEXT(""), true, FVector(0.0, 300.0, 0.0)},
		{EUPlatformType::Socket, TEXT("Body"), TEXT("Mount"), true, FVector(0.0, 300.0, 50.0)},
		{EUPlatformType::Socket, TEXT("Body"), TEXT("Elsewhere"), true, FVector(0.0, 300.0, 0.0)},
		{EUPlatformType::Socket, TEXT("Root"), TEXT("Mount"), true, FVector(0.0, 200.0, 0.0)},
		{EUPlatformType::Component, TEXT(""), TEXT(""), false, Unset},
		{EUPlatformType::Component, TEXT("Body_1"), TEXT(""), false, Unset},
	};
	for (const FCase& Case : Cases)
	{
		FPlatformTarget Platform;
		Platform.Type = Case.Type;
		Platform.Actor = Target;
		// FName ignores case, so BODY finds Body, while the suffix of Body_1 is held as a number
		// and makes it a different name.
		Platform.Component = FName(Case.Component);
		// A socket the component does not have, like Elsewhere or Mount on the root, falls back to
		// the component's own transform.
		Platform.Socket = FName(Case.Socket);
		FVector Location = Unset;
		FQuat Rotation = FQuat::Identity;
		EXPECT_EQ(Behaviour().EvaluatePlatformTarget(Platform, Location, Rotation, 0.0), Case.bFound) << TCHAR_TO_UTF8(Case.Component) << " " << TCHAR_TO_UTF8(Case.Socket);
		EXPECT_TRUE(Location.Equals(Case.Location, 1e-6)) << TCHAR_TO_UTF8(Case.Component) << " " << TCHAR_TO_UTF8(Case.Socket);
		if (Case.bFound)
		{
			// Body and socket have no rotation of their own, so the yaw is the actor's.
			EXPECT_NEAR(Rotation.Rotator().Yaw, 90.0, 1e-6);
		}
	}
}

TEST_F(PlatformTarget, AGoneActorGivesNothing)
{
	FPlatformTarget Platform;
	Platform.Type = EUPlatformType::Component;
	Platform.Actor = Target;
	Platform.Component = TEXT("Body");
	Target->Destroy();
	FVector Location = Unset;
	FQuat Rotation = FQuat::Identity;
	EXPECT_FALSE(Behaviour().EvaluatePlatformTarget(Platform, Location, Rotation, 0.0));
	EXPECT_EQ(Location, Unset);
}
