// The operator window's "Camera Movement" section: locks, scaling, space and joystick speed
// written to the per-user settings file, the scaling's axes as the tracked camera moves, the
// rotation reset and the bindings window.
#include "OperatorWindow/OperatorWindowSession.h"

#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"

#include "Tessaly/API/TrackApi.h"

namespace
{
	// Drives the window through clicks and typed text, then compares the outcome at three places:
	// the settings file, the runtime's functions and the movement of the tracked camera. The
	// helpers run frames after an input so that the window and the store have caught up before a
	// test reads them. Tests that move the camera start a custom tracker and feed it samples;
	// TearDown stops tracking before the base fixture takes the rest down.
	class FOperatorCameraMovement : public FOperatorWindowSession
	{
	protected:
		void ClickButtonWithToolTip(const FString& ToolTipStart)
		{
			// A failed assertion leaves just this helper; the calling test goes on and reports its
			// own failures too.
			ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(ToolTipStart)));
			RunFrames(2);
		}

		void ClickText(const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(Shown(Text)));
			RunFrames(2);
		}

		// Writes factors and space together through the library, bypassing the window. Tests use
		// it to reach a known start, then run frames so that the window shows it.
		static void SetScaling(const FVector& Scaling, EUSpace Space)
		{
			FScalingSettings Settings;
			Settings.Scaling = Scaling;
			Settings.Space = Space;
			UVantorFunctions::SetScalingSettings(Settings);
		}

		// Reads the file again at each call, so the result is what is on disk at that moment. A
		// value kept by the caller does not follow later changes.
		nlohmann::json Scaling() { return ReadSettings(GlobalSettingsFile())["Scaling"]; }

		// The spin box beside its caption in the "Scaling" field: the home field above it has
		// components of the same captions.
		TSharedPtr<SSpinBox<float>> ScalingComponent(const FString& Caption)
		{
			for (const TSharedRef<SWidget>& Box : SlateTest::FindWidgetsOfType(Around(TEXT("Scaling"), TEXT("Quill::Vector3Field")), TEXT("SHorizontalBox")))
			{
				const TArray<TSharedRef<SWidget>> SpinBoxes = SlateTest::FindWidgetsOfType(Box, TEXT("SSpinBox<float>"));
				const bool bCaptioned = SlateTest::FindWidgetsOfType(Box, TEXT("STextBlock")).ContainsByPredicate([&Caption](const TSharedRef<SWidget>& Text) {
					return StaticCastSharedRef<STextBlock>(Text)->GetText().ToString() == Caption;
				});
				// A component's own box holds one spin box and its caption. A box around several
				// components contains the caption too, but more than one spin box, and is passed
				// over.
				if (SpinBoxes.Num() == 1 && bCaptioned) return StaticCastSharedRef<SSpinBox<float>>(SpinBoxes[0]);
			}
			// Records a failure without ending the test, so callers must be ready for the null
			// that follows.
			ADD_FAILURE() << "no \"" << TCHAR_TO_UTF8(*Caption) << "\" in the \"Scaling\" field";
			return nullptr;
		}

		float ShownScaling(const FString& Caption)
		{
			const TSharedPtr<SSpinBox<float>> Box = ScalingComponent(Caption);
			// -1 stands for a component that was not found. It cannot be mistaken for a stored
			// factor, because the store raises negative ones to 0.
			return Box ? Box->GetValue() : -1.0f;
		}

		void TypeIntoScaling(const FString& Caption, const FString& Text)
		{
			const TSharedPtr<SSpinBox<float>> Box = ScalingComponent(Caption);
			ASSERT_TRUE(Box);
			// The click turns the spin box into a text field; the text is typed into it and Enter
			// commits the value.
			ASSERT_TRUE(SlateTest::Click(Box.ToSharedRef()));
			ASSERT_TRUE(Box->IsInTextMode());
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}

		static void StartCustomTracker()
		{
			// The mode is chosen before connecting, so that the connection is made to the custom
			// tracker.
			ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::Custom));
			ASSERT_TRUE(UVantorFunctions::ConnectTracking());
		}

		void TearDown() override
		{
			// Also runs after tests that started no tracker, so they need no clean-up of their
			// own.
			UVantorFunctions::ShutdownTracking();
			FOperatorWindowSession::TearDown();
		}

		// How far the camera goes, in the engine's axes, while the unturned tracker moves by the
		// engine vector.
		FVector CameraMoveFor(const FVector& TrackerMove)
		{
			// A sample at the origin comes first. Measuring from there makes the result
			// independent of where an earlier case left the camera.
			Push(FVector::ZeroVector);
			const FVector From = UVantorFunctions::GetVantorTransform().GetLocation();
			Push(TrackerMove);
			return UVantorFunctions::GetVantorTransform().GetLocation() - From;
		}

		// The move the tracker's each axis makes in CameraMoveFor, and the camera's at scale 1.
		static FVector TrackerMove() { return FVector(0.01, 0.02, 0.03); }
		// The three axes move by different lengths, so a factor applied to the wrong axis gives a
		// different vector. Doubling X, for instance, gives lengths in the ratio 2 : 2 : 3 instead
		// of 1 : 2 : 3.
		static FVector UnscaledCameraMove() { return TrackerMove() * double(UVantorFunctions::GetTrackingToWorldUnits()); }

	private:
		void Push(const FVector& Location)
		{
			// Each sample gets a timecode of its own, one frame later at 25 frames per second:
			// sample 24 is second 1, frame 24, and sample 25 is second 2, frame 0.
			++Sample;
			EXPECT_TRUE(UVantorFunctions::UpdateCustomTracker(Location, FRotator::ZeroRotator, FTimecode(0, 0, 1 + Sample / 25, Sample % 25, false), FFrameRate(25, 1)));
			RunFrames();
		}

		// Counts on through the whole test, so timecodes do not repeat between calls of
		// CameraMoveFor.
		int32 Sample = 0;
	};

	// One axis doubled: the caption to type beside, the factors expected in the engine's order,
	// and the text that GetCurrentScale gives for them.
	struct FAxisCase
	{
		const TCHAR* Caption;
		FVector Factors;
		const TCHAR* Scale;
	};
	// Each caption names the engine axis its factor scales: X forward, Y right, Z up.
	const FAxisCase AxisCases[] = {
		{TEXT("X"), FVector(2.0, 1.0, 1.0), TEXT("X:2.0 YZ: 1.0")},
		{TEXT("Y"), FVector(1.0, 2.0, 1.0), TEXT("X:1.0 Y: 2.0 Z: 1.0")},
		{TEXT("Z"), FVector(1.0, 1.0, 2.0), TEXT("XY: 1.0 Z: 2.0")},
	};

	// The settings file keeps the core's axes: its X is the engine's Y (right), its Y the
	// engine's Z (up), its Z the engine's X (forward).
	void ExpectStoredScaling(const nlohmann::json& Stored, const FVector& Engine, const char* What)
	{
		// Engine factors (1, 3, 2) are therefore expected in the file as X 3, Y 2, Z 1.
		EXPECT_EQ(Stored["X"].get<double>(), Engine.Y) << What;
		EXPECT_EQ(Stored["Y"].get<double>(), Engine.Z) << What;
		EXPECT_EQ(Stored["Z"].get<double>(), Engine.X) << What;
	}
}

