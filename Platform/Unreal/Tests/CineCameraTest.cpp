/*
 * Checks how a cine camera turns a field of view into a focal length and back, and how its lens
 * limits reach the view. SetFieldOfView derives the focal length from sensor width and squeeze;
 * GetCameraView goes the other way, fills an FMinimalViewInfo and writes clamped settings back
 * into the camera. SetCurrentFocalLength alone does not clamp, so the limits show only after
 * GetCameraView. Cameras are spawned into the world of the fixture's editor frame.
 */
#include "CineCameraActor.h"
#include "EditorFrame.h"
#include "Engine/World.h"
#include "EnginePrinters.h"

#include <gtest/gtest.h>

namespace
{
	class CineCameraComponent : public testing::Test
	{
	protected:
		UCineCameraComponent* SpawnCamera()
		{
			return Frame.GetEditorWorld()->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator)->GetCineCameraComponent();
		}

		FEditorFrame Frame;
	};

	TEST_F(CineCameraComponent, FieldOfViewSetsTheFocalLengthFromTheSensorWidth)
	{
		UCineCameraComponent* Camera = SpawnCamera();
		Camera->Filmback.SensorWidth = 36.0f;
		Camera->SetFieldOfView(39.5978f);
		// Half the sensor over the tangent of half the angle: 18 / tan(19.7989 degrees) = 18 /
		// 0.36 = 50.
		EXPECT_NEAR(Camera->CurrentFocalLength, 50.0f, 1e-3);
		EXPECT_FLOAT_EQ(Camera->FieldOfView, 39.5978f);
	}

	// The focal length is taken over the desqueezed width, so the view reads back the field of
	// view that was set.
	TEST_F(CineCameraComponent, AFieldOfViewSetOnASqueezedLensIsTheViewsFieldOfView)
	{
		struct FCase
		{
			float Squeeze;
			float FocalLength;
		};
		const FCase Cases[] = {{1.0f, 50.0f}, {1.5f, 75.0f}, {2.0f, 100.0f}};
		for (const FCase& Case : Cases)
		{
			UCineCameraComponent* Camera = SpawnCamera();
			Camera->Filmback.SensorWidth = 36.0f;
			Camera->LensSettings.SqueezeFactor = Case.Squeeze;
			Camera->SetFieldOfView(39.5978f);
			// A squeeze of 1.5 makes the width 36 * 1.5 = 54, and 27 / 0.36 = 75.
			EXPECT_NEAR(Camera->CurrentFocalLength, Case.FocalLength, 2e-3) << Case.Squeeze;
			EXPECT_NEAR(Camera->GetHorizontalFieldOfView(), 39.5978f, 1e-3) << Case.Squeeze;
			FMinimalViewInfo View;
			Camera->GetCameraView(0.0f, View);
			EXPECT_NEAR(View.FOV, 39.5978f, 1e-3) << Case.Squeeze;
		}
	}

	TEST_F(CineCameraComponent, TheViewAppliesTheLensLimits)
	{
		UCineCameraComponent* Camera = SpawnCamera();
		Camera->Filmback = FCameraFilmbackSettings{36.0f, 24.0f};
		Camera->LensSettings.MinFocalLength = 24.0f;
		Camera->LensSettings.MaxFocalLength = 70.0f;
		Camera->LensSettings.MinFStop = 2.0f;
		Camera->LensSettings.MinimumFocusDistance = 300.0f;
		Camera->SetCurrentFocalLength(10.0f);
		Camera->CurrentAperture = 1.4f;
		Camera->FocusSettings.ManualFocusDistance = 10.0f;
		EXPECT_FLOAT_EQ(Camera->CurrentFocalLength, 10.0f);

		FMinimalViewInfo View;
		Camera->GetCameraView(0.0f, View);
		EXPECT_FLOAT_EQ(Camera->CurrentFocalLength, 24.0f);
		EXPECT_FLOAT_EQ(Camera->CurrentAperture, 2.0f);
		// The lens limit is in millimetres and the focus distance in centimetres, so 300 becomes
		// 30.
		EXPECT_FLOAT_EQ(Camera->FocusSettings.ManualFocusDistance, 30.0f);
		EXPECT_FLOAT_EQ(Camera->Filmback.SensorAspectRatio, 1.5f);
		// 2 * atan(18 / 24) = 73.7398 degrees, from the clamped focal length of 24 and not the 10
		// that was set.
		EXPECT_NEAR(View.FOV, 73.7398f, 1e-3);

		EXPECT_FLOAT_EQ(View.AspectRatio, 1.5f);

		// An anamorphic squeeze widens the view and its picture, not the filmback.
		Camera->LensSettings.SqueezeFactor = 2.0f;
		Camera->GetCameraView(0.0f, View);
		// The half width doubles to 36, and 2 * atan(36 / 24) = 112.6199 degrees.
		EXPECT_NEAR(View.FOV, 112.6199f, 1e-3);
		EXPECT_FLOAT_EQ(View.AspectRatio, 3.0f);
		EXPECT_FLOAT_EQ(Camera->Filmback.SensorAspectRatio, 1.5f);
	}

	TEST_F(CineCameraComponent, PostProcessDefaultsAreTheEngines)
	{
		const FPostProcessSettings Defaults;
		EXPECT_EQ(Defaults.CameraShutterSpeed, 60.0f);
		EXPECT_EQ(Defaults.CameraISO, 100.0f);
		EXPECT_EQ(Defaults.DepthOfFieldFstop, 4.0f);
		EXPECT_FALSE(Defaults.bOverride_DepthOfFieldBladeCount);
		// The casts pin the numbers themselves, so an enumerator inserted before one of these
		// would fail here.
		EXPECT_EQ(int(ECameraFocusMethod::Manual), 1);
		EXPECT_EQ(int(ECameraFocusMethod::Disable), 3);
		EXPECT_EQ(int(AEM_Manual), 2);
	}
}
