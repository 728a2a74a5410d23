/*
 * Checks that the cine camera in the editor world takes over what the core says about pose, lens,
 * filmback, focus and exposure. Some tests go the whole way: they feed the tracker or equip a lens
 * in the core, run a frame and compare the camera with the core's live state. Others skip the
 * core's state and pass a hand-made one to ApplyCameraSettings, where one call stands for one
 * frame. Both ways act on the same camera component, so several tests apply states in sequence to
 * show that nothing from an earlier one sticks.
 */
#include "CameraSession.h"

#include "CompositingElement.h"
#include "Converters/CurvePairConverters.h"
#include "VantorConfig.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"

namespace
{
	void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
	{
		EXPECT_NEAR(Actual.X, Expected.X, 1e-3) << What;
		EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3) << What;
		EXPECT_NEAR(Actual.Z, Expected.Z, 1e-3) << What;
	}
}

class VirtualCameraFollowsCore : public FCameraSession
{
};

TEST_F(VirtualCameraFollowsCore, ActorShowsTheCoreCameraInTheSameFrame)
{
	StartCustomTracker();
	ASSERT_TRUE(Camera());
	Tessaly::LensProfile Lens;
	Tessaly::CameraSettings Settings;
	Tessaly::API::CAM_GetCameraSettings(&Settings);
	// The profile behind the live camera, needed because the f-stop limit, focus limit and blade
	// count come from the lens and not from the animation state.
	ASSERT_TRUE(Tessaly::API::PKG_GetLensProfile(Settings.LensProfile, &Lens));

	// The first sample is where the tracked movement starts from.
	const Tessaly::Vector Positions[] = {{0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 30.0f}, {-5.0f, 150.0f, 2.5f}, {0.0f, 0.0f, 400.0f}};
	const Tessaly::Rotator Rotations[] = {{0.0f, 0.0f, 0.0f}, {10.0f, 20.0f, 0.0f}, {-30.0f, 5.0f, 12.0f}, {0.0f, 90.0f, -45.0f}};
	// The sample times keep rising: 1.0 here, then 2, 3 and 4 in the loop.
	ASSERT_TRUE(Tessaly::API::TRACK_UpdateCustomTracker(&Positions[0], &Rotations[0], 1.0));
	RunFrame();
	for (int32 Index = 1; Index < 4; ++Index)
	{
		ASSERT_TRUE(Tessaly::API::TRACK_UpdateCustomTracker(&Positions[Index], &Rotations[Index], 1.0 + Index));
		RunFrame();
		// Read after the same frame that moved the actor, so a camera lagging one frame behind
		// would differ from it.
		const Tessaly::AnimationState State = LiveState();
		// Rules out that the comparisons below pass merely because camera and core both stayed at
		// the origin.
		EXPECT_FALSE(Camera()->GetActorLocation().Equals(FVector::ZeroVector, 1.0)) << "the pose reached the camera";
		ExpectNear(Camera()->GetActorLocation(), CoreVectorToFVector(State.Position), "location");
		EXPECT_TRUE(Camera()->GetActorQuat().Equals(CoreQuaternionToFQuat(State.Rotation), 1e-4)) << Index;
		EXPECT_TRUE(Camera()->GetActorTransform().Equals(UVantorFunctions::GetVantorTransform(), 1e-3)) << Index;
		EXPECT_NEAR(Cine()->CurrentFocalLength, State.FocalLength, 1e-3);
		EXPECT_FLOAT_EQ(Cine()->FocusSettings.ManualFocusDistance, State.FocusDistance);
		EXPECT_FLOAT_EQ(Cine()->CurrentAperture, State.FStop);
		// The camera's filmback is floored at 0.001, so the expected size takes the same floor.
		EXPECT_FLOAT_EQ(Cine()->Filmback.SensorWidth, FMath::Max(State.SensorWidth, 0.001f));
		EXPECT_FLOAT_EQ(Cine()->Filmback.SensorHeight, FMath::Max(State.SensorHeight, 0.001f));
		EXPECT_FLOAT_EQ(Cine()->LensSettings.MaxFStop, Lens.MaxFStop);
		// The lens value is multiplied by ten on its way to the engine, so a MinFocusRange of 30
		// becomes 300.
		EXPECT_FLOAT_EQ(Cine()->LensSettings.MinimumFocusDistance, Lens.MinFocusRange * 10.0f);
		EXPECT_EQ(Cine()->LensSettings.DiaphragmBladeCount, Lens.BladeCount);
	}
}