// Clicks one lock on and off again, reading the file after each click.
TEST_F(FOperatorCameraMovement, DollyLocksTheCoresForwardAxisAloneAndKeepsTheSpeed)
{
	OpenOperatorWindow();
	ClickButtonWithToolTip(TEXT("Ignore Forward/Backward camera movement."));
	const nlohmann::json Axis = ReadSettings(GlobalSettingsFile())["Axis"];
	// The core's axes are the engine's exchanged: the engine's X is the core's Z.
	const nlohmann::json Expected = {{"LocationX", 0}, {"LocationY", 0}, {"LocationZ", 1}, {"RotationPitch", 0}, {"RotationRoll", 0}, {"RotationYaw", 0}};
	// The whole object is compared, so a second axis locked by mistake fails as well.
	EXPECT_EQ(Axis["AxisLockSettings"], Expected) << Axis.dump();
	EXPECT_EQ(Axis["JoystickSpeed"].get<double>(), 1.0);
	EXPECT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX);

	// A second click unlocks it.
	ClickButtonWithToolTip(TEXT("Ignore Forward/Backward camera movement."));
	EXPECT_EQ(ReadSettings(GlobalSettingsFile())["Axis"]["AxisLockSettings"]["LocationZ"], 0);
}

// Presses each button from a start of its own and checks the file, the runtime and the space,
// which has to survive the change.
TEST_F(FOperatorCameraMovement, TheScalingButtonsWorkOnEveryComponentAndKeepTheSpace)
{
	OpenOperatorWindow();
	struct FCase
	{
		FVector From;
		const TCHAR* Button;
		FVector To;
	};
	// Subtracting stops at 0 for each component: from (1, 0.5, 2) the "-1" button gives (0, 0, 1),
	// not -0.5 in the middle. The tenth is written as double(0.1f) because the factor passes
	// through a float.
	const FCase Cases[] = {
		{FVector(1.0, 0.5, 2.0), TEXT("-1"), FVector(0.0, 0.0, 1.0)},
		{FVector(0.0, 0.0, 1.0), TEXT("-1"), FVector(0.0, 0.0, 0.0)},
		{FVector(0.0, 0.0, 0.0), TEXT("+1"), FVector(1.0, 1.0, 1.0)},
		{FVector(1.0, 1.0, 1.0), TEXT("1/10x"), FVector(double(0.1f), double(0.1f), double(0.1f))},
		{FVector(3.0, 0.5, 2.0), TEXT("ONE"), FVector(1.0, 1.0, 1.0)},
		{FVector(3.0, 0.5, 2.0), TEXT("2x"), FVector(6.0, 1.0, 4.0)},
		{FVector(3.0, 0.5, 2.0), TEXT("1/2x"), FVector(1.5, 0.25, 1.0)},
		{FVector(3.0, 0.5, 2.0), TEXT("10x"), FVector(30.0, 5.0, 20.0)},
	};
	for (const FCase& Case : Cases)
	{
		// Set anew for each row, so no row builds on the result of the one before.
		SetScaling(Case.From, EUSpace::Global);
		RunFrames();
		ClickText(Case.Button);
		const nlohmann::json Stored = Scaling();
		ExpectStoredScaling(Stored, Case.To, TCHAR_TO_UTF8(Case.Button));
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, Case.To) << TCHAR_TO_UTF8(Case.Button);
		EXPECT_EQ(Stored["Space"], 2) << TCHAR_TO_UTF8(Case.Button);
	}
	// Shows why the table does not say 0.1: a float tenth widened to double is this number, and an
	// exact comparison with 0.1 would fail.
	EXPECT_EQ(0.1f, 0.10000000149011612);
}

