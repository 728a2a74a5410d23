// The HUD's read-outs of the live and the reviewed camera, as a HUD binding reads them each frame: texts built from
// the core's values, and the view the camera makes of them, at the moment of the call.
#include "Functions/VCamEditorSession.h"
#include "Camera/LensViewCases.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CineCameraComponent.h"
#include "Editor.h"
#include "Equipment/EditorProfileHandlers.h"
#include "Recording/TimecodeText.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "Viewports/PluginViewport.h"

#include "Tessaly/API/RecApi.h"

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

		// The camera profile "Studio A" made and equipped (its asset by the editor's handler).
		static void EquipStudioCamera()
		{
			FCameraProfileSettings Camera;
			Camera.Name = TEXT("Studio A");
			ASSERT_TRUE(UVantorFunctions::SetEquippedCamera(UVantorFunctions::CreateCamera(Camera)));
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
		ASSERT_NO_FATAL_FAILURE(EquipStudioCamera());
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

	// In review the read-outs are those of the reviewed picture, the take's lens making it, while
	// another lens is equipped: a spherical lens, one whose own focal length is in use, a 2x
	// anamorphic one, and one on its own 36 x 24 mm filmback (its focal-length flag without the
	// advanced switch, so the operator's 35 mm makes the view).
	TEST_F(VCamHUDReadOuts, InReviewTheFocalLengthAndFieldOfViewAreThoseOfTheReviewedPicture)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		const FEditorProfileHandlers ProfileAssets;
		ASSERT_NO_FATAL_FAILURE(EquipStudioCamera());
		const FVantorIdentifier Format = AddUHDFormat();
		const auto Record = [this]() {
			Frame->Run(1.0f / 30.0f);
			ScriptNeverSavedLevelAnswers();
			EXPECT_TRUE(Tessaly::API::REC_StartRecording());
			Frame->Run(1.0f / 30.0f);
			FVantorIdentifier Take;
			Take.Identifier = Tessaly::API::REC_StopRecording();
			Frame->Run(1.0f / 30.0f);
			return Take;
		};
		struct FCase
		{
			const TCHAR* Name;
			FVantorIdentifier Take;
			float FocalLength;
			float FieldOfView;
			const TCHAR* Texts[2];
		};
		TArray<FCase> Cases;
		for (SIZE_T Index = 0; Index < 3; ++Index)
		{
			const FLensViewCase& Case = LensViewCases[Index];
			EquipLensViewCase(Case, Format);
			const TCHAR* const Texts[][2] = {{TEXT("35.0"), TEXT("37.85")}, {TEXT("48.0"), TEXT("28.07")}, {TEXT("35.0"), TEXT("68.88")}};
			Cases.Add({Case.Name, Record(), Case.FocalLength, Case.FieldOfView, {Texts[Index][0], Texts[Index][1]}});
		}
		FLensProfileSettings OwnFilmback;
		OwnFilmback.Name = TEXT("Own Filmback");
		OwnFilmback.FocusType = EFocusType::Zoom;
		OwnFilmback.MinFocalLength = 10.0f;
		OwnFilmback.MaxFocalLength = 200.0f;
		OwnFilmback.bUseLensFocalLength = true;
		OwnFilmback.bUseLensFilmback = true;
		OwnFilmback.LensFilmbackDimensions = FVector2D(36.0, 24.0);
		ASSERT_TRUE(UVantorFunctions::SetEquippedLens(UVantorFunctions::CreateLens(OwnFilmback)));
		ASSERT_TRUE(UVantorFunctions::SetEquippedFormat(Format));
		UVantorFunctions::SetFocalLength(LensViewOperatorFocalLength);
		Cases.Add({TEXT("Own Filmback"), Record(), 35.0f, 54.43f, {TEXT("35.0"), TEXT("54.43")}});

		// The own-focal-length lens is equipped while the others are reviewed, the spherical one
		// while it is.
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
			EquipLensViewCase(LensViewCases[FString(Case.Name) == LensViewCases[1].Name ? 0 : 1], Format);
			ASSERT_TRUE(UVCamFunctions::SetReviewMode(true));
			ASSERT_TRUE(UVCamFunctions::SelectRecording({Case.Take}, false));
			Frame->Run(0.1f);
			Behaviour().SetCameraState();
			ASSERT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, Case.Take.Identifier);
			FMinimalViewInfo Picture;
			Behaviour().GetVantorCameraActorReference()->GetCineCameraComponent()->GetCameraView(0.0f, Picture);
			EXPECT_NEAR(Picture.FOV, Case.FieldOfView, 0.01);
			EXPECT_NEAR(UVantorFunctions::GetFOV(), Picture.FOV, 0.01);
			EXPECT_NEAR(UVantorFunctions::GetFocalLength(), Case.FocalLength, 1e-3);
			EXPECT_EQ(UVCamFunctions::GetCurrentFL(), FString(Case.Texts[0]));
			EXPECT_TRUE(UVCamFunctions::GetCurrentFOV().ToString().Equals(FString(Case.Texts[1]) + TEXT("\u00B0"), ESearchCase::CaseSensitive))
				<< TCHAR_TO_UTF8(*UVCamFunctions::GetCurrentFOV().ToString());
			ASSERT_TRUE(UVCamFunctions::SetReviewMode(false));
			Frame->Run(0.1f);
		}
	}

	// A lens whose own filmback has no positive width makes no view (the core raises a format's
	// to its smallest filmback, not a lens's): the camera keeps the one it had and says so once,
	// and the read-outs keep reading that view; a usable filmback gives its view again.
	TEST_F(VCamHUDReadOuts, ALensFilmbackWithoutAPositiveWidthKeepsTheLastViewWithOneWarning)
	{
		FPluginViewport Viewport;
		Viewport.Register();
		const FEditorProfileHandlers ProfileAssets;
		ASSERT_NO_FATAL_FAILURE(EquipStudioCamera());
		ASSERT_NO_FATAL_FAILURE(EquipLensViewCase(LensViewCases[0], AddUHDFormat()));
		const FVantorAssetIdentifier LensId = UVantorFunctions::GetEquippedLens();
		const auto UseFilmbackWidth = [this, &LensId](double Width) {
			FLensProfileSettings Lens = UVantorFunctions::GetLens(LensId);
			Lens.bUseLensFocalLength = true;
			Lens.bUseLensFilmback = true;
			Lens.LensFilmbackDimensions = FVector2D(Width, 24.0);
			UVantorFunctions::SetLens(LensId, Lens);
			for (int32 Index = 0; Index < 3; ++Index)
			{
				Frame->Run(1.0f / 30.0f);
				Behaviour().SetCameraState();
			}
		};
		// 36 x 24 mm at 35 mm.
		const float Kept = 54.43f;
		for (const float Width : {0.0f, -24.0f, NAN})
		{
			SCOPED_TRACE(Width);
			UseFilmbackWidth(36.0f);
			ASSERT_NEAR(UVantorFunctions::GetFOV(), Kept, 0.01f);
			const FLogCapture Warnings;
			UseFilmbackWidth(Width);
			int32 Count = 0;
			for (const FLogCapture::FLine& Line : Warnings.Lines())
			{
				Count += Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(TEXT("The camera has no view")) ? 1 : 0;
			}
			EXPECT_EQ(Count, 1);
			FMinimalViewInfo Picture;
			Behaviour().GetVantorCameraActorReference()->GetCineCameraComponent()->GetCameraView(0.0f, Picture);
			EXPECT_NEAR(Picture.FOV, Kept, 0.01f);
			EXPECT_NEAR(UVantorFunctions::GetFOV(), Kept, 0.01f);
			EXPECT_NEAR(UVantorFunctions::GetFocalLength(), 35.0f, 1e-3f);
			EXPECT_TRUE(UVCamFunctions::GetCurrentFOV().ToString().Equals(TEXT("54.43\u00B0"), ESearchCase::CaseSensitive));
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
