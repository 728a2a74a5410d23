// Profile assets made for the runtime and the operator window, and the colour conversion that
// follows a saved camera in Simulcam.
#include "ProfileAssets/ProfileAssetsSession.h"

#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "Color/VantorOCIOConfig.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "UserInput.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "WidgetQueries.h"
#include "EditorFrame.h"
#include "Misc/MessageDialog.h"
#include "Misc/PackageName.h"
#include "ObjectTools.h"
#include "Subsystems/AssetEditorSubsystem.h"

#include "Tessaly/API/SnapApi.h"

#include <filesystem>
#include <fstream>

namespace
{
	// The Simulcam set-up built in the open level; the media plate's "OCIO_OutputTransform" pass,
	// null when there is none.
	UCompositingOpenColorIOPass* SetUpSimulcamAndFindThePlatesOutputTransform()
	{
		// The class default object is shared by the whole process, so this alpha mode is not local
		// to the set-up. It is in place before Setup() runs.
		GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
		FSimulcamSetup::Get().Setup();
		// Fatal assertions need a function that returns void, so a failed set-up is reported as
		// null. Each caller asserts on the result before it touches the pass.
		if (!FSimulcamSetup::Get().IsSimulcamSetUp()) return nullptr;
		for (AActor* Actor : GEditor->GetEditorWorldContext().World()->GetCurrentLevel()->Actors)
		{
			// Cast gives null for an actor of another class and for an empty slot in the level's
			// actor array, so both are passed over.
			ACompositingElement* Element = Cast<ACompositingElement>(Actor);
			// The first element with this label ends the search, whatever it holds: if its pass is
			// absent or of another class, the result is null and no later actor is tried.
			if (Element && Element->GetActorLabel() == TEXT("VN_Composure_MediaPlate")) return Cast<UCompositingOpenColorIOPass>(Element->FindTransformPass(TEXT("OCIO_OutputTransform")));
		}
		return nullptr;
	}
}

TEST_F(FProfileAssetsSession, CreatingWithAnEmptyPackagePathLogsTheBareNameAndMakesNothing)
{
	// Execute() needs a bound delegate, so this relies on the session's behaviour having
	// registered its handlers. The empty last argument is the package path.
	EXPECT_EQ(FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(FLensProfileSettings(), TEXT("NewVantorLensProfile"), FString()), nullptr);
	EXPECT_EQ(FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(FCameraProfileSettings(), true, TEXT("NewVantorCameraProfile"), FString()), nullptr);

	// With no path to put in front, the name follows "at " directly: the message has no leading
	// slash.
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Error while creating lens profile at NewVantorLensProfile")));
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("Error while creating camera profile at NewVantorCameraProfile")));
}

TEST_F(FProfileAssetsSession, TwoCreationsOfOneNameGiveTwoAssetsBothInTheCore)
{
	FLensProfileSettings Settings;
	Settings.Name = TEXT("Twin");
	UVantorLensProfile* First = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, TEXT("TwinLens"), Folder);
	// The trailing slash names the same folder as the first call, so the two requests collide. The
	// second must come out as TwinLens1 in that folder, neither overwriting the first nor landing
	// under a path with a double slash.
	UVantorLensProfile* Second = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, TEXT("TwinLens"), FString(Folder) + TEXT("/"));

	ASSERT_TRUE(First && Second);
	EXPECT_NE(First, Second);
	EXPECT_EQ(First->GetOutermost()->GetName(), PackageOf(TEXT("TwinLens")));
	EXPECT_EQ(Second->GetOutermost()->GetName(), PackageOf(TEXT("TwinLens1")));
	for (const UVantorLensProfile* Lens : {First, Second})
	{
		// Only the asset name gets the suffix; the profile's own name stays "Twin" in both.
		EXPECT_EQ(Lens->LensProfile.Name, TEXT("Twin"));
		// A clean package that also exists on disk shows that creation itself saved the asset,
		// since the test never calls Save().
		EXPECT_FALSE(Lens->GetOutermost()->IsDirty());
		EXPECT_TRUE(FPackageName::DoesPackageExist(Lens->GetOutermost()->GetName()));
		// CoreHasLens() takes the name relative to the test folder, so the package path is cut to
		// its last part, such as TwinLens1.
		EXPECT_TRUE(CoreHasLens(FPackageName::GetShortName(Lens->GetOutermost()->GetName())));
	}
}