// Types into two components in turn and checks that the others, the space and the joystick speed
// keep their values.
TEST_F(FOperatorCameraMovement, ATypedScalingComponentWritesTheVectorWithTheSpaceAndNoNegative)
{
	OpenOperatorWindow();
	SetScaling(FVector(1.0, 0.5, 2.0), EUSpace::Global);
	RunFrames();
	// Kept for the comparison at the end, since scaling and speed belong to the same section of
	// the window.
	const float JoystickSpeed = UVantorFunctions::GetJoystickInputSpeed();
	TypeIntoScaling(TEXT("Y"), TEXT("3"));
	RunFrames();
	const nlohmann::json Stored = Scaling();
	ExpectStoredScaling(Stored, FVector(1.0, 3.0, 2.0), "Y typed");
	EXPECT_EQ(Stored["Space"], 2);
	TypeIntoScaling(TEXT("X"), TEXT("-2"));
	RunFrames();
	ExpectStoredScaling(Scaling(), FVector(0.0, 3.0, 2.0), "the store raises a negative factor to 0");
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), JoystickSpeed);
}

// Ties the captions to real movement: a 2 typed beside a caption must double the camera's way
// along that axis and leave the other two alone.
TEST_F(FOperatorCameraMovement, EachTypedScalingFactorScalesTheEngineAxisItsCaptionNames)
{
	OpenOperatorWindow();
	StartCustomTracker();
	for (const FAxisCase& Case : AxisCases)
	{
		// Back to 1 on each axis, otherwise the factor typed in the previous case would still be
		// in force.
		SetScaling(FVector(1.0), EUSpace::Global);
		RunFrames();
		TypeIntoScaling(Case.Caption, TEXT("2"));
		EXPECT_EQ(ShownScaling(Case.Caption), 2.0f) << TCHAR_TO_UTF8(Case.Caption);
		const FVector Moved = CameraMoveFor(TrackerMove());
		// Compared with a tolerance per component, because the location has passed through the
		// tracking's calculations.
		EXPECT_TRUE(Moved.Equals(UnscaledCameraMove() * Case.Factors, 1e-3)) << TCHAR_TO_UTF8(Case.Caption) << ": " << TCHAR_TO_UTF8(*Moved.ToString());
	}
}

