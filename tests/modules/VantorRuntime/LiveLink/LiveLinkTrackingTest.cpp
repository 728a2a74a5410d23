/*
 * Tests Live Link tracking from a pushed subject frame to the pose, lens data and focus method
 * that result. The fixture registers its own Live Link client with one source; a test adds a
 * subject, calls TrackSubject to store the settings and connect, pushes frames and runs the
 * session so that they are taken up. Results are read from the TRACK_ and CAM_ functions and from
 * the behaviour's tracking object. Tracker, camera and settings are reached through free or static
 * functions, so SetUp and TearDown reset them around each test.
 */
#include "Behaviour/EditorSession.h"
#include "LiveLink/LiveLinkTestSource.h"

#include "VantorFunctions.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/TrackApi.h"

using namespace Tessaly::API;

namespace
{
	const FName Subject(TEXT("Camera"));

	FLiveLinkCameraStaticData LensStaticData()
	{
		FLiveLinkCameraStaticData StaticData;
		StaticData.bIsFocalLengthSupported = true;
		StaticData.bIsApertureSupported = true;
		StaticData.bIsFocusDistanceSupported = true;
		// The width is the only filmback value given; height and aspect ratio are left out, and
		// the lens test expects them not to be evaluated.
		StaticData.FilmBackWidth = 36.0f;
		return StaticData;
	}

	FLiveLinkCameraFrameData CameraFrame(const FVector& Translation, const FRotator& Rotation)
	{
		FLiveLinkCameraFrameData Frame;
		Frame.Transform = FTransform(Rotation, Translation);
		Frame.FocalLength = 85.0f;
		Frame.Aperture = 4.0f;
		Frame.FocusDistance = 250.0f;
		return Frame;
	}

	// A Live Link source with one subject, configured as the tracked one and connected.
	class FLiveLinkTracking : public FEditorSession
	{
	protected:
		void SetUp() override
		{
			FEditorSession::SetUp();
			Source = LiveLink.AddSource(TEXT("Test Source"));
			// Stops tracking first, then puts the camera and the zero transform at the origin, so
			// the poses a test expects don't depend on what ran before.
			TRACK_Shutdown();
			UVantorFunctions::ResetCameraToZero();
			Tessaly::Vector Origin;
			const Tessaly::Quaternion Identity;
			TRACK_SetZeroTransform(&Origin, &Identity);
		}

		void TearDown() override
		{
			TRACK_Shutdown();
			// Default settings and mode None keep the next test from tracking a source that goes
			// away with this fixture.
			UVantorFunctions::SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings());
			UVantorFunctions::SetTrackingMode(EUTrackingMode::None);
			FEditorSession::TearDown();
		}

