// The right-hand sections of the joystick bindings window: New Bindings, the selected binding's
// Mapping Details with its input capture, and the Action or Axis Details. Each edit writes the
// whole binding to the core and reloads the window's copies.
#include "Windows/BindingsGUI.h"

#include "Bindings/BindingsFunction.h"
#include "Containers/StringConv.h"
#include "IDetailsView.h"
#include "Options/VantorOptionTables.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillDropdown.h"
#include "Widgets/SQuillHelpBox.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillTextField.h"
#include "Widgets/SQuillToggle.h"

namespace
{
	const TCHAR* const AxisToolTip = TEXT("Select the target (axis) for this binding, Options are:\n- Forward Movement\n- Up Movement\n- Right Movement\n- Focus "
										  "Distance\n- Tilt Rotation (Applied in Local Space only)\n- Pan Rotation");
}

// Rows number the actions first and the axes after them, so with 3 actions rows 0 to 2 land here
// and row 3 yields null. A negative SelectedRow means that nothing is selected. The pointer leads
// into the window's own copies, so look it up again after an edit instead of keeping it.
FActionBindSettings* FBindingsGUI::SelectedAction() const
{
	return SelectedRow >= 0 && SelectedRow < ActionBindings.Num() ? ActionBindings[SelectedRow].Get() : nullptr;
}

// Takes the number of actions off the row to get the place among the axes: with 3 actions, row 4
// is axis 1. An action row gives a negative index, which IsValidIndex turns down, so at most one
// of SelectedAction and SelectedAxis is set for a row.
FAxisBindSettings* FBindingsGUI::SelectedAxis() const
{
	const int32 Index = SelectedRow - ActionBindings.Num();
	return SelectedRow >= 0 && AxisBindings.IsValidIndex(Index) ? AxisBindings[Index].Get() : nullptr;
}

// Gives the part that actions and axes have in common, so the fields of Mapping Details need not
// know which kind is selected. Null when the row names neither, which is why each reader has a
// fallback value.
FBindSettings* FBindingsGUI::SelectedBindSettings() const
{
	if (FActionBindSettings* Action = SelectedAction()) return &Action->Binding;
	FAxisBindSettings* Axis = SelectedAxis();
	return Axis ? &Axis->Binding : nullptr;
}

// Edit runs at most once and before this returns, so callers may capture locals by reference. It
// changes a local copy that is then written back whole; the window's own copies follow only
// through RefreshBindings.
void FBindingsGUI::EditSelectedAction(TFunctionRef<void(FActionBindSettings&)> Edit)
{
	// The binding as the core holds it, not the copy of the last reload: a field committed as the
	// tab closes may follow a change made elsewhere.
	FActionBindSettings Copy;
	// Two checks, because the window's list and the core can differ: the first asks whether the
	// row is an action in the list shown, the second whether the core still has that index. If
	// either fails, nothing is written or reloaded. The row serves directly as the action index
	// because actions come first.
	if (!SelectedAction() || !UBindingsFunctions::GetActionBindingAtIndex(SelectedRow, Copy)) return;
	Edit(Copy);
	UBindingsFunctions::SetActionBindingAtIndex(SelectedRow, Copy);
	RefreshBindings();
}

// The same read, edit, write and reload as for actions, with the core's axis index found by taking
// off the actions: with 3 of them, row 5 is axis 2. The write has to use the same index as the
// read, so the reload, which may change ActionBindings, comes last.
void FBindingsGUI::EditSelectedAxis(TFunctionRef<void(FAxisBindSettings&)> Edit)
{
	FAxisBindSettings Copy;
	if (!SelectedAxis() || !UBindingsFunctions::GetAxisBindingAtIndex(SelectedRow - ActionBindings.Num(), Copy)) return;
	Edit(Copy);
	UBindingsFunctions::SetAxisBindingAtIndex(SelectedRow - ActionBindings.Num(), Copy);
	RefreshBindings();
}

// Wraps an edit of the common part in an edit of the whole action or axis. With nothing selected
// the else branch runs, and EditSelectedAxis returns without calling Edit.
void FBindingsGUI::EditSelectedBinding(TFunctionRef<void(FBindSettings&)> Edit)
{
	if (SelectedAction()) EditSelectedAction([&Edit](FActionBindSettings& Copy) { Edit(Copy.Binding); });
	else EditSelectedAxis([&Edit](FAxisBindSettings& Copy) { Edit(Copy.Binding); });
}

