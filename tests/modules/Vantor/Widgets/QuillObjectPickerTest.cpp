// Quill::ObjectPicker over the editor's asset entry box, with assets in the asset registry: what
// its drop-down offers, and every choice reaching the window unchanged.
#include "QuillWidgetTest.h"

#include "AssetPickerInput.h"
#include "EnginePrinters.h"
#include "LevelSequence.h"
#include "UObject/Package.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SQuillObjectPicker.h"

#include <vector>

namespace
{
	// Creates three in-memory assets under one folder, opens a picker over them, and checks the
	// offered list and the chosen assets. MakeStored plays the part of a window: a choice is
	// recorded in Chosen and its path stored in WindowPath, which the picker reads back through
	// its path getter. Whatever a test picks or clears therefore shows in the box a frame later.
	// The assets must exist before a picker opens and are destroyed after each test, so that the
	// same names can be created again.
	const FString PickerAssetFolder = TEXT("/Game/QuillObjectPicker/");

	class QuillObjectPicker : public QuillTest::QuillWidgetTest
	{
	protected:
		// The order matters to the tests: Assets[0] is Shot_01, Assets[1] is Shot_02 and Assets[2]
		// is Notes.
		void SetUp() override
		{
			for (const TCHAR* Name : {TEXT("Shot_01"), TEXT("Shot_02")})
			{
				// RF_Public lets the object count as an asset, and RF_Standalone keeps it alive in
				// the editor while nothing refers to it.
				Assets.Add(NewObject<ULevelSequence>(CreatePackage(*(PickerAssetFolder + Name)), Name, RF_Public | RF_Standalone));
			}
			// A plain UObject is no level sequence, so this one must drop out when the allowed
			// class is narrower.
			Assets.Add(NewObject<UObject>(CreatePackage(*(PickerAssetFolder + TEXT("Notes"))), TEXT("Notes"), RF_Public | RF_Standalone));
		}
		void TearDown() override
		{
			for (UObject* Asset : Assets)
			{
				// RF_Standalone would keep the object through a collection, so the flags go first.
				// The package is marked as well, because it holds the name that SetUp creates
				// again.
				Asset->ClearFlags(RF_Public | RF_Standalone);
				Asset->GetOutermost()->MarkAsGarbage();
				Asset->MarkAsGarbage();
			}
			// The names are free again for the next test.
			CollectGarbage();
		}

		// An object path is the package path, a dot and the object's name: Shot_01 gives
		// /Game/QuillObjectPicker/Shot_01.Shot_01.
		static FString PathOf(const TCHAR* Name) { return PickerAssetFolder + Name + TEXT(".") + Name; }

		// Closes the loop between picker and window: the handler writes WindowPath and the getter
		// returns it. A cleared choice has an empty object path, so it empties WindowPath too.
		TSharedRef<Quill::ObjectPicker> MakeStored(Quill::ObjectPicker::FArguments Arguments)
		{
			return MakeTDecl<Quill::ObjectPicker>("Quill::ObjectPicker") <<= Arguments.ObjectPath_Lambda([this]() { return WindowPath; })
				.OnObjectChanged_Lambda([this](const FAssetData& Asset) {
					Chosen.push_back(Asset);
					WindowPath = Asset.GetObjectPathString();
				});
		}

		TSharedRef<SObjectPropertyEntryBox> EntryBox(const TSharedRef<SWidget>& Picker) { return Find<SObjectPropertyEntryBox>(Picker, TEXT("SObjectPropertyEntryBox")); }

		// What the drop-down offers of this test's assets.
		TArray<FString> OfferedHere(const TSharedRef<SWidget>& Picker)
		{
			TArray<FString> Here;
			for (const FString& Path : SlateTest::OfferedAssets(EntryBox(Picker)))
			{
				// The project may hold other assets that the drop-down also lists; they are
				// dropped so that the expected lists stay exact.
				if (Path.StartsWith(PickerAssetFolder, ESearchCase::CaseSensitive)) Here.Add(Path);
			}
			return Here;
		}

		TArray<UObject*> Assets;
		FString WindowPath;
		std::vector<FAssetData> Chosen;
	};
}

TEST_F(QuillObjectPicker, TheAllowedClassDecidesWhatIsOffered)
{
	struct FCase
	{
		UClass* AllowedClass;
		TArray<FString> Offered;
	};
	// Array equality compares order too, so Notes must come before the shots. UMovieSceneSequence
	// is a base class of ULevelSequence, and its case shows that assets of derived classes are
	// offered.
	const FCase Cases[] = {
		{UObject::StaticClass(), {PathOf(TEXT("Notes")), PathOf(TEXT("Shot_01")), PathOf(TEXT("Shot_02"))}},
		{ULevelSequence::StaticClass(), {PathOf(TEXT("Shot_01")), PathOf(TEXT("Shot_02"))}},
		{UMovieSceneSequence::StaticClass(), {PathOf(TEXT("Shot_01")), PathOf(TEXT("Shot_02"))}},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedRef<Quill::ObjectPicker> Picker = MakeStored(Quill::ObjectPicker::FArguments().AllowedClass(Case.AllowedClass));
		Open(Picker);
		EXPECT_EQ(OfferedHere(Picker), Case.Offered) << TCHAR_TO_UTF8(*Case.AllowedClass->GetName());
		// Leaves no menu open when the next case mounts its picker.
		FSlateApplication::Get().DismissAllMenus();
	}
}

