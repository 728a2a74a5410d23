// The HUD's read-outs of the live camera, as a HUD binding reads them each frame: texts built from
// the core's values, and the view the camera makes of them, at the moment of the call.
#include "Functions/VCamEditorSession.h"
#include "Camera/LensViewCases.h"
#include "Editor.h"
#include "Equipment/EditorProfileHandlers.h"
#include "Recording/TimecodeText.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"

namespace
{
	class VCamHUDReadOuts : public FVCamEditorSession
	{
	protected:
		void TearDown() override
		{
			UVantorFunctions::SetScalingSettings(FScalingSettings());
			FVCamEditorSession::TearDown();
		}
	};

	struct FScaleCase
	{
		FVector Scaling;
		const TCHAR* Text;
	};

	TEST_F(VCamHUDReadOuts, TheScaleNamesEachDistinctComponent)
	{
		const FScaleCase Cases[] = {
			{FVector(1.0, 1.0, 1.0), TEXT("XYZ: 1.0")},
			{FVector(0.5, 1.0, 1.0), TEXT("X:0.5 YZ: 1.0")},
			{FVector(2.0, 1.0, 1.0), TEXT("X:2.0 YZ: 1.0")},
			{FVector(1.0, 1.0, 2.0), TEXT("XY: 1.0 Z: 2.0")},
			{FVector(1.0, 2.0, 3.0), TEXT("X:1.0 Y: 2.0 Z: 3.0")},
			{FVector(1.234, 1.234, 1.234), TEXT("XYZ: 1.23")},
		};
		for (const FScaleCase& Case : Cases)
		{
			FScalingSettings Settings;
			Settings.Scaling = Case.Scaling;
			UVantorFunctions::SetScalingSettings(Settings);
			EXPECT_TRUE(UVCamFunctions::GetCurrentScale().ToString().Equals(Case.Text, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.Text);
		}
	}

	TEST_F(VCamHUDReadOuts, TheFieldOfViewEndsInADegreeSign)
	{
		const FText FieldOfView = UVCamFunctions::GetCurrentFOV();
		FNumberFormattingOptions TwoDigits;
		TwoDigits.MinimumFractionalDigits = 1;
		TwoDigits.MaximumFractionalDigits = 2;
		const FString Expected = FText::AsNumber(UVantorFunctions::GetFOV(), &TwoDigits).ToString() + FString(1, u"\u00B0");
		EXPECT_TRUE(FieldOfView.ToString().Equals(Expected, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*FieldOfView.ToString());
		EXPECT_EQ(FieldOfView.ToString()[FieldOfView.ToString().Len() - 1], TCHAR(0x00B0));
	}

	// The operator at 35 mm: the read-outs give what the picture is made of, the lens's own focal
	// length when it has one in use, the squeeze widening the angle, and the angle the picture
	// keeps once an overscan is cropped.
	TEST_F(VCamHUDReadOuts, TheFocalLengthAndFieldOfViewAreThoseThePictureIsMadeWith)
	{
		// As the HUD shows each of LensViewCases.
		const TCHAR* const Texts[][2] = {{TEXT("35.0"), TEXT("37.85")}, {TEXT("48.0"), TEXT("28.07")}, {TEXT("35.0"), TEXT("68.88")}, {TEXT("35.0"), TEXT("37.85")}};
		static_assert(UE_ARRAY_COUNT(Texts) == UE_ARRAY_COUNT(LensViewCases));
		const FEditorProfileHandlers ProfileAssets;
		FCameraProfileSettings Camera;
		Camera.Name = TEXT("Studio A");
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(UVantorFunctions::CreateCamera(Camera)));
		const FVantorIdentifier Format = AddUHDFormat();
		for (SIZE_T Index = 0; Index < UE_ARRAY_COUNT(LensViewCases); ++Index)
		{
			const FLensViewCase& Case = LensViewCases[Index];
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			ASSERT_NO_FATAL_FAILURE(EquipLensViewCase(Case, Format));
			EXPECT_NEAR(UVantorFunctions::GetFocalLength(), Case.FocalLength, 1e-3);
			EXPECT_NEAR(UVantorFunctions::GetFOV(), Case.FieldOfView, 0.01);
			EXPECT_EQ(UVCamFunctions::GetCurrentFL(), FString(Texts[Index][0]));
			EXPECT_TRUE(UVCamFunctions::GetCurrentFOV().ToString().Equals(FString(Texts[Index][1]) + TEXT("\u00B0"), ESearchCase::CaseSensitive))
				<< TCHAR_TO_UTF8(*UVCamFunctions::GetCurrentFOV().ToString());
		}
	}

	// The core refuses formats without a name; with none equipped its default record has none.
	TEST_F(VCamHUDReadOuts, AnEquippedFormatWithoutANameReadsAsADash)
	{
		const FEditorProfileHandlers ProfileAssets;
		FCameraProfileSettings Camera;
		Camera.Name = TEXT("Studio A");
		Camera.Manufacturer = TEXT("Arri");
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(UVantorFunctions::CreateCamera(Camera)));
		ASSERT_TRUE(UVantorFunctions::SetEquippedFormat(FVantorIdentifier()));
		ASSERT_TRUE(UVantorFunctions::GetFormat(UVantorFunctions::GetEquippedFormat()).Name.IsEmpty());
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(TEXT("-;Arri")));
	}

	// The text kept between frames follows an edit of the equipped profiles under the same ids.
	TEST_F(VCamHUDReadOuts, TheFormatFollowsEditsOfTheEquippedProfiles)
	{
		const FEditorProfileHandlers ProfileAssets;
		FCameraProfileSettings Camera;
		Camera.Name = TEXT("Studio A");
		Camera.Manufacturer = TEXT("Arri");
		const FVantorAssetIdentifier CameraId = UVantorFunctions::CreateCamera(Camera);
		ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(CameraId));
		const FVantorIdentifier FormatId = AddUHDFormat();
		ASSERT_NE(FormatId.Identifier, 0u);
		ASSERT_TRUE(UVantorFunctions::SetEquippedFormat(FormatId));
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(TEXT("UHD;Arri")));

		Camera = UVantorFunctions::GetCamera(CameraId);
		Camera.Manufacturer = TEXT("Sony");
		UVantorFunctions::SetCamera(CameraId, Camera);
		// The edit sanitises the camera settings, which drops a format the camera does not list.
		ASSERT_TRUE(UVantorFunctions::SetEquippedFormat(FormatId));
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(TEXT("UHD;Sony")));
		FOutputFormat Format = UVantorFunctions::GetFormat(FormatId);
		Format.Name = TEXT("HD1");
		UVantorFunctions::SetFormat(FormatId, Format);
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(TEXT("HD1;Sony")));
		Format.Name = TEXT("HD2");
		UVantorFunctions::SetFormat(FormatId, Format);
		EXPECT_EQ(UVCamFunctions::GetCurrentFormat(), FString(TEXT("HD2;Sony")));
	}

	TEST_F(VCamHUDReadOuts, TheShotNameIsTheTakesNameAndVersion)
	{
		ASSERT_TRUE(UVantorFunctions::SetShotName(TEXT("Shot")));
		ASSERT_TRUE(UVantorFunctions::SetShotVersion(3));
		EXPECT_TRUE(UVCamFunctions::GetCurrentShotName().ToString().Equals(TEXT("Shot v3"), ESearchCase::CaseSensitive));
		// The text read every frame follows each change, one of case alone too.
		ASSERT_TRUE(UVantorFunctions::SetShotName(TEXT("SHOT")));
		EXPECT_TRUE(UVCamFunctions::GetCurrentShotName().ToString().Equals(TEXT("SHOT v3"), ESearchCase::CaseSensitive));
		ASSERT_TRUE(UVantorFunctions::SetShotVersion(4));
		EXPECT_TRUE(UVCamFunctions::GetCurrentShotName().ToString().Equals(TEXT("SHOT v4"), ESearchCase::CaseSensitive));
	}

	TEST_F(VCamHUDReadOuts, TheFocusLabelSaysOffsetWhileTracking)
	{
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Tracking);
		EXPECT_EQ(UVCamFunctions::GetCurrentFDistLabel().ToString(), FString(TEXT("FOff")));
		UVCamFunctions::SetCurrentFocusMethod(EUCameraFocusMethod::Manual);
		EXPECT_EQ(UVCamFunctions::GetCurrentFDistLabel().ToString(), FString(TEXT("FDist")));
	}

	TEST_F(VCamHUDReadOuts, TimeTextsFollowTheirPrefix)
	{
		EXPECT_EQ(UVCamFunctions::MakeInvalidTimeString(TEXT("TC ")).ToString(), FString(TEXT("TC --:--:--.--")));
		EXPECT_EQ(UVCamFunctions::MakeTimeStringFromSeconds(TEXT(""), 3723.5f, 24.0f).ToString(), FString(TEXT("01:02:03.12")));
		EXPECT_EQ(UVCamFunctions::MakeTimeStringWithInvalidFrame(TEXT("At "), 61.0f).ToString(), FString(TEXT("At 00:01:01.--")));
	}

	struct FTimecodeTextCase
	{
		FVantorTimecode Timecode;
		const TCHAR* Text;
	};

	TEST(VCamTimecodeText, ShowsDropFrameAndASignedField)
	{
		const FTimecodeTextCase Cases[] = {
			{{1, 2, 3, 4, 0, false}, TEXT("01:02:03:04")},
			{{1, 2, 3, 4, 0, true}, TEXT("01:02:03;04")},
			{{1, -2, 3, 4, 0, false}, TEXT("- 01:02:03:04")},
			{{0, 0, 0, -7, 0, true}, TEXT("- 00:00:00;07")},
			{{0, 0, 0, 0, 9, false}, TEXT("00:00:00:00")},
		};
		for (const FTimecodeTextCase& Case : Cases)
		{
			EXPECT_EQ(TimecodeText(Case.Timecode), FString(Case.Text));
		}
	}
}
