// Profiles made in the content browser: the factories under "Vantor" in the new-asset menu, the
// template dialog answered by script, the new asset saved into the core and opened in its editor,
// and the asset actions' names, colours and category.
#include "ProfileAssets/ProfileAssetsSession.h"

#include "AssetTypeCategories.h"
#include "ContentBrowserModule.h"
#include "Framework/Application/SlateApplication.h"
#include "ListInput.h"
#include "Profiles/VantorCameraProfileFactory.h"
#include "Profiles/VantorLensProfileFactory.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "WidgetQueries.h"
#include "Widgets/SQuillDropdownList.h"
#include "Widgets/SWindow.h"

// Runs the content browser's new-asset flow end to end and checks what it leaves in the package,
// the core and the asset editors. A test first queues its answer to the dialog with AnswerDialog
// or its own script, then calls NewAssetFromMenu, which brings the dialog up, and last looks the
// result up with FindAsset, CoreHasLens and HasEditor. The order matters: the script has to be
// waiting before the modal window opens. The script writes into the caller's FDialogAnswer by
// reference, so that object must stay alive until the creation call has returned.
class FProfileFactory : public FProfileAssetsSession
{
protected:
	// Creating an asset opens its editor, so editors are closed here before the base class tears
	// down what they are showing.
	void TearDown() override
	{
		if (GEditor) GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->CloseAllAssetEditors();
		FProfileAssetsSession::TearDown();
	}

	// What the dialog showed and how it was answered.
	struct FDialogAnswer
	{
		FString Title;
		FVector2D ClientSize;
		TArray<FString> Options;
	};

	// The next modal window: its template menu read, the row picked (none when negative), then the
	// button clicked.
	static void AnswerDialog(FDialogAnswer& Seen, int32 PickRow, const TCHAR* Button)
	{
		// Only Seen is held by reference; the row and the button pointer are copied. An ASSERT
		// that fails in here leaves the script alone and not the test, which carries on with
		// whatever Seen holds by then.
		UE::StandIn::ScriptModalWindow([&Seen, PickRow, Button](const TSharedRef<SWindow>& Window) {
			Seen.Title = Window->GetTitle().ToString();
			Seen.ClientSize = Window->GetClientSizeInScreen();
			const TArray<TSharedRef<SWidget>> Lists = SlateTest::FindWidgetsOfType(Window, TEXT("DropdownList"));
			ASSERT_EQ(Lists.Num(), 1);
			const TSharedRef<SComboButton> List = StaticCastSharedRef<SComboButton>(Lists[0]);
			ASSERT_TRUE(SlateTest::OpenCombo(List));
			// The opened menu gets two ticks before its rows are read, and the pick below gets one
			// before the button is pressed.
			FSlateApplication::Get().Tick(0.1f);
			FSlateApplication::Get().Tick(0.1f);
			Seen.Options = SlateTest::ComboRowTexts(*List);
			if (PickRow >= 0)
			{
				ASSERT_TRUE(SlateTest::PickComboRow(List, PickRow, SlateTest::EComboPick::Click));
			}
			FSlateApplication::Get().Tick(0.1f);
			const TSharedPtr<SWidget> Pressed = SlateTest::FindWidgetShowingText(Button);
			ASSERT_TRUE(Pressed.IsValid()) << TCHAR_TO_UTF8(Button);
			ASSERT_TRUE(SlateTest::Click(Pressed.ToSharedRef()));
		});
	}

	// The content browser's "new asset" of the factory's class, in the test folder.
	template <typename FactoryType>
	static void NewAssetFromMenu(const FString& Name)
	{
		// The factory lives in the transient package, so it is never saved along with the asset it
		// makes. It also supplies the class, which keeps the two from disagreeing.
		FactoryType* Factory = NewObject<FactoryType>(GetTransientPackage());
		FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser")).Get().CreateNewAsset(Name, Folder, Factory->GetSupportedClass(), Factory);
	}

	// Null when no such asset was made: FindObject only looks among objects in memory and loads
	// nothing. The path repeats the name, as in "<package>.CopiedLens".
	template <typename AssetType>
	static AssetType* FindAsset(const FString& Name)
	{
		return FindObject<AssetType>(nullptr, *(PackageOf(Name) + TEXT(".") + Name));
	}