TEST_F(FProfileAssetsSession, TheOperatorsCreationAsksInTheFactorysWindowAndCancelMakesNothing)
{
	struct FCase
	{
		const TCHAR* Button;
		bool bCreates;
	};
	// Cancel has to come first. Both cases use the same asset name, so a package left by OK would
	// make the check that Cancel writes nothing fail.
	for (const FCase& Case : {FCase{TEXT("Cancel"), false}, FCase{TEXT("OK"), true}})
	{
		FString Title;
		// The handler is registered before the creation because that call does not return until
		// its window is answered. Capturing locals by reference works for the same reason: they
		// are still in scope when the handler runs.
		UE::StandIn::ScriptModalWindow([&Title, &Case](const TSharedRef<SWindow>& Window) {
			Title = Window->GetTitle().ToString();
			const TSharedPtr<SWidget> Button = SlateTest::FindWidgetShowingText(Case.Button);
			// A fatal assertion inside the lambda leaves only the lambda; the test body goes on
			// after it.
			ASSERT_TRUE(Button.IsValid());
			SlateTest::Click(Button.ToSharedRef());
		});
		// The last argument asks for the window; the creations elsewhere that pass false here show
		// none.
		const UVantorLensProfile* Lens = CreateLensProfileAsset(FLensProfileSettings(), TEXT("NewVantorLensProfile"), Folder, true);

		// Title starts empty in each round, so this also proves that the window was shown at all.
		EXPECT_EQ(Title, TEXT("Create Vantor Lens Profile"));
		EXPECT_EQ(Lens != nullptr, Case.bCreates) << TCHAR_TO_UTF8(Case.Button);
		EXPECT_EQ(FPackageName::DoesPackageExist(PackageOf(TEXT("NewVantorLensProfile"))), Case.bCreates) << TCHAR_TO_UTF8(Case.Button);
	}
	// Neither answer may leave the window behind among the top-level ones.
	EXPECT_FALSE(FSlateApplication::Get().GetTopLevelWindows().ContainsByPredicate([](const TSharedRef<SWindow>& Window) {
		return Window->GetTitle().ToString() == TEXT("Create Vantor Lens Profile");
	}));
}

TEST_F(FProfileAssetsSession, ACameraCreatedWithResetFormatIdsGivesItsFormatsFreshIds)
{
	FCameraProfileSettings Settings;
	FOutputFormat Format;
	Format.Name = TEXT("ResetFormat");
	// This is a stale identifier that the creation has to replace. Any value other than 0 would
	// do, as long as the check below excludes the same one.
	Format.Identifier.Identifier = 3;
	Settings.Formats.Add(Format);
	FString Title;
	UE::StandIn::ScriptModalWindow([&Title](const TSharedRef<SWindow>& Window) {
		Title = Window->GetTitle().ToString();
		SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("OK")).ToSharedRef());
	});

	// The first flag asks for new format identifiers, the second for the window.
	const UVantorCameraProfile* Camera = CreateCameraProfileAsset(Settings, TEXT("NewVantorCameraProfile"), Folder, true, true);

	EXPECT_EQ(Title, TEXT("Create Vantor Camera Profile"));
	ASSERT_NE(Camera, nullptr);
	ASSERT_EQ(Camera->CameraProfile.Formats.Num(), 1);
	const uint32 Fresh = Camera->CameraProfile.Formats[0].Identifier.Identifier;
	// 0 would mean that the format was given no identifier, and 3 that the old one was carried
	// over.
	EXPECT_NE(Fresh, 0u);
	EXPECT_NE(Fresh, 3u);
	Tessaly::OutputFormat Core;
	// The core is asked with the identifier read from the asset, so this fails if the asset and
	// the core were given different ones.
	ASSERT_TRUE(Tessaly::API::PKG_GetOutputFormat(Fresh, &Core));
	EXPECT_STREQ(Core.Name.c_str(), "ResetFormat");
	EXPECT_TRUE(CoreHasCamera(TEXT("NewVantorCameraProfile")));
}

