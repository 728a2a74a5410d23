// A camera profile's colour space in its details panel: one row with a drop-down of the
// OpenColorIO configuration's input colour spaces; a pick stores the entry's name with no undo
// record, and the saved asset holds it.
#include "DetailsViewSession.h"

#include "CameraProfile/VantorCameraProfile.h"
#include "EditorLoadingAndSavingUtils.h"
#include "ForgetPackages.h"
#include "IDetailsView.h"
#include "ListInput.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/Input/SComboBox.h"

namespace
{
	// Every test uses this one path, so a camera must be forgotten before the next is made or
	// loaded under it.
	const TCHAR* const ColorProfilePackage = TEXT("/Game/ColorProfileDetails/ShownCamera");

	class ColorProfileDetails : public FDetailsViewSession
	{
	protected:
		void TearDown() override
		{
			// The view goes before the base class takes the session down, and the packages go
			// last, when no view shows their objects any more.
			Details.Reset();
			FDetailsViewSession::TearDown();
			PackageTest::ForgetPackagesUnder(TEXT("/Game/ColorProfileDetails/"));
		}

		UVantorCameraProfile* NewCamera(const TCHAR* StoredName)
		{
			UPackage* Package = CreatePackage(ColorProfilePackage);
			// RF_Transactional lets changes to the camera be recorded for undo. Without it, the
			// missing undo record checked below would say nothing about the pick. RF_Public and
			// RF_Standalone make it an asset that can be saved.
			UVantorCameraProfile* Camera = NewObject<UVantorCameraProfile>(Package, TEXT("ShownCamera"), RF_Public | RF_Standalone | RF_Transactional);
			Camera->CameraProfile.ColorSpace.ColorSpaceName = StoredName;
			return Camera;
		}

		void ShowCamera(UVantorCameraProfile* Camera)
		{
			Details = PropertyEditor().CreateDetailView(FDetailsViewArgs());
			Details->SetObject(Camera);
			Show(Details.ToSharedRef());
			Frame->Run(0.1f);
		}

		// Looked up anew on each call, so the callers do not hold on to a widget of a row that was
		// rebuilt. The combo is found by its full type name, which includes the item type.
		TSharedRef<SComboButton> ColorSpaceCombo() const
		{
			const UE::StandIn::FDetailRowState Row = UE::StandIn::FindDetailRow(*Details, TEXT("CameraProfile.ColorSpace"));
			EXPECT_TRUE(Row.bFound);
			const TArray<TSharedRef<SComboButton>> Combos = FindAll<SComboButton>(Row.RowWidget.ToSharedRef(), TEXT("SComboBox<TSharedPtr<FString>>"));
			EXPECT_EQ(Combos.Num(), 1);
			return Combos[0];
		}

		FString FaceText() const { return SlateTest::ComboFaceText(*ColorSpaceCombo()); }

		TArray<FString> OpenListTexts()
		{
			const TSharedRef<SComboButton> Combo = ColorSpaceCombo();
			EXPECT_TRUE(SlateTest::OpenCombo(Combo));
			Frame->Run(0.1f);
			Frame->Run(0.1f);
			return SlateTest::ComboRowTexts(*Combo);
		}

		// RowIndex counts from zero in the order of the list. The ASSERT leaves only this helper,
		// so after a failed pick the calling test still runs on.
		void Pick(int32 RowIndex)
		{
			const TSharedRef<SComboButton> Combo = ColorSpaceCombo();
			if (!Combo->IsOpen()) OpenListTexts();
			ASSERT_TRUE(SlateTest::PickComboRow(Combo, RowIndex, SlateTest::EComboPick::Click));
			Frame->Run(0.1f);
		}

		TSharedPtr<IDetailsView> Details;
	};

	// The order matters as well as the names: one test compares the whole list, and others turn an
	// entry into a row index through its place here.
	const TArray<FString> DefaultInputColourSpaces = {TEXT("sRGB"), TEXT("ARRI - V3 LogC (EI800) - Wide Gamut"), TEXT("RED - REDLog3G10 - REDWideGamutRGB"),
		TEXT("Panasonic - V-Log - V-Gamut"), TEXT("Panasonic - Curve - V-Log"), TEXT("Rec.709"), TEXT("Rec.2020"), TEXT("P3-DCI")};
}