	// The rows the lens dialog should offer, in the core's own order. "None" takes row 0, so the
	// lens at core index 0 is row 1. Call it before the new asset is made, because that asset
	// joins the core's lenses too.
	static TArray<FString> CoreLensNames()
	{
		TArray<FString> Names = {TEXT("None")};
		for (int32 Index = 0; Index < UVantorFunctions::GetNumLenses(); ++Index) Names.Add(UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(Index)).Name);
		return Names;
	}

	// The false asks only whether an editor exists, without bringing it to the front.
	static bool HasEditor(UObject* Asset) { return GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->FindEditorForAsset(Asset, false) != nullptr; }
};

TEST_F(FProfileFactory, BothFactoriesAreOfferedUnderTheVantorCategoryOfTheNewAssetMenu)
{
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	// Registering a key that is already taken hands back the bit it has, so this reads the
	// module's category. Misc would come back if no bit were left.
	const uint32 Vantor = AssetTools.RegisterAdvancedAssetCategory(TEXT("Vantor"), FText::FromString(TEXT("Vantor")));
	EXPECT_NE(Vantor, uint32(EAssetTypeCategories::Misc));
	TArray<UClass*> Offered;
	for (const UFactory* Factory : AssetTools.GetNewAssetFactories())
	{
		// Categories are bit flags and a factory may sit under several, hence the mask and not an
		// equality test.
		if (Factory->GetMenuCategories() & Vantor) Offered.Add(Factory->GetSupportedClass());
	}
	EXPECT_TRUE(Offered.Contains(UVantorLensProfile::StaticClass()));
	EXPECT_TRUE(Offered.Contains(UVantorCameraProfile::StaticClass()));
}

TEST_F(FProfileFactory, TheLensDialogOffersNoneAndTheCoresLensesAndItsSecondOptionCopiesTheFirstLens)
{
	// Row 1 exists only if the core has a lens to offer.
	ASSERT_GE(UVantorFunctions::GetNumLenses(), 1);
	const FLensProfileSettings First = UVantorFunctions::GetLens(UVantorFunctions::GetLensIDByIndex(0));
	const TArray<FString> Offered = CoreLensNames();
	FDialogAnswer Seen;
	AnswerDialog(Seen, 1, TEXT("OK"));

	NewAssetFromMenu<UVantorLensProfileFactory>(TEXT("CopiedLens"));

	EXPECT_EQ(Seen.Title, TEXT("Create Vantor Lens Profile"));
	EXPECT_EQ(Seen.ClientSize, FVector2D(350.0, 160.0));
	EXPECT_EQ(Seen.Options, Offered);
	UVantorLensProfile* Lens = FindAsset<UVantorLensProfile>(TEXT("CopiedLens"));
	ASSERT_NE(Lens, nullptr);
	EXPECT_TRUE(FPackageName::DoesPackageExist(PackageOf(TEXT("CopiedLens"))));
	// The name is the one value here not taken from the template: it follows the new asset, while
	// manufacturer, focal length and squeeze come from the first lens.
	EXPECT_EQ(Lens->LensProfile.Name, TEXT("CopiedLens"));
	EXPECT_EQ(Lens->LensProfile.Manufacturer, First.Manufacturer);
	EXPECT_EQ(Lens->LensProfile.MinFocalLength, First.MinFocalLength);
	EXPECT_EQ(Lens->LensProfile.SqueezeRatio, First.SqueezeRatio);
	// The ID holds the package path alone, without the ".CopiedLens" of the full object path.
	EXPECT_EQ(Lens->LensProfile.ID.AssetPath.ToString(), PackageOf(TEXT("CopiedLens")));
	EXPECT_TRUE(CoreHasLens(TEXT("CopiedLens")));
	EXPECT_TRUE(HasEditor(Lens));
}