TEST_F(FProfileAssetsSession, SavingTheEquippedCameraInSimulcamUpdatesTheColourConversion)
{
	UCompositingOpenColorIOPass* Pass = SetUpSimulcamAndFindThePlatesOutputTransform();
	ASSERT_NE(Pass, nullptr);
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	UVantorCameraProfile* Saved = NewAsset<UVantorCameraProfile>(TEXT("SimulcamCamera"));
	UVantorCameraProfile* Other = NewAsset<UVantorCameraProfile>(TEXT("OtherCamera"));
	ASSERT_TRUE(Saved && Other);
	Saved->CameraProfile.ColorSpace.ColorSpaceName = Config.GetInputColorSpaceDisplayNames().Last();
	// The profile stores the display name while the pass stores the full name, so the expected
	// value has to be converted before the two can be compared.
	const FString Input = Config.SafeGetInputColorSpaceFullName(Saved->CameraProfile.ColorSpace.ColorSpaceName);

	struct FCase
	{
		bool bSavedIsEquipped;
		EUApplicationMode Mode;
		bool bUpdates;
	};
	// Each of the first two cases lacks one condition: the saved camera is not equipped, or the
	// mode is not Simulcam. Only the third meets both.
	const FCase Cases[] = {{false, EUApplicationMode::Simulcam, false}, {true, EUApplicationMode::VirtualCamera, false}, {true, EUApplicationMode::Simulcam, true}};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Case.bSavedIsEquipped ? Saved->ID : Other->ID));
		Behaviour->ApplicationMode = Case.Mode;
		// The pass is reset after the camera and the mode are set and right before the save.
		// Whatever those steps or the previous round did to it is wiped, so a change seen below
		// comes from the save.
		Pass->bEnabled = false;
		Pass->ColorConversionSettings = FOpenColorIOColorConversionSettings();

		ASSERT_TRUE(Saved->Save(false, true));

		EXPECT_EQ(Pass->bEnabled, Case.bUpdates) << Case.bSavedIsEquipped << int(Case.Mode);
		// The comparison is itself compared with bUpdates, so one line covers both outcomes: the
		// destination must be the saved colour space in the third case and must not be in the
		// first two.
		EXPECT_EQ(Pass->ColorConversionSettings.DestinationColorSpace.ColorSpaceName == Input, Case.bUpdates) << Case.bSavedIsEquipped << int(Case.Mode);
	}
}

// The editor collects garbage every minute, also while a modal window is open: the factory of an
// interactive creation must outlive its dialog.
TEST_F(FProfileAssetsSession, ACreationConfirmedAfterAGarbageCollectionInTheDialogSavesAndOpensTheAsset)
{
	struct FCase
	{
		const TCHAR* Title;
		TFunction<UObject*()> Create;
	};
	const FCase Cases[] = {
		{TEXT("Create Vantor Lens Profile"), [] { return CreateLensProfileAsset(FLensProfileSettings(), TEXT("CollectedLens"), Folder, true); }},
		{TEXT("Create Vantor Camera Profile"), [] { return CreateCameraProfileAsset(FCameraProfileSettings(), TEXT("CollectedCamera"), Folder, true, true); }},
	};
	UAssetEditorSubsystem* Editors = GEditor->GetEditorSubsystem<UAssetEditorSubsystem>();
	for (const FCase& Case : Cases)
	{
		FString Title;
		UE::StandIn::ScriptModalWindow([this, &Title](const TSharedRef<SWindow>& Window) {
			Title = Window->GetTitle().ToString();
			// The collection runs while the creation is still waiting in its window and before OK
			// is clicked. An object that the creation needs afterwards but keeps only by a raw
			// pointer would be gone by then.
			Frame->CollectGarbage();
			ASSERT_TRUE(SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("OK")).ToSharedRef()));
		});
		UObject* Asset = Case.Create();

		EXPECT_EQ(Title, Case.Title);
		ASSERT_NE(Asset, nullptr) << TCHAR_TO_UTF8(Case.Title);
		EXPECT_TRUE(FPackageName::DoesPackageExist(Asset->GetOutermost()->GetName())) << TCHAR_TO_UTF8(Case.Title);
		EXPECT_FALSE(Asset->GetOutermost()->IsDirty()) << TCHAR_TO_UTF8(Case.Title);
		// The false asks only whether an editor is open and does not bring it to the front. Null
		// means that the asset was saved but not opened.
		EXPECT_NE(Editors->FindEditorForAsset(Asset, false), nullptr) << TCHAR_TO_UTF8(Case.Title);
		// The editor is closed so that it does not stay open into the next case or the next test.
		Editors->CloseAllEditorsForAsset(Asset);
	}
}

