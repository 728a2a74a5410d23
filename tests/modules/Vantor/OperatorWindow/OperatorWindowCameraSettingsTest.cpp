// The operator window's "Camera Settings" section: the equipment dropdowns with the core's
// profiles, the profile assets made and opened from them, the exposure and lens value fields and
// the rules that disable them, each read back from the core and its settings file.
#include "OperatorWindow/OperatorWindowSession.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Editor.h"
#include "Lenses/VantorLensProfile.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "NumericInput.h"
#include "Styling/AppStyle.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

#include <filesystem>
#include <fstream>

namespace
{
	// Adds what the equipment tests share: the tooltip of a labelled row, lens profiles with
	// chosen flags, the asset editors and a switch for the metadata drive.
	class FOperatorCameraSettings : public FOperatorWindowSession
	{
	protected:
		// The tooltip is taken from the widget that shows the label, not from the control beside
		// it.
		FString ToolTipOf(const FString& Label) { return Shown(Label)->GetToolTipText().ToString(); }

		// A lens profile asset, in the core once made.
		static UVantorLensProfile* MakeLens(const TCHAR* AssetName, const TCHAR* Name, bool bAdvanced = false, bool bFocalLength = false, bool bFilmback = false)
		{
			// The asset name and the profile name are separate, so several assets can carry one
			// profile name, as PrimeLens2 and PrimeLens3 both do with Prime. Each flag is off by
			// default so that a test can raise one alone.
			FLensProfileSettings Settings;
			Settings.Name = Name;
			Settings.bUseAdvanced = bAdvanced;
			Settings.bUseLensFocalLength = bFocalLength;
			Settings.bUseLensFilmback = bFilmback;
			return CreateLensProfileAsset(Settings, AssetName, TEXT("/Game/Vantor/LensProfiles"), false);
		}

		UAssetEditorSubsystem& AssetEditors() { return *GEditor->GetEditorSubsystem<UAssetEditorSubsystem>(); }

		static void DriveByMetadata(bool bDrive)
		{
			// Both halves are switched together: the runtime's receiving flag and the HUD's
			// override of the viewport. The HUD settings are read, changed and written back whole,
			// so their other fields keep their values.
			FVantorRuntimeBehaviour::GetInstance()->SetIsReceivingMetadata(bDrive);
			FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
			HUD.bOverrideVantorViewport = bDrive;
			UVantorFunctions::SetHUDSettings(HUD);
		}
	};

	// Until the profile editors are built: an editor that only shows it was opened.
	class FProfileEditorOpened : public IAssetEditorInstance
	{
	public:
		FName GetEditorName() const override { return TEXT("ProfileEditorOpened"); }
	};

	// These rows are shown in Physical exposure mode only, so a test sets that mode before it
	// looks for them.
	const TCHAR* const ExposureFields[] = {TEXT("Camera ISO"), TEXT("Shutter Angle"), TEXT("ND Filter")};
}