namespace
{
	// A plausible state to start from; with a width of 36 the fixed height of 20.25 gives 16:9.
	// Tests overwrite the fields they are about.
	Tessaly::AnimationState StateWith(float SensorWidth, float FocalLength)
	{
		Tessaly::AnimationState State;
		State.SensorWidth = SensorWidth;
		State.SensorHeight = 20.25f;
		State.FocalLength = FocalLength;
		State.FocusDistance = 250.0f;
		State.FStop = 2.8f;
		State.ISO = 800;
		State.ShutterAngle = 180.0f;
		return State;
	}
}

TEST_F(VirtualCameraFollowsCore, FieldOfViewAndLensLimitsFollowTheLens)
{
	Tessaly::LensProfile Lens;
	Lens.MinFocalLength = 24.0f;
	Lens.MaxFocalLength = 70.0f;
	Lens.MinFocusRange = 30.0f;
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, Tessaly::FocusSettings::FixedDistance, false);

	// The angle is 2 x atan(36 / (2 x 50)) = 2 x atan(0.36), about 39.598 degrees.
	EXPECT_NEAR(Cine()->FieldOfView, 39.5978f, 1e-3);
	EXPECT_NEAR(Cine()->CurrentFocalLength, 50.0f, 1e-3);
	EXPECT_FLOAT_EQ(Cine()->LensSettings.MinFocalLength, 24.0f);
	EXPECT_FLOAT_EQ(Cine()->LensSettings.MaxFocalLength, 70.0f);
	EXPECT_FLOAT_EQ(Cine()->LensSettings.MinimumFocusDistance, 300.0f);
	EXPECT_EQ(Cine()->FocusSettings.FocusMethod, ECameraFocusMethod::Manual);

}

// A damaged or zero-width format makes no view: the camera keeps the one it had, says so once,
// and takes the rest of the state; the next usable format gives its view again.
TEST_F(VirtualCameraFollowsCore, AFilmbackWithoutAPositiveWidthOrHeightKeepsTheLastViewWithOneWarning)
{
	Tessaly::LensProfile Lens;
	Lens.MinFocalLength = 24.0f;
	Lens.MaxFocalLength = 70.0f;
	// A usable state goes first, so there is a known view for the damaged formats to leave in
	// place.
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, Tessaly::FocusSettings::FixedDistance, false);
	const float Width = Cine()->Filmback.SensorWidth;
	const float Height = Cine()->Filmback.SensorHeight;
	ASSERT_NEAR(Cine()->FieldOfView, 39.5978f, 1e-3);
	// Counts over the whole captured log, so the number grows from case to case and is compared
	// with a running total.
	const auto Warnings = [this]() {
		int32 Count = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			Count += Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(TEXT("The camera has no view")) ? 1 : 0;
		}
		return Count;
	};
	// NaN needs its own case because it compares false with any number, so a test for values at or
	// below zero would let it through.
	const float Damaged[] = {0.0f, -24.0f, NAN};
	int32 Expected = 0;
	for (const float Value : Damaged)
	{
		for (const bool bWidth : {true, false})
		{
			SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("%s %f"), bWidth ? TEXT("width") : TEXT("height"), Value)));
			// The focal length is 35 here against 50 in the good state, so a view that was applied
			// anyway would show in the field of view.
			Tessaly::AnimationState State = StateWith(bWidth ? Value : 36.0f, 35.0f);
			if (!bWidth) State.SensorHeight = Value;
			for (int32 Frame = 0; Frame < 3; ++Frame)
			{
				// The same damaged state is applied three times, yet the warning count may rise by
				// just one.
				Behaviour().ApplyCameraSettings(State, Lens, Tessaly::FocusSettings::NoFocus, false);
			}
			EXPECT_EQ(Warnings(), ++Expected);
			EXPECT_FLOAT_EQ(Cine()->Filmback.SensorWidth, Width);
			EXPECT_FLOAT_EQ(Cine()->Filmback.SensorHeight, Height);
			EXPECT_NEAR(Cine()->FieldOfView, 39.5978f, 1e-3);
			// The focus method still changes to the new state's, which shows that only the view
			// was held back.
			EXPECT_EQ(Cine()->FocusSettings.FocusMethod, ECameraFocusMethod::Disable);
			// A usable format ends the damaged stretch, so the next case is expected to warn anew.
			Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, Tessaly::FocusSettings::FixedDistance, false);
		}
	}
}