TEST_F(FProfileFactory, NoneMakesTheInitialSettingsAndCancelMakesNothing)
{
	FDialogAnswer Cancelled;
	// A template is picked before Cancel, so the test also shows that a pick alone creates
	// nothing.
	AnswerDialog(Cancelled, 1, TEXT("Cancel"));
	NewAssetFromMenu<UVantorLensProfileFactory>(TEXT("CancelledLens"));
	EXPECT_EQ(FindAsset<UVantorLensProfile>(TEXT("CancelledLens")), nullptr);
	EXPECT_FALSE(FPackageName::DoesPackageExist(PackageOf(TEXT("CancelledLens"))));
	EXPECT_FALSE(CoreHasLens(TEXT("CancelledLens")));

	// A template picked, then "None" again: from scratch.
	FDialogAnswer Seen;
	// AnswerDialog picks one row at most, so this case scripts the window itself and opens the
	// menu afresh for each of its two picks.
	UE::StandIn::ScriptModalWindow([](const TSharedRef<SWindow>& Window) {
		const TSharedRef<SComboButton> List = StaticCastSharedRef<SComboButton>(SlateTest::FindWidgetsOfType(Window, TEXT("DropdownList"))[0]);
		for (const int32 Row : {1, 0})
		{
			ASSERT_TRUE(SlateTest::OpenCombo(List));
			FSlateApplication::Get().Tick(0.1f);
			FSlateApplication::Get().Tick(0.1f);
			ASSERT_TRUE(SlateTest::PickComboRow(List, Row, SlateTest::EComboPick::Click));
			FSlateApplication::Get().Tick(0.1f);
		}
		ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("OK")).ToSharedRef()));
	});
	NewAssetFromMenu<UVantorLensProfileFactory>(TEXT("ScratchLens"));
	const UVantorLensProfile* Lens = FindAsset<UVantorLensProfile>(TEXT("ScratchLens"));
	ASSERT_NE(Lens, nullptr);
	// Default-constructed settings are the yardstick: anything left over from the template of row
	// 1 would differ from them.
	const FLensProfileSettings Default;
	EXPECT_EQ(Lens->LensProfile.Name, TEXT("ScratchLens"));
	EXPECT_EQ(Lens->LensProfile.Manufacturer, Default.Manufacturer);
	EXPECT_EQ(Lens->LensProfile.SerialNumber, Default.SerialNumber);
	EXPECT_TRUE(CoreHasLens(TEXT("ScratchLens")));
}

TEST_F(FProfileFactory, ACameraFromATemplateWithThreeFormatsSavesThreeNewFormatsAndTheTemplatesKeepTheirs)
{
	FCameraProfileSettings Template;
	Template.Name = TEXT("ThreeFormatCamera");
	Template.Manufacturer = TEXT("Maker");
	for (const TCHAR* Name : {TEXT("FormatA"), TEXT("FormatB"), TEXT("FormatC")})
	{
		FOutputFormat Format;
		Format.Name = Name;
		Template.Formats.Add(Format);
	}
	const UVantorCameraProfile* Source = CreateCameraProfileAsset(Template, TEXT("ThreeFormatCamera"), Folder, true, false);
	ASSERT_NE(Source, nullptr);
	// The formats above were given names only; their identifiers are read from the created asset.
	TArray<uint32> TemplateIds;
	for (const FOutputFormat& Format : Source->CameraProfile.Formats) TemplateIds.Add(Format.Identifier.Identifier);
	ASSERT_EQ(TemplateIds.Num(), 3);
	// The dialog lists cameras in core order behind "None", so a camera at index 2 is row 3. That
	// is why Position + 1 is used below.
	int32 Position = INDEX_NONE;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumCameras(); ++Index)
	{
		if (UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(Index)).Name == TEXT("ThreeFormatCamera")) Position = Index;
	}
	ASSERT_NE(Position, INDEX_NONE);
	FDialogAnswer Seen;
	AnswerDialog(Seen, Position + 1, TEXT("OK"));

	NewAssetFromMenu<UVantorCameraProfileFactory>(TEXT("CopiedCamera"));

	EXPECT_EQ(Seen.Title, TEXT("Create Vantor Camera Profile"));
	ASSERT_GT(Seen.Options.Num(), Position + 1);
	EXPECT_EQ(Seen.Options[0], TEXT("None"));
	EXPECT_EQ(Seen.Options[Position + 1], TEXT("ThreeFormatCamera"));
	const UVantorCameraProfile* Copy = FindAsset<UVantorCameraProfile>(TEXT("CopiedCamera"));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->CameraProfile.Name, TEXT("CopiedCamera"));
	EXPECT_EQ(Copy->CameraProfile.Manufacturer, TEXT("Maker"));
	ASSERT_EQ(Copy->CameraProfile.Formats.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Each copied format needs an identifier of its own. Sharing one with the template would
		// make both cameras point at the same format in the core.
		const uint32 Fresh = Copy->CameraProfile.Formats[Index].Identifier.Identifier;
		EXPECT_NE(Fresh, 0u);
		EXPECT_FALSE(TemplateIds.Contains(Fresh));
		Tessaly::OutputFormat Core;
		ASSERT_TRUE(Tessaly::API::PKG_GetOutputFormat(Fresh, &Core));
		Tessaly::OutputFormat Kept;
		ASSERT_TRUE(Tessaly::API::PKG_GetOutputFormat(TemplateIds[Index], &Kept));
		// Both identifiers resolve in the core, and the same index gives the same name, FormatB
		// for index 1 on both sides, so the copy keeps the order as well.
		EXPECT_STREQ(Kept.Name.c_str(), Core.Name.c_str());
	}
	// The template is read from the core again after the copy, since the settings held from before
	// could not show a changed identifier.
	FCameraProfileSettings TemplateNow;
	for (int32 Index = 0; Index < UVantorFunctions::GetNumCameras(); ++Index)
	{
		const FCameraProfileSettings Camera = UVantorFunctions::GetCamera(UVantorFunctions::GetCameraIDByIndex(Index));
		if (Camera.Name == TEXT("ThreeFormatCamera")) TemplateNow = Camera;
	}
	ASSERT_EQ(TemplateNow.Formats.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index) EXPECT_EQ(TemplateNow.Formats[Index].Identifier.Identifier, TemplateIds[Index]);
	// The cast only satisfies HasEditor's parameter; the asset is not changed.
	EXPECT_TRUE(HasEditor(const_cast<UVantorCameraProfile*>(Copy)));
}