// The same movements without the window, and in the up-aligned space. The tracker is not turned,
// so the expected moves match those of the Global case.
TEST_F(FOperatorCameraMovement, EachScalingFactorOfTheLibraryScalesTheEngineAxisItNames)
{
	StartCustomTracker();
	for (const FAxisCase& Case : AxisCases)
	{
		SetScaling(Case.Factors, EUSpace::LocalUpAligned);
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, Case.Factors) << TCHAR_TO_UTF8(Case.Caption);
		// The text joins neighbouring axes with equal factors: (2, 1, 1) gives one number for YZ,
		// while (1, 2, 1) lists three, as X and Z are not neighbours.
		EXPECT_EQ(UVCamFunctions::GetCurrentScale().ToString(), FString(Case.Scale));
		const FVector Moved = CameraMoveFor(TrackerMove());
		EXPECT_TRUE(Moved.Equals(UnscaledCameraMove() * Case.Factors, 1e-3)) << TCHAR_TO_UTF8(Case.Caption) << ": " << TCHAR_TO_UTF8(*Moved.ToString());
	}
}

// Loads a file with the core's factor X set to 2 and expects the engine's Y to be doubled, in the
// movement, the window and the library alike.
TEST_F(FOperatorCameraMovement, AStoredScalingWrittenBeforeTheEngineAxesMovesTheCameraAsItDid)
{
	// The core's factor X, which the window used to show under "X", has always scaled moves to the right.
	const FString File = FPaths::ConvertRelativePathToFull(FPaths::ProjectDir() / TEXT("Earlier.cfg"));
	// The core writes the file first, so the edited copy has its other sections complete.
	ASSERT_TRUE(UVantorFunctions::SaveGlobalConfigTo(File));
	// Parsing without exceptions returns a discarded value on bad input, which the next line
	// catches as not being an object.
	nlohmann::json Earlier = nlohmann::json::parse(ReadTextFile(File), nullptr, false);
	ASSERT_TRUE(Earlier.is_object());
	Earlier["Scaling"] = {{"Space", 2}, {"X", 2.0}, {"Y", 1.0}, {"Z", 1.0}};
	// The stream is a temporary and closes at the end of the statement, so the text is fully
	// written before the file is loaded.
	std::ofstream(TCHAR_TO_UTF8(*File)) << Earlier.dump();
	ASSERT_TRUE(UVantorFunctions::LoadGlobalConfigFrom(File));

	OpenOperatorWindow();
	StartCustomTracker();
	const FVector Moved = CameraMoveFor(TrackerMove());
	EXPECT_TRUE(Moved.Equals(UnscaledCameraMove() * FVector(1.0, 2.0, 1.0), 1e-3)) << TCHAR_TO_UTF8(*Moved.ToString());
	EXPECT_EQ(ShownScaling(TEXT("Y")), 2.0f);
	EXPECT_EQ(ShownScaling(TEXT("X")), 1.0f);
	EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, FVector(1.0, 2.0, 1.0));
	EXPECT_EQ(UVCamFunctions::GetCurrentScale().ToString(), FString(TEXT("X:1.0 Y: 2.0 Z: 1.0")));
}