TEST_F(QuillObjectPicker, EveryChoiceAClearedOneIncludedReachesTheWindowUnchanged)
{
	const TSharedRef<Quill::ObjectPicker> Picker = MakeStored(Quill::ObjectPicker::FArguments().Label(TEXT("Sequence")).AllowedClass(ULevelSequence::StaticClass()));
	Open(Picker);
	// WindowPath is still empty here, which the box shows as None.
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("None")));

	ASSERT_TRUE(SlateTest::PickAsset(EntryBox(Picker), PathOf(TEXT("Shot_02"))));
	ASSERT_EQ(Chosen.size(), 1u);
	// Index 1 is Shot_02, the second asset made in SetUp.
	EXPECT_EQ(Chosen[0], FAssetData(Assets[1]));
	EXPECT_EQ(Chosen[0].AssetClassPath, ULevelSequence::StaticClass()->GetClassPathName());
	// The box reads the new path from the getter while a frame runs.
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Shot_02"))) << "the box shows the path the window now returns";
	EXPECT_FALSE(EntryBox(Picker)->GetAssetComboButton()->IsOpen());

	ASSERT_TRUE(SlateTest::ClearAsset(EntryBox(Picker)));
	ASSERT_EQ(Chosen.size(), 2u);
	// Clearing is a second call of the same handler, carrying asset data that is not valid and has
	// an empty path.
	EXPECT_FALSE(Chosen[1].IsValid());
	EXPECT_TRUE(Chosen[1].GetObjectPathString().IsEmpty());
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("None")));
}

TEST_F(QuillObjectPicker, AChoiceTheWindowDoesNotStoreLeavesTheShownPath)
{
	// The path is a fixed value and no change handler is set, so the pick has nowhere to be stored
	// and the box must go on showing Shot_01.
	const TSharedRef<Quill::ObjectPicker> Picker = SNew(Quill::ObjectPicker).ObjectPath(PathOf(TEXT("Shot_01")));
	Open(Picker);
	ASSERT_TRUE(SlateTest::PickAsset(EntryBox(Picker), PathOf(TEXT("Shot_02"))));
	Slate.RunFrames();
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Shot_01")));
	EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Shot_02")));
}

TEST_F(QuillObjectPicker, NeitherAUseSelectedNorABrowseButtonShows)
{
	const TSharedRef<Quill::ObjectPicker> Picker = MakeStored(Quill::ObjectPicker::FArguments());
	Open(Picker);
	EXPECT_EQ(Count(Picker, TEXT("SButton")), 1) << "the drop-down's own button only";
	EXPECT_EQ(Count(Picker, TEXT("SBox")), 0) << "compact: no thumbnail";

	// A default engine box serves as the yardstick: its 3 buttons against the picker's 1 prove
	// that the count would notice the two extra buttons if they were there.
	const TSharedRef<SObjectPropertyEntryBox> Full = SNew(SObjectPropertyEntryBox);
	Open(Full);
	EXPECT_EQ(Count(Full, TEXT("SButton")), 3) << "the engine box shows both by default";
	EXPECT_EQ(Count(Full, TEXT("SBox")), 1);
}

TEST_F(QuillObjectPicker, IsEnabledReachesOnlyTheEntryBoxOnTheNextFrame)
{
	bool bEnabled = true;
	const TSharedRef<Quill::ObjectPicker> Picker = MakeStored(Quill::ObjectPicker::FArguments().Label(TEXT("Sequence")).IsEnabled_Lambda([&bEnabled]() { return bEnabled; }));
	Open(Picker);
	EXPECT_TRUE(EntryBox(Picker)->IsFrameEnabled());
	bEnabled = false;
	Slate.RunFrames();
	EXPECT_FALSE(EntryBox(Picker)->IsFrameEnabled());
	// The picker stays enabled around the disabled entry box, so the label keeps its white tint.
	EXPECT_TRUE(Picker->IsFrameEnabled());
	EXPECT_EQ(LastTextTint(*SlateTest::FindWidgetShowingText(TEXT("Sequence"))), FLinearColor::White);
	// A disabled entry box must refuse the pick, and the handler must stay silent.
	EXPECT_FALSE(SlateTest::PickAsset(EntryBox(Picker), PathOf(TEXT("Shot_01"))));
	EXPECT_TRUE(Chosen.empty());
}
