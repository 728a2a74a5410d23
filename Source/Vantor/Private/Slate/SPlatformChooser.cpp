/*
 * Joins an actor field and a SComboList into one editor for a platform target. The target itself
 * stays with the owner: each pick starts from a copy of what Target reports, changes it and sends
 * it out through OnTargetChanged. Options holds the texts of the list, built by walking
 * GetComponentAndSocketAtIndex, so a position in the list and a flat index differ by the "None"
 * entry alone.
 */
#include "Slate/SPlatformChooser.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "PropertyCustomizationHelpers.h"
#include "Reflection/ComponentSockets.h"
#include "Slate/SComboList.h"
#include "VantorEditorLog.h"
#include "Widgets/SBoxPanel.h"

void SPlatformChooser::Construct(const FArguments& InArgs)
{
	Target = InArgs._Target;
	SelectedIndex = InArgs._SelectedIndex;
	OnTargetChanged = InArgs._OnTargetChanged;

	// The list reads these members through lambdas, so it follows the current target, and it is
	// disabled while the target has no live actor.
	SAssignNew(ComboList, SComboList)
		.SelectedIndex_Lambda([this]() { return SelectedIndex.Get(); })
		.Options_Lambda([this]() { return Options; })
		.OnItemChosenIndex(this, &SPlatformChooser::OnItemChosenIndex)
		.IsEnabled_Lambda([this]() { return Target.Get().Actor.IsValid(); });

	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().Padding(1.0f).FillWidth(1.0f)
			[
				SNew(SObjectPropertyEntryBox)
				.AllowedClass(AActor::StaticClass())
				.DisplayBrowse(false)
				.OnShouldFilterAsset_Lambda([](const FAssetData&) { return false; })
				.ObjectPath(this, &SPlatformChooser::GetObjectPath)
				.OnObjectChanged(this, &SPlatformChooser::OnObjectChanged)
			]
			+ SHorizontalBox::Slot().Padding(1.0f).FillWidth(1.0f)
			[
				ComboList.ToSharedRef()
			]
		]
	];
	// Runs last, when ComboList exists and can take over the texts.
	RefreshOptions(Target.Get().Actor);
}

void SPlatformChooser::RefreshOptions(TWeakObjectPtr<AActor> Actor)
{
	Options.Reset();
	Options.Add(TEXT("None"));
	const AActor* Owner = Actor.Get();
	USceneComponent* Component = nullptr;
	FName Socket;
	// The walk ends at the first index without an entry; without an actor only "None" remains.
	for (int32 Index = 0; Owner && GetComponentAndSocketAtIndex(Actor, Index, Component, Socket); ++Index)
	{
		const bool bRoot = Component == Owner->GetRootComponent();
		// A root Base with socket Tip, then a component Arm with socket Grip, reads Base,
		// ------Tip, ---Arm, ---------Grip.
		if (Socket != NAME_None) Options.Add((bRoot ? TEXT("------") : TEXT("---------")) + Socket.ToString());
		else Options.Add(bRoot ? Component->GetName() : TEXT("---") + Component->GetName());
	}
	if (ComboList) ComboList->RefreshOptions();
}

void SPlatformChooser::OnItemChosenIndex(int32 Index)
{
	FPlatformTarget Chosen = Target.Get();
	if (Chosen.Actor.IsValid() && Index > 0)
	{
		USceneComponent* Component = nullptr;
		// Position 3 is flat index 2. The socket goes straight into the copy, and a failed lookup
		// returns without reporting, so the owner keeps its target.
		if (!GetComponentAndSocketAtIndex(Chosen.Actor, Index - 1, Component, Chosen.Socket))
		{
			UE_LOG(VantorLog, Error, TEXT("Error in OnItemChosenIndex_Lambda in SPlatformChooser: Index not found!"));
			return;
		}
		Chosen.Component = Component->GetFName();
		Chosen.Type = Chosen.Socket != NAME_None ? EUPlatformType::Socket : EUPlatformType::Component;
	}
	else
	{
		Chosen.Type = EUPlatformType::None;
		Chosen.Component = NAME_None;
		Chosen.Socket = NAME_None;
	}
	OnTargetChanged.ExecuteIfBound(Chosen);
}

void SPlatformChooser::OnObjectChanged(const FAssetData& AssetData)
{
	FPlatformTarget Picked = Target.Get();
	AActor* Actor = Cast<AActor>(AssetData.GetAsset());
	Picked.Actor = Actor;
	// A new actor starts at its root component, since a component or socket name of the former
	// actor may not exist on it.
	USceneComponent* Root = IsValid(Actor) ? Actor->GetRootComponent() : nullptr;
	Picked.Component = Root ? Root->GetFName() : NAME_None;
	Picked.Socket = NAME_None;
	// The picked actor is passed directly because Target may not report it until the owner has
	// stored it below.
	RefreshOptions(Picked.Actor);
	OnTargetChanged.ExecuteIfBound(Picked);
}

FString SPlatformChooser::GetObjectPath()
{
	const FPlatformTarget Current = Target.Get();
	// True also returns an actor already marked for destruction; the garbage test then gives it an
	// empty path.
	const AActor* Actor = Current.Actor.Get(true);
	const FString Path = Actor && !Actor->IsGarbage() ? Actor->GetPathName() : FString();
	// Drawing only follows a target changed elsewhere: reporting it back would store it again,
	// and storing a target turns platforming on.
	if (!Path.Equals(LastObjectPath, ESearchCase::IgnoreCase) && IsValid(Actor)) RefreshOptions(Current.Actor);
	// Remembered on each call, so one change rebuilds the list once and not at every draw. A
	// vanished actor leaves an empty path, so its return counts as a change.
	LastObjectPath = Path;
	return Path;
}