TEST_F(VirtualCameraFollowsCore, ExposureIsPhysicalOnlyInPhysicalMode)
{
	struct FCase
	{
		float ShutterAngle;
		float NDStrength;
		float ShutterSpeed;
		float ISO;
	};
	// The shutter speed is 360 / angle, as the Part's edge cases have it.
	const FCase Cases[] = {{0.0f, 0.0f, 1.0f, 800.0f}, {180.0f, 0.3f, 2.0f, 400.95f}, {90.0f, -1.0f, 4.0f, 800.0f}};
	UVantorFunctions::SetExposureMode(EUExposureMode::Physical);
	// An angle of 0 cannot be divided by and gives 1, 180 gives 2 and 90 gives 4. A density of 0.3
	// scales the ISO by 10^-0.3, so 800 becomes about 400.95, while a negative density leaves it
	// at 800.
	for (const FCase& Case : Cases)
	{
		// The filter strength is held by the core and is not part of the animation state, so it is
		// set before the state is applied.
		Tessaly::API::CAM_SetNDFilterStrength(Case.NDStrength);
		Tessaly::AnimationState State = StateWith(36.0f, 50.0f);
		State.ShutterAngle = Case.ShutterAngle;
		Behaviour().ApplyCameraSettings(State, Tessaly::LensProfile(), 0, false);
		const FPostProcessSettings& PostProcess = Cine()->PostProcessSettings;
		EXPECT_FLOAT_EQ(PostProcess.CameraShutterSpeed, Case.ShutterSpeed) << Case.ShutterAngle;
		EXPECT_NEAR(PostProcess.CameraISO, Case.ISO, 0.01f) << Case.NDStrength;
		EXPECT_FLOAT_EQ(PostProcess.DepthOfFieldFstop, 2.8f);
		// The engine ignores a post-process value whose override flag is off, so correct numbers
		// alone would have no effect.
		EXPECT_TRUE(PostProcess.bOverride_CameraShutterSpeed && PostProcess.bOverride_CameraISO && PostProcess.bOverride_AutoExposureMethod);
	}

	// The same camera still carries the physical values, so leaving the mode has to put the
	// engine's defaults back and clear the shutter override.
	UVantorFunctions::SetExposureMode(EUExposureMode::Unreal);
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Tessaly::LensProfile(), 0, false);
	const FPostProcessSettings Defaults;
	const FPostProcessSettings& PostProcess = Cine()->PostProcessSettings;
	EXPECT_EQ(PostProcess.CameraShutterSpeed, Defaults.CameraShutterSpeed);
	EXPECT_EQ(PostProcess.CameraISO, Defaults.CameraISO);
	EXPECT_EQ(PostProcess.DepthOfFieldFstop, Defaults.DepthOfFieldFstop);
	EXPECT_FALSE(PostProcess.bOverride_CameraShutterSpeed);
	EXPECT_EQ(PostProcess.AutoExposureMethod, AEM_Manual);
	// The strength would otherwise stay in the core for later tests.
	Tessaly::API::CAM_SetNDFilterStrength(0.0f);
}