// SelectedRow is a mere position, so after the deletion it could name a neighbouring binding.
// Clearing the selection keeps the detail fields, and a second press of the button, from acting on
// that one.
void FBindingsGUI::DeleteSelectedBinding()
{
	bool bIsAction = false;
	int32 Index = 0;
	if (!GetBindingOfRow(SelectedRow, bIsAction, Index)) return;
	UBindingsFunctions::DeleteBinding(Index, bIsAction);
	RefreshBindings();
	ClearSelection();
}

// Polled by the switcher in Mapping Details: slot 0 holds Abort Binding, slot 1 holds Bind. The
// poll is also how the window learns that a capture has begun or ended: bWasBinding keeps the
// state of the last poll, and a difference reloads the copies once, so that the fields show what
// was captured.
int32 FBindingsGUI::GetBindSwitcherIndex()
{
	if (UBindingsFunctions::IsBusyBinding() != bWasBinding) RefreshBindings();
	bWasBinding = UBindingsFunctions::IsBusyBinding();
	return bWasBinding ? 0 : 1;
}

// Only starts the capture and does not wait for the input. GetBindSwitcherIndex notices the change
// of state on a later poll.
void FBindingsGUI::OnBindClicked()
{
	bool bIsAction = false;
	int32 Index = 0;
	if (GetBindingOfRow(SelectedRow, bIsAction, Index)) UBindingsFunctions::BindIndexToMapping(Index, bIsAction);
}

// The flag passed to CreateBinding is true for an action and false for an axis. The hint shows
// under the reverse of the condition that shows Mapping Details, so one takes over from the other.
TSharedRef<SWidget> FBindingsGUI::MakeNewBindingsSection()
{
	return SNew(Quill::Section).Title(TEXT("New Bindings"))
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("New Axis Binding"))
			.ToolTip(TEXT("Click to create a new joystick axis binding"))
			.OnClicked_Lambda([this]() { CreateBinding(false); })]
		+ Quill::Section::Slot()[SNew(Quill::Button)
			.Text(TEXT("New Action Binding"))
			.ToolTip(TEXT("Click to create a new joystick action binding"))
			.OnClicked_Lambda([this]() { CreateBinding(true); })]
		+ Quill::Section::Slot()[SNew(Quill::HelpBox)
			.MessageType(EHelpboxMessageType::Info)
			.Message(TEXT("Please select a Mapping to adjust its details"))
			.IsShown_Lambda([this]() { return SelectedRow < 0; })];
}

