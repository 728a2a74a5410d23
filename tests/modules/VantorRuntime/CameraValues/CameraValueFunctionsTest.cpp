/*
 * Checks the camera getters and setters of UVantorFunctions, whose answer depends on who supplies
 * the value: the live core, a take under review, the review lens or a Live Link source. The review
 * tests record a short take through the core and put it under review before reading. The Live Link
 * tests push a subject, connect tracking to it and run a frame. Camera, exposure, recording and
 * tracking settings outlive a test, so the fixture saves or resets them around each one.
 */
#include "Behaviour/EditorSession.h"
#include "LiveLink/LiveLinkTestSource.h"

#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"

using namespace Tessaly::API;

namespace
{
	class FCameraValueFunctions : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			CAM_GetCameraSettings(&CameraBefore);
			ExposureBefore = MAIN_GetExposureMode();
			// The takes here start at once, whatever pre-roll an earlier test left behind.
			REC_GetRecordingSettings(&RecordingBefore);
			// Works on a copy, so the values read above remain untouched for TearDown to restore.
			Tessaly::RecordingSettings Recording = RecordingBefore;
			Recording.PreRollSeconds = 0.0f;
			REC_SetRecordingSettings(&Recording, 0);
		}

		void TearDown() override
		{
			// The review is taken down before the saved settings go back, so they are restored to
			// the live camera and not during a review.
			Behaviour().ReviewTools.NotifySelectionChange({}, false);
			Behaviour().ReviewTools.ResetPreview();
			Behaviour().SetAdditiveRecordingMode(false);
			REV_SetReviewRecordingID(0);
			// The core takes the end of the review at its next update; without one the next take
			// would still be a version of the reviewed one.
			Frame->Run(1.0f / 30.0f);
			CAM_SetCameraSettings(&CameraBefore);
			MAIN_SetExposureMode(ExposureBefore);
			REC_SetRecordingSettings(&RecordingBefore, 0);
			TRACK_Shutdown();
			// Default settings drop the source and subject names, so a later test does not look
			// for a source that is gone.
			UVantorFunctions::SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings());
			UVantorFunctions::SetTrackingMode(EUTrackingMode::None);
			FEditorSession::TearDown();
		}

		// Live Link tracking from the source's "Lens" subject, its lens information overriding the core's.
		static void TrackLensOf(FLiveLinkTestSource& Source)
		{
			// Settings go in before the mode and the connection, so connecting finds the subject.
			// The assertions only leave this helper, which is why callers wrap it in
			// ASSERT_NO_FATAL_FAILURE.
			FLiveLinkTrackingSettings Settings;
			Settings.TrackingSourceGUID = Source.GetGuid().ToString();
			Settings.SubjectName = TEXT("Lens");
			Settings.OverrideLensInformation = true;
			ASSERT_TRUE(UVantorFunctions::SetLiveLinkTrackingSettings(Settings));
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
			ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		}

		// A take recorded at that focal length, under review as the additive mode reviews it.
		void ReviewTakeAt(float FocalLength)
		{
			Tessaly::CameraSettings Camera = CameraBefore;
			// The range of 10 to 300 contains the focal lengths the tests record at, so the lens
			// does not clamp them.
			Camera.LensProfile = AddZoomLens(10.0f, 300.0f);
			ASSERT_TRUE(CAM_SetCameraSettings(&Camera));
			UVantorFunctions::SetFocalLength(FocalLength);
			// Lets the focal length reach the live camera before recording starts.
			Frame->Run(1.0f / 30.0f);
			ScriptNeverSavedLevelAnswers();
			ASSERT_TRUE(REC_StartRecording());
			// A frame has to pass between start and stop for the take to have something recorded.
			Frame->Run(1.0f / 30.0f);
			const uint32 Take = REC_StopRecording();
			ASSERT_NE(Take, 0u);
			Behaviour().SetAdditiveRecordingMode(true);
			ASSERT_TRUE(Behaviour().ReviewTools.NotifySelectionChange({FVantorIdentifier{Take}}, false));
			// What the editor module's selection does next.
			REV_SetReviewRecordingID(static_cast<int32>(Take));
			// The core takes up the review at its next update, so callers can read reviewed values
			// once this returns.
			Frame->Run(1.0f / 30.0f);
		}

		Tessaly::AssetIdentifier AddZoomLens(float MinFocalLength, float MaxFocalLength)
		{
			Tessaly::LensProfile Lens;
			Lens.Name = "Review Zoom";
			Lens.FocusType = static_cast<uint8>(EFocusType::Zoom);
			Lens.MinFocalLength = MinFocalLength;
			Lens.MaxFocalLength = MaxFocalLength;
			Tessaly::AssetIdentifier Id;
			PKG_SetLensProfile(Tessaly::AssetIdentifier(), &Lens, &Id);
			return Id;
		}

		Tessaly::CameraSettings CameraBefore;
		uint8 ExposureBefore = 0;
		Tessaly::RecordingSettings RecordingBefore;
	};

	TEST_F(FCameraValueFunctions, ReviewedFocalLengthIsClampedToTheReviewLensUntilTheOperatorSetsOne)
	{
		ReviewTakeAt(85.0f);
		// Establishes the recorded value first, so the 70 below can come only from the review
		// lens.
		ASSERT_EQ(UVantorFunctions::GetFocalLength(), 85.0f);
		// The lens ends at 70, so the recorded 85 is clamped down to it.
		ASSERT_TRUE(REV_SetReviewLens(AddZoomLens(24.0f, 70.0f)));

		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), 70.0f);
		// The value the camera already shows changes nothing.
		UVantorFunctions::SetReviewFocalLength(70.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), 70.0f);
		// Lies inside 24 to 70, so it is taken as given.
		UVantorFunctions::SetReviewFocalLength(35.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), 35.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetReviewFocalLength(), 35.0f);
	}

	// The reviewed take's camera is made with the review lens's own focal length (sensor width x
	// fx) when it has one in use, whatever the take's or the operator's.
	TEST_F(FCameraValueFunctions, ReviewedFocalLengthIsTheReviewLensesOwnWhenItHasOneInUse)
	{
		ReviewTakeAt(35.0f);
		Tessaly::AnimationState Reviewed;
		double SampleTime = 0.0;
		// The expected focal length depends on the sensor width the take was recorded with, so it
		// is read from the take itself.
		REV_GetAnimationState(static_cast<int32>(Behaviour().ReviewTools.GetReviewSequence().Identifier), &Reviewed, &SampleTime, Behaviour().Playback.GetCurrentReviewTime());
		ASSERT_GT(Reviewed.SensorWidth, 0.0f);
		Tessaly::LensProfile Own;
		Own.Name = "Own Focal Length";
		Own.FocusType = static_cast<uint8>(EFocusType::Zoom);
		Own.MinFocalLength = 10.0f;
		Own.MaxFocalLength = 300.0f;
		Own.UseAdvanced = 1;
		Own.UseLensFocalLength = 1;
		Own.FxFyCurvePair.DefaultValue = {2.0f, 3.0f};
		Tessaly::AssetIdentifier Id;
		PKG_SetLensProfile(Tessaly::AssetIdentifier(), &Own, &Id);
		ASSERT_TRUE(REV_SetReviewLens(Id));

		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), Reviewed.SensorWidth * 2.0f);
		// The call must not change the reading, because the lens's own focal length outranks the
		// operator's.
		UVantorFunctions::SetReviewFocalLength(50.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), Reviewed.SensorWidth * 2.0f);
	}

	TEST_F(FCameraValueFunctions, ReadingTheExposureModeInReviewLeavesTheProjectsMode)
	{
		UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
		ReviewTakeAt(50.0f);
		// The project's mode now differs from the take's, so the two reads below can tell which
		// one is returned and whether reading wrote it back.
		MAIN_SetExposureMode(static_cast<uint8>(EUExposureMode::Unreal));

		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Physical);
		EXPECT_EQ(MAIN_GetExposureMode(), static_cast<uint8>(EUExposureMode::Unreal));

		// Clearing the selection is enough to make the getter return the project's mode again,
		// without a frame in between.
		Behaviour().ReviewTools.NotifySelectionChange({}, false);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Unreal);
	}

	TEST_F(FCameraValueFunctions, LiveLinkLensValuesWinOverTheCoresWhileSupplied)
	{
		FScopedLiveLinkClient LiveLink;
		TSharedPtr<FLiveLinkTestSource> Source = LiveLink.AddSource(TEXT("Lens Source"));
		FLiveLinkCameraStaticData StaticData;
		// Aperture and focus distance are declared as supplied but focal length is not, so the
		// subject overrides just the first two.
		StaticData.bIsApertureSupported = true;
		StaticData.bIsFocusDistanceSupported = true;
		Source->AddCameraSubject(TEXT("Lens"), StaticData);
		FLiveLinkCameraFrameData Lens;
		Lens.Aperture = 5.6f;
		Lens.FocusDistance = 320.0f;
		Source->PushFrame(TEXT("Lens"), Lens);
		ASSERT_NO_FATAL_FAILURE(TrackLensOf(*Source));
		// Gives the core a different f-stop, so reading 5.6 proves that Live Link's value won.
		UVantorFunctions::SetFStop(2.0f);
		Frame->Run(1.0f / 30.0f);

		EXPECT_FLOAT_EQ(UVantorFunctions::GetFStop(), 5.6f);
		EXPECT_EQ(UVantorFunctions::GetCurrentFocusMethod(), EUCameraFocusMethod::Manual);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFixedFocusDistance(), 320.0f);
		// The focal length is not supplied: the core's stands.
		Tessaly::AnimationState State;
		CAM_GetCameraState(&State);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), State.FocalLength);
	}

	// In review the reviewed picture falls on Live Link's filmback while it supplies one, and the
	// field of view read is that picture's, not the take's recorded one.
	TEST_F(FCameraValueFunctions, InReviewTheFieldOfViewIsOnLiveLinksFilmback)
	{
		ReviewTakeAt(35.0f);
		FScopedLiveLinkClient LiveLink;
		TSharedPtr<FLiveLinkTestSource> Source = LiveLink.AddSource(TEXT("Lens Source"));
		FLiveLinkCameraStaticData StaticData;
		StaticData.FilmBackWidth = 36.0f;
		StaticData.FilmBackHeight = 24.0f;
		Source->AddCameraSubject(TEXT("Lens"), StaticData);
		// The frame can stay at its defaults, since the filmback size is carried by the static
		// data.
		Source->PushFrame(TEXT("Lens"), FLiveLinkCameraFrameData());
		ASSERT_NO_FATAL_FAILURE(TrackLensOf(*Source));
		Frame->Run(1.0f / 30.0f);
		ASSERT_TRUE(Behaviour().LiveLinkTracking.IsEvaluatingFilmbackWidth());

		double Time = 0.0;
		FVector Location;
		FQuat Rotation;
		float FocalLength, FStop, FocusDistance, Recorded, ShutterAngle, NDFilter;
		int32 ISO = 0;
		ASSERT_TRUE(UVantorFunctions::GetCurrentDisplayedRecordingState(Time, Location, Rotation, FocalLength, FStop, FocusDistance, Recorded, ShutterAngle, ISO, NDFilter));
		// The angle is 2 x atan(36 / (2 x 35)), about 54.4 degrees.
		const float OnLiveLinksFilmback = FMath::RadiansToDegrees(2.0f * FMath::Atan(36.0f / 70.0f));
		// The recorded angle must lie clearly apart from the expected one, or the check below
		// could not tell which was returned.
		ASSERT_GT(FMath::Abs(Recorded - OnLiveLinksFilmback), 1.0f);
		EXPECT_NEAR(UVantorFunctions::GetFOV(), OnLiveLinksFilmback, 0.01f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocalLength(), 35.0f);
	}

	TEST_F(FCameraValueFunctions, FocusSettersKeepTheOtherFocusFields)
	{
		Tessaly::FocusSettings Focus;
		CAM_GetFocusSettings(&Focus);
		// A method other than the default is set first, so a setter that reset the remaining
		// fields would be noticed.
		Focus.FocusMethod = Tessaly::FocusSettings::TrackedTarget;
		CAM_SetFocusSettings(&Focus);

		UVantorFunctions::SetFixedFocusDistance(150.0f);
		UVantorFunctions::SetFocusTargetOffset(12.0f);

		EXPECT_EQ(UVantorFunctions::GetCurrentFocusMethod(), EUCameraFocusMethod::Tracking);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFixedFocusDistance(), 150.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFocusTargetOffset(), 12.0f);
	}

	TEST_F(FCameraValueFunctions, LensAndExposureSettersReachTheLiveCamera)
	{
		UVantorFunctions::SetISO(800);
		UVantorFunctions::SetShutterAngle(90.0f);
		UVantorFunctions::SetFStop(4.0f);
		// The setters write to the core, and the frame carries the values into the live camera
		// state read below.
		Frame->Run(1.0f / 30.0f);

		EXPECT_EQ(UVantorFunctions::GetISO(), 800);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetShutterAngle(), 90.0f);
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFStop(), 4.0f);
		Tessaly::AnimationState State;
		CAM_GetCameraState(&State);
		// With no review and no Live Link source, the field of view is the core's own.
		EXPECT_FLOAT_EQ(UVantorFunctions::GetFOV(), State.FieldOfView);
	}
}