TEST_F(VirtualCameraFollowsCore, SqueezeComesOnlyFromAnAnamorphicLens)
{
	Tessaly::LensProfile Lens;
	Lens.SqueezeRatio = 2.0f;
	// The lens type is still the default, so the ratio of 2 must be ignored.
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, 0, false);
	EXPECT_FLOAT_EQ(Cine()->LensSettings.SqueezeFactor, 1.0f);
	const float SphericalFieldOfView = Cine()->FieldOfView;

	Lens.LensType = 1;
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, 0, false);
	EXPECT_FLOAT_EQ(Cine()->LensSettings.SqueezeFactor, 2.0f);
	// While the engine squeezes, the filmback keeps its real width and the squeeze shows in the
	// wider field of view instead.
	EXPECT_FLOAT_EQ(Cine()->Filmback.SensorWidth, 36.0f);
	EXPECT_GT(Cine()->FieldOfView, SphericalFieldOfView);
}

// With the plug-in squeezing, the engine squeezes nothing: the factor the engine's squeeze left
// on the camera goes from the first frame, so a spherical 50 mm lens is 50 mm again, and the
// squeeze is only in the filmback's width.
TEST_F(VirtualCameraFollowsCore, WithThePluginSqueezingTheCamerasSqueezeFactorIsOne)
{
	Tessaly::LensProfile Lens;
	Lens.LensType = 1;
	Lens.SqueezeRatio = 2.0f;
	// Runs with the engine squeezing first, to leave a factor of 2 on the camera for the switch
	// below to clear.
	for (int32 FrameIndex = 0; FrameIndex < 2; ++FrameIndex) Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, 0, false);
	ASSERT_FLOAT_EQ(Cine()->LensSettings.SqueezeFactor, 2.0f);
	ASSERT_NEAR(Cine()->CurrentFocalLength, 50.0f, 1e-3);

	// This changes the class default object, which the whole process shares, so the end of the
	// test sets it back.
	GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = false;
	struct FCase
	{
		uint8 LensType;
		float SensorWidth;
		// Over the unsqueezed filmback, as the field of view sets it.
		float FocalLength;
	};
	// The anamorphic filmback is 36 x 2 = 72 wide. Its angle, 2 x atan(72 / 100), is the one a 25
	// mm lens gives over 36, hence 25. The last case returns to a spherical lens to show that
	// neither value sticks.
	const FCase Cases[] = {{0, 36.0f, 50.0f}, {1, 72.0f, 25.0f}, {0, 36.0f, 50.0f}};
	for (const FCase& Case : Cases)
	{
		Lens.LensType = Case.LensType;
		Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, 0, false);
		EXPECT_FLOAT_EQ(Cine()->LensSettings.SqueezeFactor, 1.0f) << int(Case.LensType);
		EXPECT_FLOAT_EQ(Cine()->Filmback.SensorWidth, Case.SensorWidth) << int(Case.LensType);
		EXPECT_NEAR(Cine()->CurrentFocalLength, Case.FocalLength, 1e-3) << int(Case.LensType);
	}
	GetMutableDefault<UVantorConfig>()->bUseUnrealAnamorphic = true;
}