TEST_F(FOperatorCameraSettings, TheDropdownsListTheCoresProfilesAndALensChoiceReachesTheFileAndTheLimits)
{
	OpenOperatorWindow();
	EXPECT_EQ(Showing(TEXT("Camera")), TEXT("Vantor Generic Camera"));
	EXPECT_EQ(MenuOf(TEXT("Camera")), (TArray<FString>{TEXT("Vantor Generic Camera"), TEXT("+ Add Camera Profile")}));
	// MenuOf leaves the menu open, and the rows are read from it before CloseMenu takes it away.
	const TSharedPtr<STableViewBase> CameraMenu = SlateTest::ComboList(*Dropdown(TEXT("Camera")));
	ASSERT_TRUE(CameraMenu);
	const TArray<TSharedRef<SWidget>> CameraRows = SlateTest::ListRows(*CameraMenu);
	const FSlateFontInfo BoldItalic = FAppStyle::Get().GetFontStyle(TEXT("NormalFontBoldItalic"));
	// The font is read from the painted text: the last row, which adds a profile, is bold italic
	// and an ordinary profile is not.
	EXPECT_TRUE(SlateTest::LastPaintedElements(*SlateTest::FindWidgetsOfType(CameraRows.Last(), TEXT("STextBlock"))[0])[0]->GetFontInfo() == BoldItalic);
	EXPECT_FALSE(SlateTest::LastPaintedElements(*SlateTest::FindWidgetsOfType(CameraRows[0], TEXT("STextBlock"))[0])[0]->GetFontInfo() == BoldItalic);
	CloseMenu(TEXT("Camera"));

	EXPECT_EQ(Showing(TEXT("Format")), TEXT("16:9 Film"));
	const TArray<FString> Formats = MenuOf(TEXT("Format"));
	EXPECT_EQ(Formats.Num(), 13);
	EXPECT_TRUE(Formats.Contains(TEXT("16:9 Film")));
	CloseMenu(TEXT("Format"));

	EXPECT_EQ(Showing(TEXT("Lens")), TEXT("12mm Prime f/2.8"));
	const TArray<FString> Lenses = MenuOf(TEXT("Lens"));
	// Nine lenses and the row that adds one. An ASSERT, because Last needs a filled list.
	ASSERT_EQ(Lenses.Num(), 10);
	EXPECT_EQ(Lenses.Last(), TEXT("+ Add Lens Profile"));
	EXPECT_TRUE(Lenses.Contains(TEXT("24-70mm Zoom f/2.8")));
	CloseMenu(TEXT("Lens"));

	Choose(TEXT("Lens"), TEXT("24-70mm Zoom f/2.8"));
	RunFrames(2);
	EXPECT_EQ(Showing(TEXT("Lens")), TEXT("24-70mm Zoom f/2.8"));
	// The file stores the choice as the lens's id, not as its listed name.
	EXPECT_EQ(ReadSettings(ProjectSettingsFile())["Camera"]["LensProfile_ID"], 7);
	// The limits follow the lens without a rebuild of the section.
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Focal Length"))->GetFrameSliderMin().Get(0.0f), 24.0f);
	// An unset limit would read as 0 through the default and fail, so this also shows that the box
	// has limits at all.
	EXPECT_FLOAT_EQ(SpinBox(TEXT("Focal Length"))->GetFrameSliderMax().Get(0.0f), 70.0f);
	// Each row carries its own getter, so one loop can check different values.
	struct FTyped
	{
		const TCHAR* Field;
		const TCHAR* Text;
		float (*Read)();
		float Expected;
	};
	// The rows run in order and build on each other: 100 is cut to 70 and 10 raised to 24 by the
	// zoom's limits, 3.5 cm becomes 35 mm, and 2 s is refused, which shows as the 35 of the row
	// before. The F-Stop limits turn 1 into 2.8 and 30 into 22.
	const FTyped Typed[] = {
		{TEXT("Focal Length"), TEXT("100"), &UVantorFunctions::GetFocalLength, 70.0f},
		{TEXT("Focal Length"), TEXT("10"), &UVantorFunctions::GetFocalLength, 24.0f},
		// A length in another unit converts; another kind of unit reads as nothing.
		{TEXT("Focal Length"), TEXT("3.5 cm"), &UVantorFunctions::GetFocalLength, 35.0f},
		{TEXT("Focal Length"), TEXT("2 s"), &UVantorFunctions::GetFocalLength, 35.0f},
		{TEXT("F-Stop"), TEXT("1"), &UVantorFunctions::GetFStop, 2.8f},
		{TEXT("F-Stop"), TEXT("30"), &UVantorFunctions::GetFStop, 22.0f},
	};
	for (const FTyped& Case : Typed)
	{
		TypeInto(Case.Field, Case.Text);
		EXPECT_NEAR(Case.Read(), Case.Expected, 1e-4f) << TCHAR_TO_UTF8(Case.Field) << " typed " << TCHAR_TO_UTF8(Case.Text);
	}
}

