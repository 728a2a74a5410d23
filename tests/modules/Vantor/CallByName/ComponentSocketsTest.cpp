// An actor's components and sockets as the target chooser lists them: "None", then each
// component followed by its sockets.
#include "Components/StaticMeshComponent.h"
#include "EditorFrame.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Reflection/ComponentSockets.h"

#include <gtest/gtest.h>

namespace
{
	// Components A (a mesh with sockets s1 and s2) and B (none).
	class ComponentSockets : public testing::Test
	{
	protected:
		// Builds an actor whose component A has two sockets and whose component B has none, then
		// checks the two ways its entries are numbered. The flat index counts A, s1, s2 and B as 0
		// to 3. The chooser's position is one higher, since "None" takes 0. Both lookups are also
		// tried with entries that do not exist and with an actor that was destroyed.
		void SetUp() override
		{
			Actor = Frame.GetEditorWorld()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
			UStaticMesh* Mesh = NewObject<UStaticMesh>(Actor);
			for (const TCHAR* Name : {TEXT("s1"), TEXT("s2")})
			{
				UStaticMeshSocket* Socket = NewObject<UStaticMeshSocket>(Mesh);
				Socket->SocketName = Name;
				Mesh->Sockets.Add(Socket);
			}
			A = NewObject<UStaticMeshComponent>(Actor, TEXT("A"));
			A->SetStaticMesh(Mesh);
			Actor->AddOwnedComponent(A);
			// A becomes the root before B is attached to it below.
			Actor->SetRootComponent(A);
			B = NewObject<USceneComponent>(Actor, TEXT("B"));
			Actor->AddOwnedComponent(B);
			B->SetupAttachment(A);
		}

		// The component is given by name, so a target can name one the actor does not have.
		FPlatformTarget TargetOf(const TCHAR* Component, FName Socket = NAME_None) const
		{
			FPlatformTarget Target;
			Target.Actor = Actor;
			Target.Component = Component;
			Target.Socket = Socket;
			return Target;
		}

		FEditorFrame Frame;
		AActor* Actor = nullptr;
		UStaticMeshComponent* A = nullptr;
		USceneComponent* B = nullptr;
	};

	TEST_F(ComponentSockets, FlatIndicesNameEachComponentThenItsSockets)
	{
		struct FCase
		{
			int32 Index;
			USceneComponent* Component;
			FName Socket;
		};
		const FCase Cases[] = {{0, A, NAME_None}, {1, A, TEXT("s1")}, {2, A, TEXT("s2")}, {3, B, NAME_None}};
		for (const FCase& Case : Cases)
		{
			USceneComponent* Component = nullptr;
			// Starts from a name no entry has, so NAME_None for a component's own entry must have
			// been written by the call.
			FName Socket(TEXT("untouched"));
			EXPECT_TRUE(GetComponentAndSocketAtIndex(Actor, Case.Index, Component, Socket)) << Case.Index;
			EXPECT_EQ(Component, Case.Component) << Case.Index;
			EXPECT_EQ(Socket, Case.Socket) << Case.Index;
		}
		// 4 is the first index past the four entries, and -1 lies just below them.
		for (const int32 Outside : {4, -1})
		{
			// Both outputs start with recognisable values, because a failed lookup must leave them
			// alone.
			USceneComponent* Component = B;
			FName Socket(TEXT("untouched"));
			EXPECT_FALSE(GetComponentAndSocketAtIndex(Actor, Outside, Component, Socket)) << Outside;
			EXPECT_EQ(Component, B);
			EXPECT_EQ(Socket, FName(TEXT("untouched")));
		}
	}

	TEST_F(ComponentSockets, ChooserPositionsCountTheLeadingNone)
	{
		EXPECT_EQ(GetSocketIndexOfTarget(TargetOf(TEXT("A"))), 1);
		EXPECT_EQ(GetSocketIndexOfTarget(TargetOf(TEXT("A"), TEXT("s2"))), 3);
		// The name matches ignoring case: B has flat index 3, and the leading "None" makes it 4.
		EXPECT_EQ(GetSocketIndexOfTarget(TargetOf(TEXT("b"))), 4);
		// An unknown component falls back to "None" at 0, while a known component with an unknown
		// socket, as below, gives -1.
		EXPECT_EQ(GetSocketIndexOfTarget(TargetOf(TEXT("C"))), 0);
		EXPECT_EQ(GetSocketIndexOfTarget(TargetOf(TEXT("A"), TEXT("s9"))), -1);
	}

	TEST_F(ComponentSockets, AnActorThatIsGoneHasNoEntries)
	{
		// Taken while the actor is alive, so the target still refers to it after Destroy.
		const FPlatformTarget Target = TargetOf(TEXT("A"));
		Actor->Destroy();
		USceneComponent* Component = nullptr;
		FName Socket;
		EXPECT_FALSE(GetComponentAndSocketAtIndex(Actor, 0, Component, Socket));
		EXPECT_EQ(Component, nullptr);
		EXPECT_EQ(GetSocketIndexOfTarget(Target), -1);
		EXPECT_EQ(GetSocketIndexOfTarget(FPlatformTarget()), -1);
	}
}