// Each frame starts the range from the lens: the minimum that the field of view divides by
// overscan and squeeze is not divided again the next frame.
TEST_F(VirtualCameraFollowsCore, FocalLengthRangeFromFxFyHoldsOverFrames)
{
	Tessaly::LensProfile Lens;
	Lens.MinFocalLength = 40.0f;
	Lens.MaxFocalLength = 60.0f;
	Lens.LensType = 1;
	Lens.SqueezeRatio = 2.0f;
	Lens.DistortionMode = 1;
	Lens.OverscanFactor = 1.25f;
	Lens.UseAdvanced = 1;
	Lens.UseLensFocalLength = 1;
	Lens.FxFyCurvePair.DefaultValue = {1.5f, 2.0f};
	// fx times the sensor width, 36 x 1.5 = 54, is the lens's own focal length.
	const float FocalLength = 36.0f * 1.5f;
	for (int32 FrameIndex = 0; FrameIndex < 10; ++FrameIndex)
	{
		Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Lens, 0, false);
	}
	// The minimum is min(40, 54) / (1.25 x 2) = 16, and dividing again in the next frame would
	// make it 6.4. The maximum is max(60, 54) = 60, and the height is 54 / 2 = 27.
	EXPECT_FLOAT_EQ(Cine()->LensSettings.MinFocalLength, FMath::Min(40.0f, FocalLength) / (1.25f * 2.0f));
	EXPECT_FLOAT_EQ(Cine()->LensSettings.MaxFocalLength, FMath::Max(60.0f, FocalLength));
	EXPECT_FLOAT_EQ(Cine()->Filmback.SensorHeight, FocalLength / 2.0f);
}

namespace
{
	// The lens equipped in the core for the live camera, the operator at that focal length.
	void EquipInTheCore(const Tessaly::LensProfile& Lens, float FocalLength)
	{
		// Stores the lens under an empty identifier and uses the one written back. The camera
		// settings are read first so that nothing but the lens changes.
		Tessaly::AssetIdentifier Id;
		Tessaly::API::PKG_SetLensProfile({}, &Lens, &Id);
		Tessaly::CameraSettings Settings;
		Tessaly::API::CAM_GetCameraSettings(&Settings);
		Settings.LensProfile = Id;
		ASSERT_TRUE(Tessaly::API::CAM_SetCameraSettings(&Settings));
		Tessaly::API::CAM_SetFocalLength(FocalLength);
	}

	Tessaly::LensProfile ZoomLens(const char* Name)
	{
		Tessaly::LensProfile Lens;
		Lens.Name = Name;
		Lens.FocusType = 1;
		Lens.MinFocalLength = 10.0f;
		Lens.MaxFocalLength = 200.0f;
		return Lens;
	}

	// Asks the component for the view it hands to rendering, which can differ from the field of
	// view stored on it.
	float ViewFieldOfView(UCineCameraComponent& Cine)
	{
		FMinimalViewInfo View;
		Cine.GetCameraView(0.0f, View);
		return View.FOV;
	}
}

// The lens's fx over the sensor width is the focal length the view is made with, whatever the
// operator's focal length.
TEST_F(VirtualCameraFollowsCore, TheLensFocalLengthMakesTheViewOverTheOperators)
{
	Tessaly::LensProfile Lens = ZoomLens("Own Focal Length");
	Lens.UseAdvanced = 1;
	Lens.UseLensFocalLength = 1;
	Lens.FxFyCurvePair.DefaultValue = {2.0f, 3.0f};
	EquipInTheCore(Lens, 35.0f);
	RunFrame();
	const Tessaly::AnimationState State = LiveState();
	// The state keeps the operator's 35; the lens's focal length replaces it only where the view
	// is made.
	ASSERT_FLOAT_EQ(State.FocalLength, 35.0f);
	const float SensorWidth = FMath::Max(State.SensorWidth, 0.001f);
	// With a focal length of twice the sensor width the width cancels out, leaving 2 x atan(1 /
	// 4), about 28.07 degrees.
	const float Expected = FMath::RadiansToDegrees(2.0f * FMath::Atan(1.0f / (2.0f * 2.0f)));
	EXPECT_NEAR(ViewFieldOfView(*Cine()), Expected, 1e-3);
	EXPECT_NEAR(Cine()->CurrentFocalLength, SensorWidth * 2.0f, 1e-3);
	// The height is the focal length over fy, so the sensor width times 2 / 3.
	EXPECT_NEAR(Cine()->Filmback.SensorHeight, SensorWidth * 2.0f / 3.0f, 1e-3);

	// Without the flag the operator's focal length makes it.
	Lens.UseLensFocalLength = 0;
	EquipInTheCore(Lens, 35.0f);
	RunFrame();
	EXPECT_NEAR(Cine()->CurrentFocalLength, 35.0f, 1e-3);
	EXPECT_NEAR(ViewFieldOfView(*Cine()), LiveState().FieldOfView, 1e-3);
}

