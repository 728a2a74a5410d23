// SObjectPropertyEntryBox: what its drop-down offers from the asset registry, and the asset data
// it reports for each choice.
#include "AssetPickerInput.h"
#include "EnginePrinters.h"
#include "HeadlessSlate.h"
#include "Brushes/SlateColorBrush.h"
#include "LevelSequence.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/Package.h"
#include "WidgetQueries.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Holds three objects for the registry to find or skip, plus the two ends of the box's
	// binding: Shown feeds the path it displays and Reported collects what it announces. The two
	// are not connected, so a test sees a choice change the box only if it sets Shown itself.
	class ObjectEntryBox : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Sequence = NewObject<ULevelSequence>(CreatePackage(TEXT("/Game/EntryBox/Take_07")), TEXT("Take_07"), RF_Public | RF_Standalone);
			Other = NewObject<UObject>(CreatePackage(TEXT("/Game/EntryBox/Other")), TEXT("Other"), RF_Public | RF_Standalone);
			// Not an asset: not directly in its package.
			Inner = NewObject<ULevelSequence>(Other, TEXT("Inner"), RF_Public | RF_Standalone);
		}
		void TearDown() override
		{
			// The public and standalone flags go first, since standalone objects can survive a
			// collection. Inner's outermost package is Other's, which is therefore marked twice to
			// no effect.
			for (UObject* Asset : {Sequence, Other, Inner})
			{
				Asset->ClearFlags(RF_Public | RF_Standalone);
				Asset->GetOutermost()->MarkAsGarbage();
				Asset->MarkAsGarbage();
			}
			CollectGarbage();
		}

		// Takes half-built arguments so that a test can add its own, such as AllowedClass, before
		// the path and callback are attached. The frames run before returning give the box its
		// first layout and drawing.
		TSharedRef<SObjectPropertyEntryBox> Open(SObjectPropertyEntryBox::FArguments Arguments)
		{
			// SNew would start from fresh arguments; the declaration is spelled out so that the
			// caller's can be passed in.
			const TSharedRef<SObjectPropertyEntryBox> Box = MakeTDecl<SObjectPropertyEntryBox>("SObjectPropertyEntryBox") <<=
				Arguments.ObjectPath_Lambda([this]() { return Shown; }).OnObjectChanged_Lambda([this](const FAssetData& Asset) { Reported.push_back(Asset); });
			Slate.OpenWindow(FVector2D(400.0, 200.0), Box);
			Slate.RunFrames();
			return Box;
		}

		// The offered paths in this test's folder.
		static TArray<FString> OfferedHere(const TSharedRef<SObjectPropertyEntryBox>& Box)
		{
			TArray<FString> Here;
			for (const FString& Path : SlateTest::OfferedAssets(Box))
			{
				// The registry covers the whole process, so assets from elsewhere are left out of
				// the comparison.
				if (Path.StartsWith(TEXT("/Game/EntryBox/"), ESearchCase::CaseSensitive)) Here.Add(Path);
			}
			// Reading the offers leaves the drop-down open; closing it lets the next box start
			// with no menu showing.
			FSlateApplication::Get().DismissAllMenus();
			return Here;
		}

		SlateTest::FHeadlessSlate Slate;
		UObject* Sequence = nullptr;
		UObject* Other = nullptr;
		UObject* Inner = nullptr;
		FString Shown;
		// One entry per report, in the order the choices were made.
		std::vector<FAssetData> Reported;
	};
}

TEST_F(ObjectEntryBox, TheDropDownOffersAssetsOfTheClassAndItsSubclasses)
{
	// Without a class filter both assets appear, and Inner does not. With UMovieSceneSequence only
	// Take_07 is left, being a level sequence and so of a subclass.
	EXPECT_EQ(OfferedHere(Open(SObjectPropertyEntryBox::FArguments())), TArray<FString>({TEXT("/Game/EntryBox/Other.Other"), TEXT("/Game/EntryBox/Take_07.Take_07")}));
	EXPECT_EQ(OfferedHere(Open(SObjectPropertyEntryBox::FArguments().AllowedClass(UMovieSceneSequence::StaticClass()))),
		TArray<FString>({TEXT("/Game/EntryBox/Take_07.Take_07")}));
}

TEST_F(ObjectEntryBox, EachChoiceIsReportedAsTheRegistrysAssetDataAndTheBoxShowsOnlyItsPath)
{
	const TSharedRef<SObjectPropertyEntryBox> Box = Open(SObjectPropertyEntryBox::FArguments());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("None")));
	ASSERT_TRUE(SlateTest::PickAsset(Box, TEXT("/Game/EntryBox/Take_07.Take_07")));
	ASSERT_TRUE(SlateTest::ClearAsset(Box));
	ASSERT_EQ(Reported.size(), 2u);
	EXPECT_EQ(Reported[0], FAssetData(Sequence));
	EXPECT_EQ(Reported[0].AssetClassPath, ULevelSequence::StaticClass()->GetClassPathName());
	// Clearing is reported as well, as empty asset data rather than as no call.
	EXPECT_EQ(Reported[1], FAssetData());
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("None"))) << "the path did not change";
	Shown = TEXT("/Game/EntryBox/Take_07.Take_07");
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Take_07")));
}

TEST_F(ObjectEntryBox, WithoutClearingThereIsNoClearEntry)
{
	const TSharedRef<SObjectPropertyEntryBox> Box = Open(SObjectPropertyEntryBox::FArguments().AllowClear(false));
	// False here means that the menu had no entry to clear with, and so nothing was reported
	// either.
	EXPECT_FALSE(SlateTest::ClearAsset(Box));
	EXPECT_TRUE(Reported.empty());
}

TEST_F(ObjectEntryBox, ItsThumbnailNamesTheShownAssetsTypeAndIsEmptyForNone)
{
	Open(SObjectPropertyEntryBox::FArguments());
	// Checked before a path is set, so that the text found later must come from the shown asset.
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Sequence")));
	Shown = TEXT("/Game/EntryBox/Take_07.Take_07");
	Slate.RunFrames();
	// Wrapped within the square, a line each.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Level")));
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Sequence")));
}

TEST_F(ObjectEntryBox, ItsThumbnailShowsTheClassThumbnailAStyleSetGivesTheClassOrABaseInsteadOfTheName)
{
	FSlateStyleSet Style(TEXT("EntryBoxThumbnails"));
	const FLinearColor Marked(0.1f, 0.7f, 0.3f, 1.0f);
	// The brush is registered for the base class while the asset is a ULevelSequence, so finding
	// it takes a walk up the class chain.
	Style.Set(TEXT("ClassThumbnail.MovieSceneSequence"), new FSlateColorBrush(Marked));
	FSlateStyleRegistry::RegisterSlateStyle(Style);
	Shown = TEXT("/Game/EntryBox/Take_07.Take_07");
	Open(SObjectPropertyEntryBox::FArguments());
	// The frames are already drawn by now. Style is a local, so it has to leave the registry
	// before it is destroyed.
	FSlateStyleRegistry::UnRegisterSlateStyle(Style);
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Sequence")));
	int32 Thumbnails = 0;
	// Counts drawn elements in the marker colour across the windows' element lists; one match
	// means the brush was painted once, in place of the type name.
	for (const TSharedRef<FSlateWindowElementList>& List : FSlateApplication::Get().GetDrawBuffer().GetWindowElementLists())
	{
		for (const FSlateDrawElement& Element : List->GetDrawElements())
		{
			if (Element.GetBrush().TintColor.GetSpecifiedColor() == Marked) ++Thumbnails;
		}
	}
	EXPECT_EQ(Thumbnails, 1);
}