TEST_F(FProfileFactory, TheActionsNameColourAndFileTheAssetsAndOpenTheirEditor)
{
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	struct FCase
	{
		UClass* Class;
		const TCHAR* Name;
		FColor Colour;
	};
	// One row per asset class, so a new profile type is covered by adding its class, name and
	// colour here.
	for (const FCase& Case : {FCase{UVantorLensProfile::StaticClass(), TEXT("Vantor Lens Profile Asset"), FColor(100, 255, 100)},
			 FCase{UVantorCameraProfile::StaticClass(), TEXT("Vantor Camera Profile Asset"), FColor(255, 100, 100)}})
	{
		const TSharedPtr<IAssetTypeActions> Actions = AssetTools.GetAssetTypeActionsForClass(Case.Class).Pin();
		ASSERT_TRUE(Actions.IsValid()) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Actions->GetName().ToString(), Case.Name);
		EXPECT_EQ(Actions->GetSupportedClass(), Case.Class);
		EXPECT_EQ(Actions->GetTypeColor(), Case.Colour);
		EXPECT_EQ(Actions->GetCategories(), 64u);
		EXPECT_FALSE(Actions->IsImportedAsset());
		EXPECT_FALSE(Actions->HasActions({}));
	}
	UVantorLensProfile* Lens = NewAsset<UVantorLensProfile>(TEXT("OpenedLens"));
	UVantorCameraProfile* Camera = NewAsset<UVantorCameraProfile>(TEXT("OpenedCamera"));
	ASSERT_TRUE(Lens && Camera);
	// An object of another class among the lenses is passed over.
	AssetTools.GetAssetTypeActionsForClass(UVantorLensProfile::StaticClass()).Pin()->OpenAssetEditor({Camera, Lens});
	EXPECT_TRUE(HasEditor(Lens));
	// The camera was handed to the lens actions and has to stay closed. It opens only with the
	// next call, which goes through the subsystem.
	EXPECT_FALSE(HasEditor(Camera));
	EXPECT_TRUE(GEditor->GetEditorSubsystem<UAssetEditorSubsystem>()->OpenEditorForAsset(Camera));
	EXPECT_TRUE(HasEditor(Camera));
}