		// The source must have been added, as its GUID goes into the settings. Settings come
		// first, then the mode, then the connection that uses both. A failed ASSERT leaves only
		// this helper, not the calling test.
		void TrackSubject(bool bOverrideLens)
		{
			FLiveLinkTrackingSettings Settings;
			Settings.TrackingSourceName = TEXT("Test Source");
			Settings.TrackingSourceGUID = Source->GetGuid().ToString(EGuidFormats::Digits);
			Settings.SubjectName = Subject.ToString();
			// Stays true even for the transform subject below, which must still yield no camera
			// data.
			Settings.IsCameraRole = true;
			Settings.OverrideLensInformation = bOverrideLens;
			ASSERT_TRUE(UVantorFunctions::SetLiveLinkTrackingSettings(Settings));
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::LiveLink));
			ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		}

		void SetFocusMethod(uint8 Method)
		{
			Tessaly::FocusSettings Focus;
			// Reads the current settings first, so that writing them back changes the focus method
			// alone.
			CAM_GetFocusSettings(&Focus);
			Focus.FocusMethod = Method;
			CAM_SetFocusSettings(&Focus);
		}

		uint8 FocusMethod()
		{
			Tessaly::FocusSettings Focus;
			CAM_GetFocusSettings(&Focus);
			return Focus.FocusMethod;
		}

		void RunFrame() { Frame->Run(1.0f / 30.0f); }
		::FLiveLinkTracking& Tracking() { return Behaviour().LiveLinkTracking; }

		// Being a member, it registers its client while the fixture is constructed, before SetUp
		// runs.
		FScopedLiveLinkClient LiveLink;
		TSharedPtr<FLiveLinkTestSource> Source;
	};

	TEST_F(FLiveLinkTracking, SubjectPoseReachesTheCoreInItsAxisOrderByTheNextFrame)
	{
		Source->AddCameraSubject(Subject, FLiveLinkCameraStaticData());
		TrackSubject(false);
		// The core moves the camera by the tracker's movement from its first sample.
		Source->PushFrame(Subject, CameraFrame(FVector::ZeroVector, FRotator::ZeroRotator));
		RunFrame();
		// The first sample was at zero, so the movement from it equals this whole pose. FRotator
		// takes pitch, yaw, roll: 10, 20, 30.
		Source->PushFrame(Subject, CameraFrame(FVector(100.0, 200.0, 300.0), FRotator(10.0, 20.0, 30.0)));

		RunFrame();
		Tessaly::Vector Position;
		Tessaly::Rotator Rotation;
		ASSERT_TRUE(TRACK_GetTrackingTransform(&Position, &Rotation));
		// The core's x, y, z are the engine's Y, Z, X, so (100, 200, 300) arrives as (200, 300,
		// 100). The angles keep their names and signs.
		EXPECT_FLOAT_EQ(Position.x, 200.0f);
		EXPECT_FLOAT_EQ(Position.y, 300.0f);
		EXPECT_FLOAT_EQ(Position.z, 100.0f);
		EXPECT_NEAR(Rotation.Yaw, 20.0f, 1e-3f);
		EXPECT_NEAR(Rotation.Pitch, 10.0f, 1e-3f);
		EXPECT_NEAR(Rotation.Roll, 30.0f, 1e-3f);

		// The tracking transform is checked after one frame, the camera that follows it after one
		// more.
		RunFrame();
		Tessaly::AnimationState State;
		CAM_GetCameraState(&State);
		EXPECT_NEAR(State.Position.x, 200.0f, 1e-3f);
		EXPECT_NEAR(State.Position.y, 300.0f, 1e-3f);
		EXPECT_NEAR(State.Position.z, 100.0f, 1e-3f);
	}

	TEST_F(FLiveLinkTracking, LensOverrideOffMovesTheCameraOnlyAndLeavesTheFocusMethod)
	{
		SetFocusMethod(Tessaly::FocusSettings::NoFocus);
		// The subject does offer lens data, so only the override setting can be what keeps it from
		// being evaluated.
		Source->AddCameraSubject(Subject, LensStaticData());
		TrackSubject(false);
		Source->PushFrame(Subject, CameraFrame(FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator));

		RunFrame();
		EXPECT_FALSE(Tracking().IsEvaluatingCameraData());
		EXPECT_FALSE(Tracking().IsEvaluatingFocalLength() || Tracking().IsEvaluatingAperture() || Tracking().IsEvaluatingFocusDistance()
			|| Tracking().IsEvaluatingAspectRatio() || Tracking().IsEvaluatingFilmbackWidth() || Tracking().IsEvaluatingFilmbackHeight());
		EXPECT_EQ(FocusMethod(), Tessaly::FocusSettings::NoFocus);
	}

	TEST_F(FLiveLinkTracking, LensOverrideOnKeepsTheLensDataAndSetsFixedFocusOnce)
	{
		SetFocusMethod(Tessaly::FocusSettings::NoFocus);
		Source->AddCameraSubject(Subject, LensStaticData());
		TrackSubject(true);
		Source->PushFrame(Subject, CameraFrame(FVector::ZeroVector, FRotator::ZeroRotator));
		// Created after SetFocusMethod and the connection, so that it counts only the focus
		// changes made while frames run.
		FBusRecorder Bus;

		RunFrame();
		// The second frame would show a repeated change of the focus method; the count below must
		// stay at one.
		RunFrame();
		EXPECT_TRUE(Tracking().IsEvaluatingFocalLength());
		EXPECT_TRUE(Tracking().IsEvaluatingAperture());
		EXPECT_TRUE(Tracking().IsEvaluatingFocusDistance());
		EXPECT_TRUE(Tracking().IsEvaluatingFilmbackWidth());
		EXPECT_FALSE(Tracking().IsEvaluatingFilmbackHeight());
		EXPECT_FALSE(Tracking().IsEvaluatingAspectRatio());
		EXPECT_FLOAT_EQ(Tracking().GetFrameData().FocalLength, 85.0f);
		EXPECT_FLOAT_EQ(Tracking().GetFrameData().FocusDistance, 250.0f);
		EXPECT_EQ(FocusMethod(), Tessaly::FocusSettings::FixedDistance);
		const std::vector<std::string> Events = Bus.Take();
		EXPECT_EQ(std::count(Events.begin(), Events.end(), "FocusSettings"), 1);
	}

	TEST_F(FLiveLinkTracking, FilmbackOfZeroOrLessIsNotEvaluated)
	{
		// Zero and a negative width are both tried, as either would be useless as a filmback size.
		for (float Width : {0.0f, -1.0f})
		{
			FLiveLinkCameraStaticData StaticData = LensStaticData();
			StaticData.FilmBackWidth = Width;
			Source->AddCameraSubject(Subject, StaticData);
			TrackSubject(true);
			Source->PushFrame(Subject, CameraFrame(FVector::ZeroVector, FRotator::ZeroRotator));
			RunFrame();
			// Camera data as a whole is still evaluated; only the width is turned down.
			EXPECT_TRUE(Tracking().IsEvaluatingCameraData());
			EXPECT_FALSE(Tracking().IsEvaluatingFilmbackWidth()) << Width;
			// Disconnects, so that the next width starts with a new connection.
			TRACK_Shutdown();
		}
	}

	TEST_F(FLiveLinkTracking, TransformSubjectDrivesThePoseOnly)
	{
		Source->AddTransformSubject(Subject);
		// The lens override is on, yet a transform subject has no lens data to take over.
		TrackSubject(true);
		FLiveLinkTransformFrameData Transform;
		Transform.Transform = FTransform(FRotator::ZeroRotator, FVector(5.0, 6.0, 7.0));
		Source->PushFrame(Subject, Transform);

		RunFrame();
		EXPECT_FALSE(Tracking().IsEvaluatingCameraData());
		Tessaly::Vector Position;
		Tessaly::Rotator Rotation;
		ASSERT_TRUE(TRACK_GetTrackingTransform(&Position, &Rotation));
		// Same axis order as for a camera subject: (5, 6, 7) becomes (6, 7, 5).
		EXPECT_FLOAT_EQ(Position.x, 6.0f);
		EXPECT_FLOAT_EQ(Position.y, 7.0f);
		EXPECT_FLOAT_EQ(Position.z, 5.0f);
	}

	TEST_F(FLiveLinkTracking, DisabledSubjectShutsTrackingDown)
	{
		Source->AddCameraSubject(Subject, FLiveLinkCameraStaticData());
		TrackSubject(false);
		// Disabled after connecting, so it is the running update that has to notice and stop the
		// tracker.
		LiveLink.Client.SetSubjectEnabled({Source->GetGuid(), Subject}, false);

		RunFrame();
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		EXPECT_FALSE(Tracking().IsSubjectEnabled());
	}

	TEST_F(FLiveLinkTracking, StoredSettingsOutliveTheirSource)
	{
		Source->AddCameraSubject(Subject, FLiveLinkCameraStaticData());
		TrackSubject(true);
		// Only the client lets go of the source; the fixture's pointer keeps the object alive, so
		// its GUID can still be compared below.
		LiveLink.Client.RemoveSource(Source->GetGuid());

		RunFrame();
		const FLiveLinkTrackingSettings Settings = UVantorFunctions::GetLiveLinkTrackingSettings();
		EXPECT_EQ(Settings.TrackingSourceGUID, Source->GetGuid().ToString(EGuidFormats::Digits));
		EXPECT_EQ(Settings.SubjectName, TEXT("Camera"));
		EXPECT_TRUE(Settings.OverrideLensInformation);
		// With no source left, the list holds this one text and not even "None".
		EXPECT_EQ(Tracking().GetAllSourcesNames(), TArray<FString>{TEXT("No sources available")});
	}

	TEST_F(FLiveLinkTracking, ListsSourcesAndTheirEnabledSubjects)
	{
		TSharedPtr<FLiveLinkTestSource> Second = LiveLink.AddSource(TEXT("Second Source"));
		Source->AddCameraSubject(Subject, FLiveLinkCameraStaticData());
		Source->AddTransformSubject(TEXT("Prop"));
		LiveLink.Client.SetSubjectEnabled({Source->GetGuid(), TEXT("Prop")}, false);

		// The extra parentheses keep the commas inside the braces from splitting the macro's
		// arguments.
		EXPECT_EQ(Tracking().GetAllSourcesNames(), (TArray<FString>{TEXT("None"), TEXT("Test Source"), TEXT("Second Source")}));
		// Lower-case digits here, while TrackSubject stores the upper-case form: the lookup must
		// accept both spellings of a GUID.
		const FString Guid = Source->GetGuid().ToString(EGuidFormats::DigitsLower);
		// "Prop" is missing because it was disabled, not because of its role.
		EXPECT_EQ(Tracking().GetAllSubjectsNamesForSource(Guid), (TArray<FString>{TEXT("None"), TEXT("Camera")}));
		// A known source without subjects gives the placeholder alone, without "None".
		EXPECT_EQ(Tracking().GetAllSubjectsNamesForSource(Second->GetGuid().ToString()), TArray<FString>{TEXT("No subjects available")});
		EXPECT_TRUE(Tracking().IsSubjectACameraRole(TEXT("Camera")));
		EXPECT_FALSE(Tracking().IsSubjectACameraRole(TEXT("Prop")));
	}
}
