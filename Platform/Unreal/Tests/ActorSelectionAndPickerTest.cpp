// The editor's actor selection (placing selects, SelectNone, SelectActor and its hidden rule, the
// typed top of the selection) and the actor picker of the asset entry box: the level's actors by
// label, the filter, and asset data that resolve to the actor by its path name.
#include "AssetPickerInput.h"
#include "EditorFrame.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/Actor.h"
#include "PropertyCustomizationHelpers.h"
#include "Selection.h"
#include "UObject/Package.h"
#include "WidgetQueries.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	class ActorSelectionAndPicker : public testing::Test
	{
	protected:
		AActor* Place(const TCHAR* Label, bool bSelect)
		{
			AActor* Actor = GEditor->AddActor(Frame.GetEditorWorld()->PersistentLevel, AActor::StaticClass(), FTransform::Identity, false, RF_Transactional, bSelect);
			Actor->SetActorLabel(Label);
			return Actor;
		}

		TSharedRef<SObjectPropertyEntryBox> OpenPicker(FOnShouldFilterAsset Filter = FOnShouldFilterAsset())
		{
			const TSharedRef<SObjectPropertyEntryBox> Box = SNew(SObjectPropertyEntryBox)
				.AllowedClass(AActor::StaticClass())
				.OnShouldFilterAsset(Filter)
				.ObjectPath_Lambda([this]() { return Shown; })
				.OnObjectChanged_Lambda([this](const FAssetData& Asset) { Reported.push_back(Asset); });
			FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(400.0, 300.0))[Box]);
			Frame.Run(1.0f / 30.0f);
			return Box;
		}

		FEditorFrame Frame;
		FString Shown;
		std::vector<FAssetData> Reported;
	};
}

TEST_F(ActorSelectionAndPicker, PlacingSelectsWhenAskedAndTheTopIsTheFirstSelectedOfTheClass)
{
	USelection* Selected = GEditor->GetSelectedActors();
	AActor* First = Place(TEXT("First"), true);
	EXPECT_EQ(Selected->Num(), 1);
	Place(TEXT("Quiet"), false);
	EXPECT_EQ(Selected->Num(), 1);
	AActor* Second = Place(TEXT("Second"), true);
	// A placed actor is the only one selected.
	EXPECT_EQ(Selected->Num(), 1);
	EXPECT_EQ(Selected->GetTop<AActor>(), Second);

	GEditor->SelectNone(false, true, false);
	UObject* NotAnActor = NewObject<UObject>(GetTransientPackage(), TEXT("NotAnActor"));
	Selected->Select(NotAnActor);
	EXPECT_EQ(Selected->GetTop<AActor>(), nullptr);
	GEditor->SelectActor(First, true, true);
	GEditor->SelectActor(Second, true, true);
	EXPECT_EQ(Selected->Num(), 3);
	EXPECT_EQ(Selected->GetTop<AActor>(), First);
	GEditor->SelectActor(First, false, true);
	EXPECT_EQ(Selected->GetTop<AActor>(), Second);

	// A destroyed actor drops out.
	Second->Destroy();
	EXPECT_EQ(Selected->Num(), 1);
	EXPECT_EQ(Selected->GetTop<AActor>(), nullptr);
}

TEST_F(ActorSelectionAndPicker, AHiddenActorIsSelectedOnlyWhenAskedEvenIfHidden)
{
	AActor* Hidden = Place(TEXT("Hidden"), false);
	Hidden->SetIsTemporarilyHiddenInEditor(true);
	GEditor->SelectActor(Hidden, true, true, false);
	EXPECT_EQ(GEditor->GetSelectedActors()->Num(), 0);
	GEditor->SelectActor(Hidden, true, true, true);
	EXPECT_TRUE(GEditor->GetSelectedActors()->IsSelected(Hidden));
}

TEST_F(ActorSelectionAndPicker, TheActorPickerOffersTheLevelsActorsByLabelAndResolvesThePick)
{
	AActor* Crane = Place(TEXT("Crane"), false);
	AActor* Dolly = Place(TEXT("Dolly"), false);
	const TSharedRef<SObjectPropertyEntryBox> Box =
		OpenPicker(FOnShouldFilterAsset::CreateLambda([](const FAssetData& Asset) { return Asset.AssetName.ToString().Contains(TEXT("Filtered")); }));
	const TArray<FString> Offered = SlateTest::OfferedAssets(Box);
	EXPECT_TRUE(Offered.Contains(Crane->GetPathName()));
	EXPECT_TRUE(Offered.Contains(Dolly->GetPathName()));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Crane")));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Dolly")));
	FSlateApplication::Get().DismissAllMenus();

	ASSERT_TRUE(SlateTest::PickAsset(Box, Dolly->GetPathName()));
	ASSERT_EQ(Reported.size(), 1u);
	EXPECT_EQ(Reported[0].GetObjectPathString(), Dolly->GetPathName());
	EXPECT_EQ(Reported[0].GetAsset(), Dolly);
	EXPECT_EQ(Reported[0].FastGetAsset(), Dolly);
	EXPECT_EQ(FAssetData(Dolly), Reported[0]);

	// The field shows the actor by its label.
	Shown = Dolly->GetPathName();
	Frame.Run(1.0f / 30.0f);
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Dolly")));

	AActor* Filtered = Place(TEXT("Other"), false);
	Filtered->Rename(TEXT("FilteredActor"));
	EXPECT_FALSE(SlateTest::OfferedAssets(Box).Contains(Filtered->GetPathName()));
}