TEST_F(ColorProfileDetails, TheColourSpaceIsOneRowListingTheInputColourSpaces)
{
	ShowCamera(NewCamera(TEXT("sRGB")));
	const TArray<FString> Paths = UE::StandIn::GetDetailRowPaths(*Details);
	EXPECT_TRUE(Paths.Contains(TEXT("CameraProfile.ColorSpace")));
	// The struct's own row replaces its child, so the name must not turn up a second time as a
	// plain text field.
	EXPECT_FALSE(Paths.Contains(TEXT("CameraProfile.ColorSpace.ColorSpaceName")));
	EXPECT_TRUE(FindText(Details.ToSharedRef(), TEXT("Color Space")).IsValid());
	EXPECT_EQ(FaceText(), FString(TEXT("sRGB")));
	EXPECT_EQ(OpenListTexts(), DefaultInputColourSpaces);
}

// The cases are a name that differs only in case, an empty name and a name the list does not have.
// The first finds its entry, the other two fall back to sRGB, the first entry. In each case the
// stored text must stay as it was.
TEST_F(ColorProfileDetails, AStoredNameSpeltOtherwiseShowsItsEntryAndStaysUntilAPick)
{
	struct FStoredCase
	{
		const TCHAR* Stored;
		const TCHAR* Face;
	};
	for (const FStoredCase& Case : {FStoredCase{TEXT("rec.709"), TEXT("Rec.709")}, FStoredCase{TEXT(""), TEXT("sRGB")},
			 FStoredCase{TEXT("Input - ARRI - V3 LogC (EI800) - Wide Gamut"), TEXT("sRGB")}})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Stored));
		UVantorCameraProfile* Camera = NewCamera(Case.Stored);
		ShowCamera(Camera);
		EXPECT_EQ(FaceText(), FString(Case.Face));
		OpenListTexts();
		// Opening the list is not a pick, so even a name without an entry is not replaced by the
		// sRGB on the face.
		EXPECT_EQ(Camera->CameraProfile.ColorSpace.ColorSpaceName, FString(Case.Stored));
		// The entry the face shows is no change: nothing is written.
		Pick(DefaultInputColourSpaces.IndexOfByKey(FString(Case.Face)));
		// With "rec.709" stored, the pick is row 5, "Rec.709", and the lower-case spelling must
		// still be there afterwards.
		EXPECT_EQ(Camera->CameraProfile.ColorSpace.ColorSpaceName, FString(Case.Stored));
		// The view and its window are let go before the packages are forgotten; the next case then
		// creates its camera under the same path.
		Details.Reset();
		FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
		Window.Reset();
		Frame->Run(0.1f);
		PackageTest::ForgetPackagesUnder(TEXT("/Game/ColorProfileDetails/"));
	}
}

TEST_F(ColorProfileDetails, APickStoresTheEntryWithoutUndoAndTheSavedAssetHoldsIt)
{
	UVantorCameraProfile* Camera = NewCamera(TEXT("rec.709"));
	ShowCamera(Camera);
	// Taking the transactions empties the record, so what is found after the pick can only come
	// from the pick.
	UE::StandIn::TakeTransactions();
	// A new camera may already count as changed. Clearing the flag makes the later IsDirty check
	// speak for the pick alone.
	Camera->GetOutermost()->SetDirtyFlag(false);
	Pick(1);
	EXPECT_EQ(Camera->CameraProfile.ColorSpace.ColorSpaceName, FString(TEXT("ARRI - V3 LogC (EI800) - Wide Gamut")));
	EXPECT_EQ(FaceText(), FString(TEXT("ARRI - V3 LogC (EI800) - Wide Gamut")));
	EXPECT_TRUE(UE::StandIn::TakeTransactions().IsEmpty());
	EXPECT_TRUE(Camera->GetOutermost()->IsDirty());

	// The false asks for a save whether or not the package is dirty.
	ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages({Camera->GetOutermost()}, false));
	Details.Reset();
	FSlateApplication::Get().RequestDestroyWindow(Window.ToSharedRef());
	Window.Reset();
	Frame->Run(0.1f);
	PackageTest::ForgetPackagesUnder(TEXT("/Game/ColorProfileDetails/"));
	// While the old camera is still in memory, LoadObject would return it. Finding nothing here
	// shows that the name checked below was read from the saved file.
	ASSERT_EQ(FindObject<UVantorCameraProfile>(nullptr, TEXT("/Game/ColorProfileDetails/ShownCamera.ShownCamera")), nullptr);
	const UVantorCameraProfile* Loaded = LoadObject<UVantorCameraProfile>(nullptr, TEXT("/Game/ColorProfileDetails/ShownCamera.ShownCamera"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->CameraProfile.ColorSpace.ColorSpaceName, FString(TEXT("ARRI - V3 LogC (EI800) - Wide Gamut")));
}