// Without a selection the section is Hidden and not Collapsed, so it keeps its place in the
// layout. The fields read the selection anew at each poll. The sensitivity row belongs to axes
// alone and collapses for an action; its upper limit follows the axis property, 1000 for a focus
// distance and 10 for the others.
TSharedRef<SWidget> FBindingsGUI::MakeMappingDetailsSection()
{
	return SNew(Quill::Section)
		.Title(TEXT("Mapping Details"))
		.Visibility_Lambda([this]() { return SelectedRow < 0 ? EVisibility::Hidden : EVisibility::Visible; })
		+ Quill::Section::Slot()[SNew(Quill::TextField)
			.Label(TEXT("Name"))
			.ToolTip(TEXT("Enter a binding name"))
			.Text_Lambda([this]() {
				// Asks the core for the name instead of showing Binding.Name, since the stored
				// name may be empty: that is what Set Default Name writes. With no valid row the
				// text stays empty.
				bool bIsAction = false;
				int32 Index = 0;
				FString Name;
				if (GetBindingOfRow(SelectedRow, bIsAction, Index)) UBindingsFunctions::GetBindingName(Index, bIsAction, Name);
				return Name;
			})
			.OnTextCommitted_Lambda([this](const FString& Text) {
				// Committing an empty text stores the same empty name as the Set Default Name
				// button.
				EditSelectedBinding([&Text](FBindSettings& Binding) { Binding.Name = Text; });
			})]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Set Default Name"))
				.ToolTip(TEXT("Generates a name for the binding based on action/axis & properties"))
				.OnClicked_Lambda([this]() { EditSelectedBinding([](FBindSettings& Binding) { Binding.Name.Empty(); }); })]
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Delete Mapping"))
				.ToolTip(TEXT("Deletes the currently selected binding. This cannot be undone"))
				.OnClicked_Lambda([this]() { DeleteSelectedBinding(); })]]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<int32>)
			.Label(TEXT("Joystick ID"))
			.ToolTip(TEXT("A unique ID assigned to the connected controller"))
			.MinValue(0)
			.MaxValue(100)
			.Value_Lambda([this]() { return SelectedBindSettings() ? SelectedBindSettings()->JoystickID : 0; })
			.OnValueChanged_Lambda([this](int32 Value) { EditSelectedBinding([Value](FBindSettings& Binding) { Binding.JoystickID = Value; }); })]
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Binding Type"))
			.ToolTip(TEXT("Set the type of binding"))
			.Options(JoyTypeOptions)
			.SelectedIndex_Lambda([this]() { return SelectedBindSettings() ? int32(SelectedBindSettings()->JoyType) : 0; })
			.OnSelectionChanged_Lambda([this](int32 Index) {
				// The dropdown index is cast straight to the enum, and back when shown, so
				// JoyTypeOptions must list its entries in the order of the EUJoyType values,
				// starting from 0.
				EditSelectedBinding([Index](FBindSettings& Binding) { Binding.JoyType = EUJoyType(Index); });
			})]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<uint8>)
			.Label(TEXT("Number"))
			.ToolTip(TEXT("The unique controller ID, This number differentiates the various controller buttons, and is used to assign functions to the desired buttons"))
			.MinValue(0)
			.MaxValue(10)
			.Value_Lambda([this]() { return SelectedBindSettings() ? SelectedBindSettings()->BoundJoyNumber : uint8(0); })
			.OnValueChanged_Lambda([this](uint8 Value) { EditSelectedBinding([Value](FBindSettings& Binding) { Binding.BoundJoyNumber = Value; }); })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Dead Zone"))
			.ToolTip(TEXT("This is a sensitivity setting for the controller and can be used to remove slight drifts in older controllers"))
			.MinValue(0.0f)
			.MaxValue(10.0f)
			.Value_Lambda([this]() { return SelectedBindSettings() ? SelectedBindSettings()->DeadZone : 0.0f; })
			.OnValueChanged_Lambda([this](float Value) { EditSelectedBinding([Value](FBindSettings& Binding) { Binding.DeadZone = Value; }); })]
		+ Quill::Section::Slot()[SNew(Quill::NumericField<float>)
			.Label(TEXT("Joystick Sensitivity"))
			.ToolTip(TEXT("This is a sensitivity setting for axis"))
			.MinValue(0.0f)
			.MaxValue_Lambda([this]() { return SelectedAxis() && SelectedAxis()->Property == EUCameraProperty::FocusDistance ? 1000.0f : 10.0f; })
			.Value_Lambda([this]() { return SelectedAxis() ? SelectedAxis()->Binding.Sensitivity : 1.0f; })
			.OnValueChanged_Lambda([this](float Value) { EditSelectedAxis([Value](FAxisBindSettings& Axis) { Axis.Binding.Sensitivity = Value; }); })
			.Visibility_Lambda([this]() { return SelectedAxis() ? EVisibility::Visible : EVisibility::Collapsed; })]
		+ Quill::Section::Slot()[SNew(SWidgetSwitcher).WidgetIndex_Lambda([this]() { return GetBindSwitcherIndex(); })
			+ SWidgetSwitcher::Slot()[SNew(Quill::Button)
				.Text(TEXT("Abort Binding"))
				.ToolTip(TEXT("Abort Binding"))
				.OnClicked_Lambda([]() { UBindingsFunctions::AbortBinding(); })]
			+ SWidgetSwitcher::Slot()[SNew(Quill::Button)
				.Text(TEXT("Bind"))
				.ToolTip(TEXT("Binds the axis or action to a joystick after moving it or pressing it"))
				.OnClicked_Raw(this, &FBindingsGUI::OnBindClicked)]];
}