// With the engine squeezing, the field of view reaches the view as the core computes it, from the
// first frame after a change of squeeze on: the squeeze is set with the field of view.
TEST_F(VirtualCameraFollowsCore, AnAnamorphicViewIsTheCoresFieldOfViewFromTheFirstFrame)
{
	// The setting is shared by the whole process and another test here switches it, so its value
	// is checked before relying on it.
	ASSERT_TRUE(GetDefault<UVantorConfig>()->bUseUnrealAnamorphic);
	struct FCase
	{
		float Squeeze;
		float FocalLength;
	};
	// Squeeze changes from case to case, down to 1 and back up to 2, so a factor left from the
	// previous lens would show.
	const FCase Cases[] = {{2.0f, 50.0f}, {1.5f, 70.0f}, {1.0f, 35.0f}, {2.0f, 35.0f}};
	for (const FCase& Case : Cases)
	{
		Tessaly::LensProfile Lens = ZoomLens("Anamorphic");
		Lens.LensType = 1;
		Lens.SqueezeRatio = Case.Squeeze;
		EquipInTheCore(Lens, Case.FocalLength);
		// The first pass is the first frame after the change, where a squeeze applied one frame
		// late would fail; the others check that the view stays put.
		for (int32 FrameIndex = 0; FrameIndex < 3; ++FrameIndex)
		{
			RunFrame();
			const Tessaly::AnimationState State = LiveState();
			ASSERT_GT(State.FieldOfView, 0.0f);
			EXPECT_NEAR(ViewFieldOfView(*Cine()), State.FieldOfView, 1e-3) << Case.Squeeze;
			EXPECT_NEAR(Cine()->GetHorizontalFieldOfView(), State.FieldOfView, 1e-3) << Case.Squeeze;
			EXPECT_NEAR(Cine()->CurrentFocalLength, Case.FocalLength, 1e-3) << Case.Squeeze;
			EXPECT_FLOAT_EQ(Cine()->LensSettings.SqueezeFactor, Case.Squeeze);
		}
	}
}

TEST_F(VirtualCameraFollowsCore, MainCompositingElementRendersWithTheCamera)
{
	ACompositingElement* Element = Frame->GetEditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
	Behaviour().SetMainCompositingElement(Element);
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Tessaly::LensProfile(), 0, false);
	EXPECT_EQ(Element->CameraSource, ESceneCameraLinkType::Override);
	EXPECT_EQ(Element->FindTargetCamera(), Camera());
	// The element is released before it is destroyed, so the behaviour does not go on using a
	// destroyed actor.
	Behaviour().SetMainCompositingElement(nullptr);
	Element->Destroy();
}

TEST_F(VirtualCameraFollowsCore, NothingIsAppliedWithoutTheCameraActor)
{
	Behaviour().DestroyVantorCameraActor();
	ASSERT_FALSE(Behaviour().IsVantorCameraActorValid());
	// Both calls must return without effect, and neither may bring the camera actor back.
	Behaviour().ApplyCameraSettings(StateWith(36.0f, 50.0f), Tessaly::LensProfile(), 0, false);
	Behaviour().SetCameraState();
	EXPECT_FALSE(Behaviour().IsVantorCameraActorValid());
}