// The media plate's output transform follows each save of the equipped camera with a new colour
// space in Simulcam, and stays as it was in virtual-camera mode.
TEST_F(FProfileAssetsSession, TheMediaPlatesOutputTransformFollowsTheSavedColourSpaceOnlyInSimulcam)
{
	UCompositingOpenColorIOPass* Pass = SetUpSimulcamAndFindThePlatesOutputTransform();
	ASSERT_NE(Pass, nullptr);
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	const TArray<FString> Names = Config.GetInputColorSpaceDisplayNames();
	// With the minimum of three names, Last is 2 and Last - 1 is 1, so the cases use two different
	// colour spaces and neither is the first in the list.
	ASSERT_GE(Names.Num(), 3);
	UVantorCameraProfile* Camera = NewAsset<UVantorCameraProfile>(TEXT("PlateCamera"));
	ASSERT_NE(Camera, nullptr);
	ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(Camera->ID));

	struct FCase
	{
		EUApplicationMode Mode;
		int32 ColourSpace;
		// The colour space whose conversion the pass holds after the save.
		int32 Expected;
	};
	const int32 Last = Names.Num() - 1;
	// The order matters, as the pass is not reset between rounds. The third case saves Last in
	// virtual-camera mode and expects the pass to hold Last - 1 still, left there by the second.
	const FCase Cases[] = {{EUApplicationMode::Simulcam, Last, Last}, {EUApplicationMode::Simulcam, Last - 1, Last - 1}, {EUApplicationMode::VirtualCamera, Last, Last - 1}};
	for (const FCase& Case : Cases)
	{
		// The mode has to be set before the save, because the save is what updates the pass.
		Behaviour->ApplicationMode = Case.Mode;
		Camera->CameraProfile.ColorSpace.ColorSpaceName = Names[Case.ColourSpace];
		ASSERT_TRUE(Camera->Save(false, true));
		EXPECT_EQ(Pass->ColorConversionSettings.DestinationColorSpace.ColorSpaceName, Config.SafeGetInputColorSpaceFullName(Names[Case.Expected]))
			<< int(Case.Mode) << " " << TCHAR_TO_UTF8(*Names[Case.ColourSpace]);
	}
}

