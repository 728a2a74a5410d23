// The operator window's "Camera Movement" section: locks, scaling, space and joystick speed
// written to the per-user settings file, the rotation reset and the bindings window.
#include "OperatorWindow/OperatorWindowSession.h"

#include "VantorFunctions.h"

#include "Tessaly/API/TrackApi.h"

namespace
{
	class FOperatorCameraMovement : public FOperatorWindowSession
	{
	protected:
		void ClickButtonWithToolTip(const FString& ToolTipStart)
		{
			ASSERT_TRUE(SlateTest::Click(ButtonWithToolTip(ToolTipStart)));
			RunFrames(2);
		}

		void ClickText(const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(Shown(Text)));
			RunFrames(2);
		}

		static void SetScaling(const FVector& Scaling, EUSpace Space)
		{
			FScalingSettings Settings;
			Settings.Scaling = Scaling;
			Settings.Space = Space;
			UVantorFunctions::SetScalingSettings(Settings);
		}

		nlohmann::json Scaling() { return ReadSettings(GlobalSettingsFile())["Scaling"]; }

		// Types into one component of the "Scaling" field (0 X, 1 Y, 2 Z): the home field above it
		// has components of the same labels.
		void TypeIntoScaling(int32 Axis, const FString& Text)
		{
			const TArray<TSharedRef<SWidget>> Components = SlateTest::FindWidgetsOfType(Around(TEXT("Scaling"), TEXT("Quill::Vector3Field")), TEXT("SSpinBox<float>"));
			ASSERT_EQ(Components.Num(), 3);
			const TSharedRef<SSpinBox<float>> Box = StaticCastSharedRef<SSpinBox<float>>(Components[Axis]);
			ASSERT_TRUE(SlateTest::Click(Box));
			ASSERT_TRUE(Box->IsInTextMode());
			SlateTest::Type(Text);
			SlateTest::PressKey(EKeys::Enter);
			RunFrames();
		}
	};
}

TEST_F(FOperatorCameraMovement, DollyLocksTheCoresForwardAxisAloneAndKeepsTheSpeed)
{
	OpenOperatorWindow();
	ClickButtonWithToolTip(TEXT("Ignore Forward/Backward camera movement."));
	const nlohmann::json Axis = ReadSettings(GlobalSettingsFile())["Axis"];
	// The core's axes are the engine's exchanged: the engine's X is the core's Z.
	const nlohmann::json Expected = {{"LocationX", 0}, {"LocationY", 0}, {"LocationZ", 1}, {"RotationPitch", 0}, {"RotationRoll", 0}, {"RotationYaw", 0}};
	EXPECT_EQ(Axis["AxisLockSettings"], Expected) << Axis.dump();
	EXPECT_EQ(Axis["JoystickSpeed"].get<double>(), 1.0);
	EXPECT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bLocationX);

	// A second click unlocks it.
	ClickButtonWithToolTip(TEXT("Ignore Forward/Backward camera movement."));
	EXPECT_EQ(ReadSettings(GlobalSettingsFile())["Axis"]["AxisLockSettings"]["LocationZ"], 0);
}

TEST_F(FOperatorCameraMovement, TheScalingButtonsWorkOnEveryComponentAndKeepTheSpace)
{
	OpenOperatorWindow();
	struct FCase
	{
		FVector From;
		const TCHAR* Button;
		double X, Y, Z;
	};
	const FCase Cases[] = {
		{FVector(1.0, 0.5, 2.0), TEXT("-1"), 0.0, 0.0, 1.0},
		{FVector(0.0, 0.0, 1.0), TEXT("-1"), 0.0, 0.0, 0.0},
		{FVector(0.0, 0.0, 0.0), TEXT("+1"), 1.0, 1.0, 1.0},
		{FVector(1.0, 1.0, 1.0), TEXT("1/10x"), double(0.1f), double(0.1f), double(0.1f)},
		{FVector(3.0, 0.5, 2.0), TEXT("ONE"), 1.0, 1.0, 1.0},
		{FVector(3.0, 0.5, 2.0), TEXT("2x"), 6.0, 1.0, 4.0},
		{FVector(3.0, 0.5, 2.0), TEXT("1/2x"), 1.5, 0.25, 1.0},
		{FVector(3.0, 0.5, 2.0), TEXT("10x"), 30.0, 5.0, 20.0},
	};
	for (const FCase& Case : Cases)
	{
		SetScaling(Case.From, EUSpace::Global);
		RunFrames();
		ClickText(Case.Button);
		const nlohmann::json Stored = Scaling();
		EXPECT_EQ(Stored["X"].get<double>(), Case.X) << TCHAR_TO_UTF8(Case.Button);
		EXPECT_EQ(Stored["Y"].get<double>(), Case.Y) << TCHAR_TO_UTF8(Case.Button);
		EXPECT_EQ(Stored["Z"].get<double>(), Case.Z) << TCHAR_TO_UTF8(Case.Button);
		EXPECT_EQ(Stored["Space"], 2) << TCHAR_TO_UTF8(Case.Button);
	}
	EXPECT_EQ(0.1f, 0.10000000149011612);
}

TEST_F(FOperatorCameraMovement, ATypedScalingComponentWritesTheVectorWithTheSpaceAndNoNegative)
{
	OpenOperatorWindow();
	SetScaling(FVector(1.0, 0.5, 2.0), EUSpace::Global);
	RunFrames();
	const float JoystickSpeed = UVantorFunctions::GetJoystickInputSpeed();
	TypeIntoScaling(1, TEXT("3"));
	RunFrames();
	nlohmann::json Stored = Scaling();
	EXPECT_EQ(Stored["X"].get<double>(), 1.0);
	EXPECT_EQ(Stored["Y"].get<double>(), 3.0);
	EXPECT_EQ(Stored["Z"].get<double>(), 2.0);
	EXPECT_EQ(Stored["Space"], 2);
	TypeIntoScaling(0, TEXT("-2"));
	RunFrames();
	EXPECT_EQ(Scaling()["X"].get<double>(), 0.0) << "the store raises a negative factor to 0";
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), JoystickSpeed);
}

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

TEST_F(FOperatorCameraMovement, TheJoystickSpeedWritesEachChangeAndKeepsTheLocks)
{
	OpenOperatorWindow();
	ClickButtonWithToolTip(TEXT("Ignore camera pan."));
	ASSERT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bRotationYaw);
	TypeInto(TEXT("Joystick Speed"), TEXT("250"));
	EXPECT_FLOAT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 100.0f);
	TypeInto(TEXT("Joystick Speed"), TEXT("2.5"));
	RunFrames();
	const nlohmann::json Axis = ReadSettings(GlobalSettingsFile())["Axis"];
	EXPECT_EQ(Axis["JoystickSpeed"].get<double>(), 2.5);
	EXPECT_TRUE(UVantorFunctions::GetAxisInputSettings().AxisLock.bRotationYaw) << "the runtime's speed setter keeps the locks";
}

TEST_F(FOperatorCameraMovement, ResetClearsTheRotationOffsetsAndOpenBindingsBringsUpItsTab)
{
	OpenOperatorWindow();
	const Tessaly::Rotator Offset{30.0f, 10.0f, 5.0f};
	Tessaly::API::TRACK_SetLocalRotationOffset(&Offset);
	Tessaly::API::TRACK_SetGlobalRotationOffset(&Offset);

	ClickText(TEXT("Reset Camera Rotation"));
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

	ASSERT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorJoystickBindingTabId)));
	ClickText(TEXT("Open Bindings"));
	EXPECT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(VantorJoystickBindingTabId)));
}
