// The operator window's "Camera Movement" section: the axis locks, the movement scaling and its
// space, the joystick speed, the joystick bindings and the rotation reset.
#include "Windows/VirtualCameraGUI.h"

#include "Framework/Docking/TabManager.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"
#include "Widgets/SQuillVector3Field.h"

namespace
{
	struct FLockToggle
	{
		const TCHAR* Icon;
		const TCHAR* ToolTip;
		bool FAxisLockSettings::*Flag;
	};

	const FLockToggle MovementLocks[] = {
		{TEXT("Quill.AxisLock.LockDolly"),
			TEXT("Ignore Forward/Backward camera movement.(Locks X - Axis translation for Tracking / Joystick input.)\nKeep this unlocked to create Dolly shots"),
			&FAxisLockSettings::bLocationX},
		{TEXT("Quill.AxisLock.LockTruck"),
			TEXT("Ignore Left/Right camera movement.(Locks Y - Axis translation for Tracking / Joystick input.)\nKeep this unlocked to create Trucking shots."),
			&FAxisLockSettings::bLocationY},
		{TEXT("Quill.AxisLock.LockBoom"),
			TEXT("Ignore Up/Down camera movement.(Locks Z - Axis translation for Tracking / Joystick input.)\nKeep this unlocked to create Boom / Pedestal shots."),
			&FAxisLockSettings::bLocationZ},
	};
	const FLockToggle RotationLocks[] = {
		{TEXT("Quill.AxisLock.LockRoll"),
			TEXT("Ignore camera roll.\n(Locks X - Axis rotation for Tracking / Joystick input.), Note: Snaps back to it's actual Roll on unlock. "),
			&FAxisLockSettings::bRotationRoll},
		{TEXT("Quill.AxisLock.LockPan"), TEXT("Ignore camera pan.\n(Locks Z - Axis rotation for Tracking / Joystick input.)"), &FAxisLockSettings::bRotationYaw},
		{TEXT("Quill.AxisLock.LockTilt"),
			TEXT("Ignore camera pitch.\n(Locks Y - Axis rotation for Tracking / Joystick input.), Note: Snaps back to it's actual Tilt on unlock. "),
			&FAxisLockSettings::bRotationPitch},
	};

	struct FScalingButton
	{
		const TCHAR* Caption;
		const TCHAR* ToolTip;
		double (*NewComponent)(double);
	};

	// The factor of "1/10x" is the single-precision 0.1, widened.
	const FScalingButton ScalingSteps[] = {
		{TEXT("+1"), TEXT("For all directions, increase the scaling by 1"), [](double C) { return C + 1.0; }},
		{TEXT("-1"), TEXT("For all directions, decrease the scaling by 1"), [](double C) { return C - 1.0; }},
		{TEXT("2x"), TEXT("For all directions, double the scaling"), [](double C) { return C * 2.0; }},
		{TEXT("1/2x"), TEXT("For all directions, halve the scaling"), [](double C) { return C * 0.5; }},
		{TEXT("10x"), TEXT("For all directions, multiply the scaling by 10"), [](double C) { return C * 10.0; }},
		{TEXT("1/10x"), TEXT("For all directions, use only 1/10th of the scaling"), [](double C) { return C * double(0.1f); }},
	};
	const FScalingButton ScalingReset = {TEXT("ONE"), TEXT("Reset all scaling values to 1"), [](double) { return 1.0; }};

	void ApplyScaling(double (*NewComponent)(double))
	{
		FScalingSettings Settings = UVantorFunctions::GetScalingSettings();
		Settings.Scaling = FVector(NewComponent(Settings.Scaling.X), NewComponent(Settings.Scaling.Y), NewComponent(Settings.Scaling.Z));
		UVantorFunctions::SetScalingSettings(Settings);
	}

	TSharedRef<SWidget> MakeScalingButton(const FScalingButton& Button)
	{
		return SNew(Quill::Button).Text(Button.Caption).ToolTip(Button.ToolTip).OnClicked_Lambda([NewComponent = Button.NewComponent]() {
			ApplyScaling(NewComponent);
		});
	}

	TSharedRef<SWidget> MakeLockToggle(const FLockToggle& Lock)
	{
		return SNew(Quill::Toggle)
			.Icon(Lock.Icon)
			.ToolTip(Lock.ToolTip)
			.IsChecked_Lambda([Flag = Lock.Flag]() { return UVantorFunctions::GetAxisInputSettings().AxisLock.*Flag; })
			.OnToggled_Lambda([Flag = Lock.Flag](bool bLocked) {
				FAxisInputSettings Settings = UVantorFunctions::GetAxisInputSettings();
				Settings.AxisLock.*Flag = bLocked;
				UVantorFunctions::SetAxisInputSettings(Settings);
			});
	}