// A new profile whose folder is a plain file cannot be written: nothing is made, in memory, on disk
// or in the core, and the snapshot restore that asked for it keeps the snapshot's lens.
TEST_F(FProfileAssetsSession, AProfileThatCannotBeWrittenIsNotMadeAndTheSnapshotKeepsItsLens)
{
	const std::filesystem::path Content(TCHAR_TO_UTF8(*FPaths::ProjectContentDir()));
	const FString Blocked = FString(Folder) + TEXT("/Blocked");
	std::filesystem::create_directories(Content / "ProfileSync");
	// The plain file takes the place where the package's directory would have to be. The temporary
	// stream closes at the end of the statement, so the file is on disk before the first creation.
	std::ofstream(Content / "ProfileSync" / "Blocked") << "not a folder";
	struct FCase
	{
		const TCHAR* Kind;
		const TCHAR* Name;
		TFunction<UObject*()> Create;
	};
	const FCase Cases[] = {
		{TEXT("lens"), TEXT("BlockedLens"), [&] { return CreateLensProfileAsset(FLensProfileSettings(), TEXT("BlockedLens"), Blocked, false); }},
		{TEXT("camera"), TEXT("BlockedCamera"), [&] { return CreateCameraProfileAsset(FCameraProfileSettings(), TEXT("BlockedCamera"), Blocked, true, false); }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		const FString Package = Blocked + TEXT("/") + Case.Name;
		EXPECT_EQ(Case.Create(), nullptr);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error,
			FString::Printf(TEXT("Could not create %s profile %s: %s cannot be written."), Case.Kind, *Package,
				*FPackageName::LongPackageNameToFilename(Package, FPackageName::GetAssetPackageExtension()))));
		// IsValid() is used instead of a null check because a discarded object can still be found
		// in memory until it is collected; one marked as garbage counts as gone.
		EXPECT_FALSE(IsValid(StaticFindObject(UObject::StaticClass(), nullptr, *(Package + TEXT(".") + Case.Name))));
		TArray<FAssetData> Listed;
		Registry().GetAssetsByPath(FName(*Blocked), Listed);
		EXPECT_TRUE(Listed.IsEmpty());
		EXPECT_FALSE(CoreHasLens(FString(TEXT("Blocked/")) + Case.Name));
		EXPECT_FALSE(CoreHasCamera(FString(TEXT("Blocked/")) + Case.Name));
	}

	// A snapshot of a lens whose asset went since, and whose folder is now a plain file.
	std::filesystem::remove(Content / "ProfileSync" / "Blocked");
	FLensProfileSettings Settings;
	Settings.Name = TEXT("SnapLens");
	// With the plain file removed, the same path can be a real folder, so this creation succeeds
	// where the earlier ones failed.
	UVantorLensProfile* Lens = CreateLensProfileAsset(Settings, TEXT("SnapLens"), Blocked, false);
	ASSERT_NE(Lens, nullptr);
	const FVantorAssetIdentifier Before = UVantorFunctions::GetEquippedLens();
	// The lens has to be equipped when the snapshot is taken, so that the snapshot records it.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Lens->ID));
	Tessaly::SceneObject Scene;
	const uint32 Snapshot = Tessaly::API::SNAP_TakeSnapshot(&Scene);
	ASSERT_NE(Snapshot, 0u);
	// The earlier lens is equipped again before the deletion. The last check can then tell that
	// the failed restore left the equipment alone.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Before));
	ASSERT_EQ(ObjectTools::ForceDeleteObjects({Lens}, false), 1);
	// Lens must not be used after this point. The collection clears the deleted object from
	// memory, so the restore cannot find it there.
	Frame->CollectGarbage();
	std::filesystem::remove_all(Content / "ProfileSync" / "Blocked");
	std::ofstream(Content / "ProfileSync" / "Blocked") << "not a folder";
	Tessaly::SnapshotData Data;
	ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Snapshot, &Data));
	// The identifier is copied because Data is filled again after the restore.
	const Tessaly::AssetIdentifier Stored = Data.Camera.LensProfile;
	// The answer is queued before the restore, which asks its question while it runs.
	UE::StandIn::ScriptDialogAnswer(EAppReturnType::Yes);

	UVantorFunctions::RestoreSnapshot(FVantorIdentifier{Snapshot});

	// Only the question is shown; the failure goes to the log and opens no second dialog.
	EXPECT_EQ(UE::StandIn::TakeShownDialogs().Num(), 1);
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, FString::Printf(TEXT("Could not create the LensProfile 'SnapLens' in '%s'; the snapshot keeps its lens."), *Blocked)));
	ASSERT_TRUE(Tessaly::API::SNAP_GetSnapshotData(Snapshot, &Data));
	EXPECT_TRUE(Data.Camera.LensProfile == Stored);
	EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedLens(), Before));
	EXPECT_FALSE(IsValid(StaticFindObject(UObject::StaticClass(), nullptr, *(Blocked + TEXT("/SnapLens.SnapLens")))));
	// The plain file is removed so that it does not block this path for later tests.
	std::filesystem::remove(Content / "ProfileSync" / "Blocked");
}