TEST_F(FOperatorCameraSettings, LensesOfOneNameAreListedWithNumberedSuffixes)
{
	// Made so that the core lists them as Prime, Prime, prime.
	ASSERT_TRUE(MakeLens(TEXT("PrimeLens1"), TEXT("prime")) && MakeLens(TEXT("PrimeLens2"), TEXT("Prime")) && MakeLens(TEXT("PrimeLens3"), TEXT("Prime")));
	OpenOperatorWindow();
	const TArray<FString> Lenses = MenuOf(TEXT("Lens"));
	TArray<FString> Primes;
	for (const FString& Listed : Lenses)
	{
		// Ignoring case keeps the lower-case prime in the result. The built-in 12mm Prime f/2.8
		// stays out, as it does not start with the word.
		if (Listed.StartsWith(TEXT("Prime"), ESearchCase::IgnoreCase)) Primes.Add(Listed);
	}
	// Names are counted as equal without regard to case, yet each keeps its own spelling: the
	// first has no suffix, the second gets _1 and the lower-case third gets _2.
	const TCHAR* const Expected[] = {TEXT("Prime"), TEXT("Prime_1"), TEXT("prime_2")};
	ASSERT_EQ(Primes.Num(), 3);
	// The comparison of FString by == ignores case and would accept Prime_2 for prime_2, so the
	// case is asked for explicitly.
	for (int32 Index = 0; Index < 3; ++Index) EXPECT_TRUE(Primes[Index].Equals(Expected[Index], ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Primes[Index]);
	EXPECT_EQ(Lenses.Last(), TEXT("+ Add Lens Profile"));
}

TEST_F(FOperatorCameraSettings, AnAddedCameraProfileIsMadeEquippedAndOpenedAndCancelChangesNothing)
{
	// With an editor registered for the class, opening the profile leaves an instance that
	// FindEditorForAsset can find.
	UAssetEditorSubsystem::RegisterEditorForClass(FName(TEXT("VantorCameraProfile")), [](UObject*) -> TSharedPtr<IAssetEditorInstance> {
		return MakeShared<FProfileEditorOpened>();
	});
	OpenOperatorWindow();
	// The button is found by its tooltip, so this line checks both the text for a built-in profile
	// and that the button is disabled.
	EXPECT_FALSE(ButtonWithToolTip(TEXT("Cannot modify built-in Camera Profile"))->IsEnabled());
	const FVantorAssetIdentifier BuiltIn = UVantorFunctions::GetEquippedCamera();

	FString Title;
	// The script is set before the choice because the dialog is modal: Choose does not come back
	// until something has closed it. That is also why Title can be read right after the call.
	UE::StandIn::ScriptModalWindow([&Title](const TSharedRef<SWindow>& Window) {
		Title = Window->GetTitle().ToString();
		SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("Cancel")).ToSharedRef());
	});
	Choose(TEXT("Camera"), TEXT("+ Add Camera Profile"));
	EXPECT_EQ(Title, TEXT("Create Vantor Camera Profile"));
	// Cancelling leaves all three as they were: the equipped camera, the number of cameras and the
	// dropdown's face.
	EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(UVantorFunctions::GetEquippedCamera(), BuiltIn));
	EXPECT_EQ(UVantorFunctions::GetNumCameras(), 1);
	EXPECT_EQ(Showing(TEXT("Camera")), TEXT("Vantor Generic Camera"));

	UE::StandIn::ScriptModalWindow([](const TSharedRef<SWindow>&) { SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("OK")).ToSharedRef()); });
	Choose(TEXT("Camera"), TEXT("+ Add Camera Profile"));
	RunFrames(2);
	const FVantorAssetIdentifier Added = UVantorFunctions::GetEquippedCamera();
	// A profile made as an asset is identified by its path, and its numeric identifier stays 0.
	EXPECT_EQ(Added.Identifier.Identifier, 0u);
	// Only the start is compared, since the asset can get a suffix when the plain name is already
	// taken.
	EXPECT_TRUE(Added.AssetPath.ToString().StartsWith(TEXT("/Game/Vantor/CameraProfiles/NewVantorCameraProfile"))) << TCHAR_TO_UTF8(*Added.AssetPath.ToString());
	UVantorCameraProfile* Asset = UVantorCameraProfile::GetCameraFromID(Added);
	ASSERT_NE(Asset, nullptr);
	// The factory's dialog names the new profile after its asset.
	EXPECT_EQ(Asset->CameraProfile.Name, Asset->GetName());
	EXPECT_TRUE(Asset->GetName().StartsWith(TEXT("NewVantorCameraProfile")));
	EXPECT_EQ(Asset->CameraProfile.SerialNumber, TEXT("N/A"));
	EXPECT_EQ(Showing(TEXT("Camera")), Asset->GetName());
	// Equipping the new camera also changes the Format row, which shows that the new profile has
	// no valid format.
	EXPECT_EQ(Showing(TEXT("Format")), TEXT("Invalid Format"));
	// The false asks only whether an editor is open, without bringing it to the front.
	EXPECT_NE(AssetEditors().FindEditorForAsset(Asset, false), nullptr);

	// Its edit button opens it again once closed.
	AssetEditors().CloseAllEditorsForAsset(Asset);
	// Without this check the editor opened by the creation could still be there and make the edit
	// button appear to work.
	ASSERT_EQ(AssetEditors().FindEditorForAsset(Asset, false), nullptr);
	ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(TEXT("Open the editor for the selected Camera Profile"))));
	RunFrames();
	EXPECT_NE(AssetEditors().FindEditorForAsset(Asset, false), nullptr);
}

