// The exposure and lens value fields of the operator window's "Camera Settings" section: ISO,
// shutter angle and ND filter in the physical exposure mode, focal length and f-stop in the
// equipped lens's limits.
#include "Windows/VirtualCameraGUI.h"

#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"

namespace
{
	EVisibility PhysicalExposureVisibility()
	{
		// Collapsed, unlike Hidden, takes up no layout space, so outside the physical mode the
		// rows below move up to close the gap.
		return UVantorFunctions::GetExposureMode() == EUExposureMode::Physical ? EVisibility::Visible : EVisibility::Collapsed;
	}
}

// Looks up the equipped lens at each call and returns its settings by value. Limits bound to it
// therefore follow a lens change at the next evaluation; a limit passed as a fixed value would
// keep the range of the lens equipped at build time.
FLensProfileSettings FVirtualCameraGUI::GetEquippedLensSettings() { return UVantorFunctions::GetLens(UVantorFunctions::GetEquippedLens()); }

TSharedRef<SWidget> FVirtualCameraGUI::MakeISOField()
{
	// ISO is a whole number and its range starts at 1, so the field offers no zero sensitivity.
	// The limits are fixed here and do not come from the camera profile.
	return SNew(Quill::NumericField<int32>)
		.Label(TEXT("Camera ISO"))
		.MinValue(1)
		.MaxValue(12800)
		.Value_Lambda([]() { return UVantorFunctions::GetISO(); })
		.OnValueChanged_Lambda([](int32 Value) { UVantorFunctions::SetISO(Value); })
		.Visibility_Lambda([]() { return PhysicalExposureVisibility(); })
		.IsEnabled_Lambda([]() { return IsEquipmentEnabled(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Sets sensor sensitivity in ISO")); });
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeShutterAngleField()
{
	// The angle is the open share of a full turn, so 360 exposes for the whole frame interval and
	// 180 for half of it: at 24 frames per second, 1/48 of a second.
	return SNew(Quill::NumericField<float>)
		.Label(TEXT("Shutter Angle"))
		.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Degrees))
		.MinValue(1.0f)
		.MaxValue(360.0f)
		.Value_Lambda([]() { return UVantorFunctions::GetShutterAngle(); })
		.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetShutterAngle(Value); })
		.Visibility_Lambda([]() { return PhysicalExposureVisibility(); })
		.IsEnabled_Lambda([]() { return IsEquipmentEnabled(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Sets camera shutter angle in degrees.")); });
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeNDFilterField()
{
	// No unit interface is given, so the strength appears as a plain number from 0 to 5.
	return SNew(Quill::NumericField<float>)
		.Label(TEXT("ND Filter"))
		.MinValue(0.0f)
		.MaxValue(5.0f)
		.Value_Lambda([]() { return UVantorFunctions::GetNDFilterStrength(); })
		.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetNDFilterStrength(Value); })
		.Visibility_Lambda([]() { return PhysicalExposureVisibility(); })
		.IsEnabled_Lambda([]() { return IsEquipmentEnabled(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Sets ND Filter strength in ND numbers up to a maximum of 5")); });
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeLensValueRow()
{
	// Both ranges come from the equipped lens. A lens with equal limits, say 50 and 50 for the
	// focal length, leaves a single value. These fields do not use IsEquipmentEnabled, so unlike
	// ISO or shutter angle they are not locked by recording or by the additive mode.
	return SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Focal Length"))
			.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Millimeters))
			.MaxFractionalDigits(2)
			.MinValue_Lambda([]() { return GetEquippedLensSettings().MinFocalLength; })
			.MaxValue_Lambda([]() { return GetEquippedLensSettings().MaxFocalLength; })
			.Value_Lambda([]() { return UVantorFunctions::GetFocalLength(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetFocalLength(Value); })
			.IsEnabled_Lambda([this]() { return IsFocalLengthEnabled(); })
			.ToolTip_Lambda([this]() { return GetFocalLengthToolTip(); })]
		+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("F-Stop"))
			.MaxFractionalDigits(2)
			.MinValue_Lambda([]() { return GetEquippedLensSettings().MinFStop; })
			.MaxValue_Lambda([]() { return GetEquippedLensSettings().MaxFStop; })
			.Value_Lambda([]() { return UVantorFunctions::GetFStop(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetFStop(Value); })
			.IsEnabled_Lambda([]() {
				// Tracking locks each lens value separately: Live Link driving the aperture
				// disables this field but not the focal length beside it.
				return !FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking.IsEvaluatingAperture() && !IsMetadataDriveActive();
			})
			.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Modify your f/ value")); })];
}

FString FVirtualCameraGUI::GetFocalLengthToolTip() const
{
	const FLensProfileSettings Lens = GetEquippedLensSettings();
	// When the lens supplies the focal length, this text is returned ahead of the metadata
	// drive's, so the lens is named if both apply.
	if (Lens.bUseAdvanced && Lens.bUseLensFocalLength) return TEXT("Sets focal length (Disabled whilst evaluating FxFy)");
	return MetadataDriveToolTip(TEXT("Sets focal length"));
}

bool FVirtualCameraGUI::IsFocalLengthEnabled() const
{
	return !FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking.IsEvaluatingFocalLength() && !GetEquippedLensSettings().bUseLensFocalLength && !IsMetadataDriveActive();
}