// FunctionDetailsView must exist before this is called, because ToSharedRef does not accept a null
// pointer.
TSharedRef<SWidget> FBindingsGUI::MakeActionDetailsSection()
{
	return SNew(Quill::Section).Title(TEXT("Action Details"))
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Action Type"))
			.ToolTip(TEXT("Select how the action is executed: when releasing or pressing a button, when it is held down or up"))
			.Options(ActionTypeOptions)
			.SelectedIndex_Lambda([this]() { return SelectedAction() ? int32(SelectedAction()->ActionBehaviour) : 0; })
			.OnSelectionChanged_Lambda([this](int32 Index) {
				// As with the binding type, the index is the enum value, so ActionTypeOptions must
				// keep the order of EUActionType.
				EditSelectedAction([Index](FActionBindSettings& Action) { Action.ActionBehaviour = EUActionType(Index); });
			})]
		+ Quill::Section::Slot()[SNew(Quill::Row).Label(TEXT("Bound Function")) + Quill::Row::FillSlot()[FunctionDetailsView.ToSharedRef()]];
}

TSharedRef<SWidget> FBindingsGUI::MakeAxisDetailsSection()
{
	// Two of these toggles stand for three values of one field. Switching one on overwrites Space,
	// which unchecks the other at its next read. From Global, a click on Local UpAligned gives
	// LocalUpAligned, and a second click gives Local.
	auto SpaceToggle = [this](const TCHAR* Icon, const TCHAR* ToolTip, EUSpace Space) {
		return SNew(Quill::Toggle)
			.Icon(Icon)
			.ToolTip(ToolTip)
			.IsChecked_Lambda([this, Space]() { return SelectedAxis() && SelectedAxis()->Space == Space; })
			.OnToggled_Lambda([this, Space](bool bOn) {
				// Local has no toggle of its own; it is the state with both off.
				EditSelectedAxis([Space, bOn](FAxisBindSettings& Axis) { Axis.Space = bOn ? Space : EUSpace::Local; });
			});
	};
	// The Space row collapses only for a tilt rotation. With no axis selected it stays visible,
	// and its edits then do nothing, while Invert Axis is disabled in that case.
	return SNew(Quill::Section).Title(TEXT("Axis Details"))
		+ Quill::Section::Slot()[SNew(Quill::Dropdown)
			.Label(TEXT("Axis"))
			.ToolTip(AxisToolTip)
			.Options(CameraPropertyOptions)
			.SelectedIndex_Lambda([this]() { return SelectedAxis() ? int32(SelectedAxis()->Property) : 0; })
			.OnSelectionChanged_Lambda([this](int32 Index) {
				// Property and sensitivity change in one edit, so the core receives them in a
				// single write. Going from focus distance at 250 to pan rotation stores 10, while
				// a sensitivity of 4 stays 4.
				EditSelectedAxis([Index](FAxisBindSettings& Axis) {
					Axis.Property = EUCameraProperty(Index);
					// Only a focus distance takes sensitivities above 10 (a NaN is not at most 10 either).
					if (Axis.Property != EUCameraProperty::FocusDistance && !(Axis.Binding.Sensitivity <= 10.0f)) Axis.Binding.Sensitivity = 10.0f;
				});
			})]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			.Label(TEXT("Space"))
			.ToolTip(TEXT("Modify movement space of the axis binding, only relevant when rotating the virtual camera"))
			.Visibility_Lambda([this]() { return SelectedAxis() && SelectedAxis()->Property == EUCameraProperty::TiltRotation ? EVisibility::Collapsed : EVisibility::Visible; })
			+ Quill::Row::IconSlot()[SpaceToggle(TEXT("Quill.Scaling.UpAligned"), TEXT("Local UpAligned"), EUSpace::LocalUpAligned)]
			+ Quill::Row::IconSlot()[SpaceToggle(TEXT("Quill.Scaling.Global"), TEXT("Global"), EUSpace::Global)]]
		+ Quill::Section::Slot()[SNew(Quill::Toggle)
			.Label(TEXT("Invert Axis"))
			.Icon(TEXT("Quill.Bindings.InvertAxis"))
			.ToolTip(TEXT("Inverts the bound axis when using the joystick"))
			.IsChecked_Lambda([this]() { return SelectedAxis() && SelectedAxis()->bInvert; })
			.IsEnabled_Lambda([this]() { return SelectedAxis() != nullptr; })
			.OnToggled_Lambda([this](bool bInvert) { EditSelectedAxis([bInvert](FAxisBindSettings& Axis) { Axis.bInvert = bInvert; }); })];
}