TEST_F(FOperatorCameraSettings, AnAddedProfileThatCannotBeWrittenIsNeitherEquippedNorOpened)
{
	// The equipped profile is held as a function so that it can be asked before and after the
	// attempt.
	struct FCase
	{
		const TCHAR* Dropdown;
		const TCHAR* Option;
		const char* Folder;
		TFunction<FVantorAssetIdentifier()> Equipped;
	};
	const FCase Cases[] = {
		{TEXT("Lens"), TEXT("+ Add Lens Profile"), "LensProfiles", [] { return UVantorFunctions::GetEquippedLens(); }},
		{TEXT("Camera"), TEXT("+ Add Camera Profile"), "CameraProfiles", [] { return UVantorFunctions::GetEquippedCamera(); }},
	};
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	// Counts what the asset registry knows under the folder, so a profile that was made in memory
	// but not written would still be noticed.
	auto AssetsIn = [&Registry](const char* Folder) {
		TArray<FAssetData> Assets;
		Registry.GetAssetsByPath(FName(*(FString(TEXT("/Game/Vantor/")) + UTF8_TO_TCHAR(Folder))), Assets);
		return Assets.Num();
	};
	OpenOperatorWindow();
	const std::filesystem::path Vantor = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectContentDir())) / "Vantor";
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Dropdown));
		// The profiles' folder is a plain file; what an earlier test put there is kept aside.
		const std::filesystem::path ProfilesFolder = Vantor / Case.Folder;
		const std::filesystem::path Aside = Vantor / (std::string(Case.Folder) + ".aside");
		std::error_code Error;
		// The parent has to exist before a plain file can be put in the folder's place.
		std::filesystem::create_directories(Vantor);
		// The overload with an error code does not throw when there is no such folder yet, which
		// is an ordinary start for this test.
		std::filesystem::rename(ProfilesFolder, Aside, Error);
		// The temporary stream closes at the end of this statement, so the file is on disk before
		// the dialog opens. Nothing can be created below a path that is a plain file, so saving
		// the profile fails.
		std::ofstream(ProfilesFolder) << "not a folder";
		const FVantorAssetIdentifier Before = Case.Equipped();
		const FString Shown = Showing(Case.Dropdown);
		const int32 Listed = AssetsIn(Case.Folder);
		// The dialog is confirmed, so an unchanged state afterwards comes from the failed write
		// and not from a cancel.
		UE::StandIn::ScriptModalWindow([](const TSharedRef<SWindow>&) { SlateTest::Click(SlateTest::FindWidgetShowingText(TEXT("OK")).ToSharedRef()); });

		Choose(Case.Dropdown, Case.Option);
		RunFrames(2);

		EXPECT_TRUE(UVantorFunctions::EqualEqual_VantorAssetIdentifierType(Case.Equipped(), Before));
		EXPECT_EQ(Showing(Case.Dropdown), Shown);
		EXPECT_EQ(AssetsIn(Case.Folder), Listed) << "made, and opened in its editor";
		// The plain file goes first, because a folder cannot be renamed onto it. The rename again
		// tolerates that nothing was kept aside.
		std::filesystem::remove(ProfilesFolder);
		std::filesystem::rename(Aside, ProfilesFolder, Error);
	}
}

