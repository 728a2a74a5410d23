// Undo transactions keep each modified object's reflected state: the end of a transaction and
// its undo tell OnObjectTransacted which properties changed, and the undo puts them back.
#include "EditorFrame.h"
#include "Editor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Layers/Layer.h"
#include "Layers/LayersSubsystem.h"
#include "Misc/TransactionObjectEvent.h"
#include "ScopedTransaction.h"

#include <gtest/gtest.h>

namespace
{
	// One notification, copied out while the delegate runs. The object is kept by name, so an
	// entry holds no pointer to it.
	struct FTransacted
	{
		FString Object;
		ETransactionObjectEventType Type;
		TArray<FName> Changed;
	};

	class Transactions : public testing::Test
	{
	protected:
		Transactions()
		{
			// The handler writes to this fixture, so the destructor must remove it. The
			// destructor's body runs before the members are destroyed, so nothing Frame sends out
			// while it closes can reach a dead Told.
			Handle = FCoreUObjectDelegates::OnObjectTransacted.AddLambda([this](UObject* Object, const FTransactionObjectEvent& Event) {
				Told.Add({Object->GetName(), Event.GetEventType(), Event.GetChangedProperties()});
			});
		}
		~Transactions() override { FCoreUObjectDelegates::OnObjectTransacted.Remove(Handle); }

		UWorld* World() const { return Frame.GetEditorWorld(); }
		ULayersSubsystem& Layers() const { return *GEditor->GetEditorSubsystem<ULayersSubsystem>(); }

		FEditorFrame Frame;
		TArray<FTransacted> Told;
		FDelegateHandle Handle;
	};

	TEST_F(Transactions, TheEndTellsTheChangedPropertiesAndTheUndoPutsThemBack)
	{
		AActor* Actor = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Actor->Tags = {TEXT("Before")};
		{
			// The transaction ends with this scope, and only then is the Finalized notification
			// expected.
			const FScopedTransaction Transaction(FText::FromString(TEXT("Retag")));
			Actor->Modify();
			Actor->Tags = {TEXT("After")};
			// The second Modify must not replace the state kept by the first. If it did, the undo
			// would bring back After instead of Before.
			Actor->Modify();
			Actor->Tags.Add(TEXT("Again"));
		}
		ASSERT_EQ(Told.Num(), 1) << "an object joins a transaction once";
		EXPECT_EQ(Told[0].Type, ETransactionObjectEventType::Finalized);
		EXPECT_EQ(Told[0].Changed, TArray<FName>({TEXT("Tags")}));

		// Cleared so that the dirty flag checked below can only come from the undo, not from the
		// spawn or the edits.
		World()->GetOutermost()->SetDirtyFlag(false);
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Actor->Tags, TArray<FName>({TEXT("Before")}));
		ASSERT_EQ(Told.Num(), 2);
		EXPECT_EQ(Told[1].Type, ETransactionObjectEventType::UndoRedo);
		EXPECT_EQ(Told[1].Changed, TArray<FName>({TEXT("Tags")}));
		EXPECT_TRUE(World()->GetOutermost()->IsDirty());
		EXPECT_FALSE(GEditor->UndoTransaction()) << "nothing left to undo";
	}

	TEST_F(Transactions, LayerMembershipIsUndoneWholeAndTheLayerToldOfItsActorStats)
	{
		AActor* First = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		AActor* Second = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		ULayer* Layer = Layers().CreateLayer(TEXT("Foreground"));
		// Spawning and creating the layer come before this, so the flag seen after the scope is
		// due to the membership change.
		World()->GetOutermost()->SetDirtyFlag(false);
		{
			const FScopedTransaction Transaction(FText::FromString(TEXT("Add to layer")));
			EXPECT_TRUE(Layers().AddActorsToLayer({First, Second}, TEXT("Foreground")));
		}
		EXPECT_TRUE(World()->GetOutermost()->IsDirty());
		EXPECT_EQ(Layers().GetActorsFromLayer(TEXT("Foreground")), TArray<AActor*>({First, Second}));
		// Both actors are plain AActor objects, so they share one entry and its Total is 2.
		ASSERT_EQ(Layer->GetActorStats().Num(), 1);
		EXPECT_EQ(Layer->GetActorStats()[0].Total, 2);
		// The actors' own notifications are in Told as well, so the layer's is looked up by name
		// and not by position.
		const FTransacted* Stats = Told.FindByPredicate([Layer](const FTransacted& Entry) { return Entry.Object == Layer->GetName(); });
		ASSERT_NE(Stats, nullptr);
		EXPECT_EQ(Stats->Changed, TArray<FName>({TEXT("ActorStats")}));

		// Drops the notifications of the transaction's end, so that the count below covers the
		// undo alone.
		Told.Reset();
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_TRUE(Layers().GetActorsFromLayer(TEXT("Foreground")).IsEmpty());
		EXPECT_TRUE(Layer->GetActorStats().IsEmpty());
		// Every object is back before the first is told.
		for (const FTransacted& Entry : Told)
		{
			EXPECT_EQ(Entry.Type, ETransactionObjectEventType::UndoRedo);
		}
		// One each for the two actors and the layer, whose statistics changed along with them.
		EXPECT_EQ(Told.Num(), 3);
	}

	TEST_F(Transactions, ATransientObjectNeverDirtiesItsPackage)
	{
		FActorSpawnParameters Parameters;
		// The flag is added to the default ones rather than replacing them, so the actor differs
		// from an ordinary one only in being transient.
		Parameters.ObjectFlags = Parameters.ObjectFlags | RF_Transient;
		AActor* Transient = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
		World()->GetOutermost()->SetDirtyFlag(false);
		Transient->SetActorLabel(TEXT("Scene"));
		Transient->Modify();
		EXPECT_FALSE(World()->GetOutermost()->IsDirty());
		// The same steps with an ordinary actor do set the flag, which shows that the check above
		// did not pass merely because nothing ever dirties this package.
		World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator)->Modify();
		EXPECT_TRUE(World()->GetOutermost()->IsDirty());
	}

	TEST_F(Transactions, DeletingALayerTakesItsActorsOutAndKeepsTheOthers)
	{
		AActor* Actor = World()->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
		Layers().AddActorToLayer(Actor, TEXT("Foreground"));
		Layers().AddActorToLayer(Actor, TEXT("Holdout"));
		Layers().DeleteLayer(TEXT("Foreground"));
		EXPECT_FALSE(Layers().IsLayer(TEXT("Foreground")));
		EXPECT_TRUE(Layers().IsLayer(TEXT("Holdout")));
		// The actor was in both layers, so only the deleted name may go from its list.
		EXPECT_EQ(Actor->Layers, TArray<FName>({TEXT("Holdout")}));
	}
}
