// The focus controls of the operator window's "Camera Settings" section: the focus method with
// the focal-plane toggle, the manual distance and the tracked target's offset, and the tracked
// focus target. The method decides which of the others are usable.
#include "Windows/VirtualCameraGUI.h"

#include "Options/VantorOptionTables.h"
#include "Reflection/ComponentSockets.h"
#include "Slate/STargetChooser.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillToggle.h"

namespace
{
	bool IsFocusMethod(EUCameraFocusMethod Method) { return UVantorFunctions::GetCurrentFocusMethod() == Method; }
	// While Live Link supplies the focus distance, the method and the manual distance are locked.
	// The offset and the target chooser do not ask for this.
	bool IsLiveLinkFocusActive() { return FVantorRuntimeBehaviour::GetInstance()->LiveLinkTracking.IsEvaluatingFocusDistance(); }
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeFocusMethodRow()
{
	// The choice of method steers the rest of the focus controls: Manual opens the distance field,
	// Tracking opens the offset and the target chooser, and None leaves all three locked.
	const TSharedRef<SWidget> Method = SNew(Quill::Dropdown)
		.Label(TEXT("Focus Method"))
		.Options(FocusMethodOptions)
		.SelectedIndex_Lambda([]() { return IsFocusMethod(EUCameraFocusMethod::Manual) ? 1 : IsFocusMethod(EUCameraFocusMethod::Tracking) ? 2 : 0; })
		.OnSelectionChanged_Lambda([](int32 Index) {
			// Position 1 is Manual, 2 is Tracking and any other is None. The selected-index lambda
			// above applies the same mapping in reverse, so both must change together with the
			// order of FocusMethodOptions.
			UVCamFunctions::SetCurrentFocusMethod(
				Index == 1 ? EUCameraFocusMethod::Manual : Index == 2 ? EUCameraFocusMethod::Tracking : EUCameraFocusMethod::None);
		})
		.IsEnabled_Lambda([]() { return !UVantorFunctions::IsRecording() && !IsLiveLinkFocusActive() && !IsMetadataDriveActive(); })
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("None, Manual or Focus tracking (lies on an object)")); });
	// The plane can be shown for either real focus method. Recording does not lock the toggle, so
	// it can be switched during a take.
	const TSharedRef<SWidget> FocalPlane = SNew(Quill::Toggle)
		.Icon(TEXT("Quill.Camera.HighlightPlane"))
		.ToolTip(TEXT("Toggle visibility of the focus plane to see actual focus distance"))
		.IsChecked_Lambda([]() { return UVantorFunctions::GetShowFocalPlane(); })
		.OnToggled_Lambda([](bool bShow) { UVCamFunctions::SetShowFocalPlane(bShow); })
		.IsEnabled_Lambda([]() { return !IsFocusMethod(EUCameraFocusMethod::None) && !IsMetadataDriveActive(); });
	return SNew(Quill::Row) + Quill::Row::FillSlot()[Method] + Quill::Row::RightSlot()[FocalPlane];
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeFocusDistanceRow()
{
	// Distance and offset need different methods, so at most one of the two is enabled. Their
	// limits are read from the equipped lens at each evaluation and follow a lens change without
	// rebuilding the row. The offset starts at 0 and not at the lens's minimum, so "no offset" can
	// be entered. Neither field is locked by recording, which lets focus be adjusted during a
	// take.
	return SNew(Quill::Row)
		+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Distance"))
			.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Centimeters))
			.MaxFractionalDigits(2)
			.MinValue_Lambda([]() { return GetEquippedLensSettings().MinimumFocusDistance; })
			.MaxValue_Lambda([]() { return GetEquippedLensSettings().MaximumFocusDistance; })
			.Value_Lambda([]() { return UVantorFunctions::GetFixedFocusDistance(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetFixedFocusDistance(Value); })
			.IsEnabled_Lambda([]() { return IsFocusMethod(EUCameraFocusMethod::Manual) && !IsLiveLinkFocusActive() && !IsMetadataDriveActive(); })
			.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Manual focus was set (w/o focus tracking)")); })]
		+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Offset"))
			.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Centimeters))
			.MaxFractionalDigits(2)
			.MinValue(0.0f)
			.MaxValue_Lambda([]() { return GetEquippedLensSettings().MaximumFocusDistance; })
			.Value_Lambda([]() { return UVantorFunctions::GetFocusTargetOffset(); })
			.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetFocusTargetOffset(Value); })
			.IsEnabled_Lambda([]() { return IsFocusMethod(EUCameraFocusMethod::Tracking) && !IsMetadataDriveActive(); })
			.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Applies an offset to the selected focus object")); })];
}

TSharedRef<SWidget> FVirtualCameraGUI::MakeFocusTargetChooser()
{
	// The target and the socket index are both derived from the stored focus target, so the
	// chooser keeps no selection of its own. A new choice replaces the whole target, in the same
	// type the platform target uses. Unlike the platform chooser, a target whose actor has gone
	// changes no mode here.
	return SNew(STargetChooser)
		.Label(TEXT("Focus Target"))
		.ToolTip_Lambda([]() { return MetadataDriveToolTip(TEXT("Select object to change the camera's focus to a specific object")); })
		.Target_Lambda([]() { return UVCamFunctions::GetFocusTarget(); })
		.SelectedIndex_Lambda([]() { return GetSocketIndexOfTarget(UVCamFunctions::GetFocusTarget()); })
		.OnTargetChanged_Lambda([](FPlatformTarget Target) { UVCamFunctions::SetFocusTarget(Target); })
		.IsEnabled_Lambda([]() { return IsFocusMethod(EUCameraFocusMethod::Tracking) && !IsMetadataDriveActive(); });
}