TEST_F(FOperatorCameraSettings, MetadataRecordingAndLensFlagsDisableTheirControlsWithTheirToolTips)
{
	OpenOperatorWindow();
	// Kept to be equipped again before the recording part, which needs a lens without flags.
	const FVantorAssetIdentifier BuiltInLens = UVantorFunctions::GetEquippedLens();
	// Physical mode, so that the Camera ISO row exists and its tooltip can be read.
	UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
	RunFrames();

	DriveByMetadata(true);
	RunFrames();
	struct FDriven
	{
		const TCHAR* Label;
		const TCHAR* ToolTip;
	};
	const FDriven Driven[] = {
		{TEXT("Camera"), TEXT("Select a camera (Disabled whilst evaluating a Metadata track)")},
		{TEXT("Format"), TEXT("Select a format (Disabled whilst evaluating a Metadata track)")},
		{TEXT("Lens"), TEXT("Select a lens (Disabled whilst evaluating a Metadata track)")},
		{TEXT("Camera ISO"), TEXT("Sets sensor sensitivity in ISO (Disabled whilst evaluating a Metadata track)")},
		{TEXT("Focal Length"), TEXT("Sets focal length (Disabled whilst evaluating a Metadata track)")},
		{TEXT("F-Stop"), TEXT("Modify your f/ value (Disabled whilst evaluating a Metadata track)")},
	};
	// The drive is named in the tooltip of each row, and the checks below confirm that the
	// dropdowns and the lens fields are disabled as well.
	for (const FDriven& Case : Driven) EXPECT_EQ(ToolTipOf(Case.Label), Case.ToolTip) << TCHAR_TO_UTF8(Case.Label);
	for (const TCHAR* Label : {TEXT("Camera"), TEXT("Format"), TEXT("Lens")}) EXPECT_FALSE(Dropdown(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);
	for (const TCHAR* Label : {TEXT("Focal Length"), TEXT("F-Stop")}) EXPECT_FALSE(SpinBox(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);

	// A lens with its own filmback names that reason even during the drive.
	const UVantorLensProfile* Filmback = MakeLens(TEXT("FilmbackLens"), TEXT("Filmback"), true, true, true);
	ASSERT_NE(Filmback, nullptr);
	// Equipped by a direct call, as the Lens dropdown is disabled during the drive.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(Filmback->ID));
	RunFrames();
	// Two reasons to disable apply at once here, and the lens's own wins over the metadata track
	// in the tooltip.
	EXPECT_EQ(ToolTipOf(TEXT("Format")), TEXT("Select a format (Disabled whilst evaluating FxFy)"));
	EXPECT_EQ(ToolTipOf(TEXT("Focal Length")), TEXT("Sets focal length (Disabled whilst evaluating FxFy)"));
	DriveByMetadata(false);
	RunFrames();
	// With the drive over one reason is left: the lens still locks Format, while Camera, which was
	// locked by the drive alone, is free again.
	EXPECT_FALSE(Dropdown(TEXT("Format"))->IsEnabled());
	EXPECT_TRUE(Dropdown(TEXT("Camera"))->IsEnabled());

	// The focal-length flag alone disables the field under its plain tooltip.
	const UVantorLensProfile* FocalOnly = MakeLens(TEXT("FocalOnlyLens"), TEXT("FocalOnly"), false, true, false);
	ASSERT_NE(FocalOnly, nullptr);
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(FocalOnly->ID));
	RunFrames();
	EXPECT_FALSE(SpinBox(TEXT("Focal Length"))->IsEnabled());
	EXPECT_EQ(ToolTipOf(TEXT("Focal Length")), TEXT("Sets focal length"));
	// Format stays free because this lens brings no filmback of its own.
	EXPECT_TRUE(Dropdown(TEXT("Format"))->IsEnabled());

	// While recording the equipment and exposure are locked, the lens values are not.
	ASSERT_TRUE(UVantorFunctions::SetEquippedLens(BuiltInLens));
	ASSERT_TRUE(UVantorFunctions::StartRecording());
	ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::IsRecording(); }));
	RunFrames();
	for (const TCHAR* Label : {TEXT("Camera"), TEXT("Format"), TEXT("Lens")}) EXPECT_FALSE(Dropdown(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);
	// Searched by the template's name and not through SpinBox, which returns a float box, while
	// the ISO field holds whole numbers.
	for (const TCHAR* Label : ExposureFields) EXPECT_FALSE(Around(Label, TEXT("SSpinBox<T>"))->IsEnabled()) << TCHAR_TO_UTF8(Label);
	for (const TCHAR* Label : {TEXT("Focal Length"), TEXT("F-Stop")}) EXPECT_TRUE(SpinBox(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);
	// Recording locks the dropdown without giving a reason, so the tooltip stays the plain one.
	EXPECT_EQ(ToolTipOf(TEXT("Format")), TEXT("Select a format"));
	UVantorFunctions::StopRecording();
	RunFrames();
	// Shows that the lock ends with the recording, so the additive check below starts from enabled
	// controls.
	EXPECT_TRUE(Dropdown(TEXT("Camera"))->IsEnabled());

	// So does additive recording, as the runtime behaviour reports it.
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(true);
	RunFrames();
	for (const TCHAR* Label : {TEXT("Camera"), TEXT("Format"), TEXT("Lens")}) EXPECT_FALSE(Dropdown(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);
	for (const TCHAR* Label : ExposureFields) EXPECT_FALSE(Around(Label, TEXT("SSpinBox<T>"))->IsEnabled()) << TCHAR_TO_UTF8(Label);
	for (const TCHAR* Label : {TEXT("Focal Length"), TEXT("F-Stop")}) EXPECT_TRUE(SpinBox(Label)->IsEnabled()) << TCHAR_TO_UTF8(Label);
	// Switched back because the runtime behaviour is shared and would carry the mode into later
	// tests.
	FVantorRuntimeBehaviour::GetInstance()->SetAdditiveRecordingMode(false);
}

TEST_F(FOperatorCameraSettings, TheExposureFieldsShowOnlyInPhysicalModeAndWriteEachChangeInTheirLimits)
{
	UVantorFunctions::SetExposureMode(EUExposureMode::Unreal);
	OpenOperatorWindow();
	for (const TCHAR* Label : ExposureFields) EXPECT_FALSE(IsShown(Label)) << TCHAR_TO_UTF8(Label);
	// The distance between the rows around the exposure fields while these are hidden, kept as the
	// measure for the comparison below.
	const double FormatToLensInUnreal = Shown(TEXT("Lens"))->GetCachedGeometry().GetAbsolutePosition().Y - Shown(TEXT("Format"))->GetCachedGeometry().GetAbsolutePosition().Y;

	UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
	RunFrames();
	double Above = Shown(TEXT("Format"))->GetCachedGeometry().GetAbsolutePosition().Y;
	// Each row has to lie below the one before it, starting from Format. After the loop Above
	// holds the top of the Lens row.
	for (const TCHAR* Label : {TEXT("Camera ISO"), TEXT("Shutter Angle"), TEXT("ND Filter"), TEXT("Lens")})
	{
		const double Top = Shown(Label)->GetCachedGeometry().GetAbsolutePosition().Y;
		EXPECT_LT(Above, Top) << TCHAR_TO_UTF8(Label);
		Above = Top;
	}
	// If the hidden fields had kept their space, the distance from Format to Lens would be the
	// same in both modes; it has to grow when they appear.
	EXPECT_GT(Above - Shown(TEXT("Format"))->GetCachedGeometry().GetAbsolutePosition().Y, FormatToLensInUnreal) << "the three fields took no space in Unreal mode";

	// The ISO box holds whole numbers, hence the int32. 20000 is cut to 12800.
	TypeInto<int32>(TEXT("Camera ISO"), TEXT("20000"));
	EXPECT_EQ(UVantorFunctions::GetISO(), 12800);
	TypeInto(TEXT("Shutter Angle"), TEXT("400"));
	EXPECT_FLOAT_EQ(UVantorFunctions::GetShutterAngle(), 360.0f);
	// An angle in another unit converts to degrees: 0.5 times 180 / pi is 28.6479. It lies within
	// the limit of 360 that cut the 400 before it.
	TypeInto(TEXT("Shutter Angle"), TEXT("0.5 rad"));
	EXPECT_NEAR(UVantorFunctions::GetShutterAngle(), 28.6479f, 1e-3f);
	TypeInto(TEXT("ND Filter"), TEXT("7"));
	EXPECT_FLOAT_EQ(UVantorFunctions::GetNDFilterStrength(), 5.0f);

	// A drag writes at each step, before the release.
	const TSharedRef<SSpinBox<float>> NDFilter = SpinBox(TEXT("ND Filter"));
	// The box maps its width onto the range from 0 to 5, so half the width stands for 2.5 and a
	// fifth for 1. The tolerance of 0.1 allows for pixel steps.
	const FVector2D Size = NDFilter->GetCachedGeometry().GetLocalSize();
	SlateTest::FPointerAct From;
	// One unit inside the right edge, so the press still hits the box and the first move is a long
	// one.
	From.LocalPoint = FVector2D(Size.X - 1.0, Size.Y / 2.0);
	SlateTest::FPointerAct Half;
	Half.LocalPoint = FVector2D(Size.X / 2.0, Size.Y / 2.0);
	SlateTest::FPointerAct Fifth;
	Fifth.LocalPoint = FVector2D(Size.X / 5.0, Size.Y / 2.0);
	ASSERT_TRUE(SlateTest::Press(NDFilter, From) && SlateTest::Hover(NDFilter, Half));
	// Read while the button is still held: a box that wrote on release only would still have the 5
	// typed above.
	EXPECT_NEAR(UVantorFunctions::GetNDFilterStrength(), 2.5f, 0.1f);
	ASSERT_TRUE(SlateTest::Hover(NDFilter, Fifth));
	EXPECT_NEAR(UVantorFunctions::GetNDFilterStrength(), 1.0f, 0.1f);
	ASSERT_TRUE(SlateTest::Release(NDFilter, Fifth));
	RunFrames(2);
	// The core's value changes during the drag, but the file follows at an update, so the two
	// frames have to run first.
	EXPECT_NEAR(ReadSettings(ProjectSettingsFile())["NDFilter"].get<double>(), 1.0, 0.1) << "written at the next update";
}