	// A labelled row of three lock toggles, each a read-modify-write of its flag.
	TSharedRef<SWidget> MakeLockRow(const TCHAR* Label, const TCHAR* ToolTip, const FLockToggle (&Locks)[3])
	{
		return SNew(Quill::Row).Label(Label).ToolTip(ToolTip)
			+ Quill::Row::IconSlot().HAlign(HAlign_Left)[MakeLockToggle(Locks[0])]
			+ Quill::Row::IconSlot().HAlign(HAlign_Left)[MakeLockToggle(Locks[1])]
			+ Quill::Row::IconSlot().HAlign(HAlign_Left)[MakeLockToggle(Locks[2])];
	}

	void SetSpace(EUSpace Space)
	{
		FScalingSettings Settings = UVantorFunctions::GetScalingSettings();
		Settings.Space = Space;
		UVantorFunctions::SetScalingSettings(Settings);
	}

	TSharedRef<SWidget> MakeSpaceToggle(const TCHAR* Icon, const TCHAR* ToolTip, EUSpace Space)
	{
		return SNew(Quill::Toggle)
			.Icon(Icon)
			.ToolTip(ToolTip)
			.IsChecked_Lambda([Space]() { return UVantorFunctions::GetScalingSettings().Space == Space; })
			.OnToggled_Lambda([Space](bool bChecked) { SetSpace(bChecked ? Space : EUSpace::Local); });
	}
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeCameraMovementSection()
{
	return SNew(Quill::Section).Title(TEXT("Camera Movement"))
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot().FillWidth(1.0f).HAlign(HAlign_Left)[MakeLockRow(TEXT("Movement Lock"),
				TEXT("Lock movement for a specific axis. (Applies to Trackers and Joysticks only)"), MovementLocks)]
			+ Quill::Row::FillSlot().FillWidth(1.0f).HAlign(HAlign_Left)[MakeLockRow(TEXT("Rotation Lock"),
				TEXT("Lock rotation for a specific axis. (Applies to Trackers and Joysticks only)"), RotationLocks)]]
		+ Quill::Section::Slot()[SNew(Quill::Vector3Field)
			.Label(TEXT("Scaling"))
			.MaxFractionalDigits(2)
			.ToolTip(TEXT("Scale the movements of the virtual camera by a value in x, y, z coordinates, including motion tracking & joystick movements.\n By default, this is set to 1"))
			.Value_Lambda([]() { return UVantorFunctions::GetScalingSettings().Scaling; })
			.OnValueChanged_Lambda([](FVector Scaling) {
				FScalingSettings Settings = UVantorFunctions::GetScalingSettings();
				Settings.Scaling = Scaling;
				UVantorFunctions::SetScalingSettings(Settings);
			})]
		+ Quill::Section::Slot()[SNew(Quill::Row).ReserveLabelSpace(true) + Quill::Row::FillSlot()[MakeScalingButton(ScalingReset)]]
		+ Quill::Section::Slot()[SNew(Quill::Row).ReserveLabelSpace(true)
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[0])]
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[1])]
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[2])]
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[3])]
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[4])]
			+ Quill::Row::FillSlot()[MakeScalingButton(ScalingSteps[5])]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			.Label(TEXT("Space"))
			.ToolTip(TEXT("Modify movement scaling space of the virtual camera, only relevant when rotating it"))
			+ Quill::Row::IconSlot()[MakeSpaceToggle(TEXT("Quill.Scaling.UpAligned"),
				TEXT("Local Up Aligned: When holding the iPad at a dutch angle, the image preview will not roll with the iPad. \nJoystick orientation (and movement scaling) ignores the iPad dutch angle"),
				EUSpace::LocalUpAligned)]
			+ Quill::Row::IconSlot()[MakeSpaceToggle(TEXT("Quill.Scaling.Global"),
				TEXT("Global: iPad image preview rolls with the iPad when held at a dutch angle. \nJoystick orientation (and movement scaling) are aligned to the iPad dutch angle"),
				EUSpace::Global)]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			.Label(TEXT("Joystick Speed"))
			.ToolTip(TEXT("Joystick speed will vary from the tracking movement's speed. By default, they are equivalent (1)"))
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
				.MinValue(0.0f)
				.MaxValue(100.0f)
				.MaxFractionalDigits(2)
				.Value_Lambda([]() { return UVantorFunctions::GetJoystickInputSpeed(); })
				.OnValueChanged_Lambda([](float Speed) { UVantorFunctions::SetJoystickInputSpeed(Speed); })]
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Open Bindings"))
				.ToolTip(TEXT("Open the joystick bindings"))
				.OnClicked_Lambda([]() { FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorJoystickBindingTabId)); })]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Reset Camera Rotation"))
				.ToolTip(TEXT("Reset the Camera's rotation to zero"))
				.OnClicked_Lambda([]() { UVantorFunctions::ResetCameraRotation(true); })]];
}
