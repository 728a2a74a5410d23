// The operator window with actors of the editor's level to aim its target choosers at: actors
// whose scene components carry sockets, placed as a level designer places them, and the
// choosers' actor fields and component lists worked through the Slate application.
#pragma once

#include "OperatorWindow/OperatorWindowSession.h"

#include "AssetPickerInput.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PropertyCustomizationHelpers.h"
#include "Slate/SComboList.h"

class FOperatorTargetSession : public FOperatorWindowSession
{
protected:
	struct FComponentSpec
	{
		const TCHAR* Name;
		TArray<const TCHAR*> Sockets;
	};

	// An actor of the level named Name whose first component is its root; each later component
	// is attached to the root. A component with sockets is a mesh component carrying them.
	AActor* SpawnRig(const TCHAR* Name, const TArray<FComponentSpec>& Components, const FVector& Location = FVector::ZeroVector)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = Name;
		AActor* Actor = GEditor->GetEditorWorldContext().World()->SpawnActor<AActor>(Location, FRotator::ZeroRotator, Parameters);
		for (const FComponentSpec& Spec : Components)
		{
			USceneComponent* Component = nullptr;
			if (Spec.Sockets.IsEmpty())
			{
				Component = NewObject<USceneComponent>(Actor, Spec.Name);
			}
			else
			{
				UStaticMesh* Mesh = NewObject<UStaticMesh>(Actor);
				for (const TCHAR* SocketName : Spec.Sockets)
				{
					UStaticMeshSocket* Socket = NewObject<UStaticMeshSocket>(Mesh);
					Socket->SocketName = SocketName;
					Mesh->Sockets.Add(Socket);
				}
				UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(Actor, Spec.Name);
				MeshComponent->SetStaticMesh(Mesh);
				Component = MeshComponent;
			}
			Actor->AddOwnedComponent(Component);
			if (!Actor->GetRootComponent())
			{
				Actor->SetRootComponent(Component);
				Actor->SetActorLocation(Location);
			}
			else
			{
				Component->SetupAttachment(Actor->GetRootComponent());
			}
		}
		return Actor;
	}

	// The chooser's actor field and component list of the row with that label.
	TSharedRef<SObjectPropertyEntryBox> ActorField(const FString& Label)
	{
		return StaticCastSharedRef<SObjectPropertyEntryBox>(Around(Label, TEXT("SObjectPropertyEntryBox")));
	}
	TSharedRef<SComboList> ComponentList(const FString& Label) { return StaticCastSharedRef<SComboList>(Around(Label, TEXT("SComboList"))); }

	void PickActor(const FString& Label, const AActor& Actor)
	{
		ASSERT_TRUE(SlateTest::PickAsset(ActorField(Label), Actor.GetPathName()));
		RunFrames(2);
	}

	// Opens the component list and reads its rows' texts.
	TArray<FString> ComponentMenu(const FString& Label)
	{
		TArray<FString> Texts;
		const TSharedRef<SComboList> List = ComponentList(Label);
		EXPECT_TRUE(SlateTest::OpenCombo(List));
		RunFrames(2);
		const TSharedPtr<STableViewBase> Menu = SlateTest::ComboList(*List);
		for (const TSharedRef<SWidget>& Row : Menu ? SlateTest::ListRows(*Menu) : TArray<TSharedRef<SWidget>>())
		{
			Texts.Add(StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Row, TEXT("STextBlock"))[0])->GetText().ToString());
		}
		return Texts;
	}

	// Picks the row at that position of the component list with a click.
	void PickComponentRow(const FString& Label, int32 Row)
	{
		ComponentMenu(Label);
		ASSERT_TRUE(SlateTest::PickComboRow(ComponentList(Label), Row, SlateTest::EComboPick::Click));
		RunFrames(2);
	}

	FString ComponentFace(const FString& Label) { return ComponentList(Label)->GetButtonText().ToString(); }
};