// Walks through the three stored values: 1 for up-aligned, 2 for Global, and 0 for Local, which
// has no click target here and is reached by clicking the lit toggle again.
TEST_F(FOperatorCameraMovement, TheSpaceTogglesLightTheStoredSpaceAndTheLitOneGoesToLocal)
{
	OpenOperatorWindow();
	const FString UpAligned = TEXT("Local Up Aligned:");
	const FString Global = TEXT("Global:");
	SetScaling(FVector(1.0), EUSpace::Global);
	RunFrames();
	ClickButtonWithToolTip(UpAligned);
	EXPECT_EQ(Scaling()["Space"], 1);
	ClickButtonWithToolTip(Global);
	EXPECT_EQ(Scaling()["Space"], 2);
	ClickButtonWithToolTip(Global);
	EXPECT_EQ(Scaling()["Space"], 0);
	EXPECT_EQ(UVantorFunctions::GetScalingSettings().Space, EUSpace::Local);
}

// Sets a lock first, then changes the speed twice, to show that writing the one leaves the other
// in place.
TEST_F(FOperatorCameraMovement, TheJoystickSpeedWritesEachChangeAndKeepsTheLocks)
{
	OpenOperatorWindow();
	ClickButtonWithToolTip(TEXT("Ignore camera pan."));
	ASSERT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bRotationYaw);
	TypeInto(TEXT("Joystick Speed"), TEXT("250"));
	// 250 was typed, and 100 is what the runtime holds: the upper limit applies to typed values
	// too.
	EXPECT_FLOAT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 100.0f);
	TypeInto(TEXT("Joystick Speed"), TEXT("2.5"));
	RunFrames();
	const nlohmann::json Axis = ReadSettings(GlobalSettingsFile())["Axis"];
	// 2.5 has an exact float value, so it can be compared in double without a tolerance.
	EXPECT_EQ(Axis["JoystickSpeed"].get<double>(), 2.5);
	EXPECT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bRotationYaw) << "the runtime's speed setter keeps the locks";
}

// Gives the core both rotation offsets, resets them through the window and reads them back, then
// opens the bindings tab from its button.
TEST_F(FOperatorCameraMovement, ResetClearsTheRotationOffsetsAndOpenBindingsBringsUpItsTab)
{
	OpenOperatorWindow();
	const Tessaly::Rotator Offset{30.0f, 10.0f, 5.0f};
	Tessaly::API::TRACK_SetLocalRotationOffset(&Offset);
	Tessaly::API::TRACK_SetGlobalRotationOffset(&Offset);

	ClickText(TEXT("Reset Camera Rotation"));
	// Started at 1, so a zero below must have been written by the getter and is not just an
	// untouched variable.
	Tessaly::Rotator Local{1.0f, 1.0f, 1.0f};
	Tessaly::Rotator Global{1.0f, 1.0f, 1.0f};
	Tessaly::API::TRACK_GetLocalRotationOffset(&Local);
	Tessaly::API::TRACK_GetGlobalRotationOffset(&Global);
	for (const Tessaly::Rotator& Reset : {Local, Global})
	{
		EXPECT_EQ(Reset.Yaw, 0.0f);
		EXPECT_EQ(Reset.Pitch, 0.0f);
		EXPECT_EQ(Reset.Roll, 0.0f);
	}

	// The tab must not be open yet, or finding it after the click would say nothing about the
	// button.
	ASSERT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorJoystickBindingTabId)));
	ClickText(TEXT("Open Bindings"));
	EXPECT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorJoystickBindingTabId)));
}
