// The operator window's "Camera Position" section: the home and the buttons that move it or the
// camera to it, the camera pan, the platform target with its rotation switch, and the button
// that selects the camera actor in the level.
#include "Windows/VirtualCameraGUI.h"

#include "Components/SceneComponent.h"
#include "Editor.h"
#include "GameFramework/Actor.h"
#include "Reflection/ComponentSockets.h"
#include "Selection.h"
#include "Slate/STargetChooser.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "Widgets/Input/NumericUnitTypeInterface.inl"
#include "Widgets/SQuillButton.h"
#include "Widgets/SQuillNumericField.h"
#include "Widgets/SQuillRow.h"
#include "Widgets/SQuillSection.h"
#include "Widgets/SQuillToggle.h"
#include "Widgets/SQuillVector3Field.h"

namespace
{
	// Decides which half of the section is usable: the home field, "Home to Selected" and "Reset
	// Home" need platforming off, the rotation switch needs it on.
	bool IsPlatformingOff() { return UVantorFunctions::GetPlatformMode() == EUPlatformMode::None; }

	// Null when there is no editor or no actor is selected, so the result serves both as the
	// button's enabled test and as the source of the new home.
	AActor* FirstSelectedActor() { return GEditor ? GEditor->GetSelectedActors()->GetTop<AActor>() : nullptr; }

	// Copies the location of the first selected actor into the home; with several actors selected
	// the others are ignored, and rotation is not used.
	void MoveHomeToSelected()
	{
		const AActor* Actor = FirstSelectedActor();
		// The selection can change between the button's enabled test and the click, so it is
		// tested again here.
		if (!Actor) return;
		const USceneComponent* Root = Actor->GetRootComponent();
		// An actor without a root component has no location of its own, and the home then goes to
		// the world origin.
		UVantorFunctions::SetZeroLocation(Root ? Root->GetComponentLocation() : FVector::ZeroVector);
	}

	void SelectCameraActor()
	{
		// The button is enabled by active viewports alone, which says nothing about the camera
		// actor, so the actor is checked before it is used.
		if (!FVantorRuntimeBehaviour::GetInstance()->IsVantorCameraActorValid()) return;
		// The old selection is cleared without a notification. The SelectActor call below sends
		// it, so listeners hear once, with the camera already selected.
		GEditor->SelectNone(/*bNoteSelectionChange*/ false, /*bDeselectBSPSurfs*/ true, /*WarnAboutManyActors*/ false);
		// Selecting even if hidden matters because a camera actor hidden in the level would
		// otherwise be refused, leaving nothing selected after the clear above.
		GEditor->SelectActor(UVCamFunctions::GetVantorCameraActor(), /*bInSelected*/ true, /*bNotify*/ true, /*bSelectEvenIfHidden*/ true, /*bForceRefresh*/ false);
	}

	// A target whose actor has gone turns platforming off as soon as the chooser reads it.
	FPlatformTarget ReadPlatformTarget()
	{
		const FPlatformTarget Target = UVCamFunctions::GetPlatformTarget();
		// Slate evaluates this getter repeatedly, so the mode is tested first: once it is None,
		// later reads with a missing actor write nothing. The target itself is returned as it was
		// read.
		if (!Target.Actor.IsValid() && !IsPlatformingOff()) UVantorFunctions::SetPlatformMode(EUPlatformMode::None);
		return Target;
	}

	// Choosing an empty target is how the operator ends platforming from this row. For a target
	// with a valid actor, only the target is passed on and no mode is set here.
	void HandlePlatformTargetChanged(FPlatformTarget Target)
	{
		UVCamFunctions::SetPlatformTarget(Target);
		if (!Target.Actor.IsValid()) UVantorFunctions::SetPlatformMode(EUPlatformMode::None);
	}
}

// The lambdas capture nothing and go straight to the static function libraries. The widgets
// therefore hold no second copy of the home, pan or target, and a change made elsewhere shows at
// the next evaluation.
TSharedRef<SWidget> FVirtualCameraGUI::MakeCameraPositionSection()
{
	return SNew(Quill::Section).Title(TEXT("Camera Position"))
		+ Quill::Section::Slot()[SNew(Quill::Vector3Field)
			.Label(TEXT("Home Location"))
			.ToolTip(TEXT("Sets the location of the home/origin/zero of the virtual camera"))
			.Value_Lambda([]() { return UVantorFunctions::GetZeroLocation(); })
			.OnValueChanged_Lambda([](FVector Location) { UVantorFunctions::SetZeroLocation(Location); })
			.IsEnabled_Lambda([]() { return IsPlatformingOff(); })]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Camera to Home"))
				.ToolTip(TEXT("Reset the Camera's offset to the location of Home"))
				.OnClicked_Lambda([]() { UVantorFunctions::ResetCameraToZero(); })]
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Home to Selected"))
				.ToolTip(TEXT("Set Home Location to Selected Object"))
				.OnClicked_Lambda([]() { MoveHomeToSelected(); })
				.IsEnabled_Lambda([]() { return FirstSelectedActor() && IsPlatformingOff(); })]
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Reset Home"))
				.ToolTip(TEXT("Set Home Location to World Origin"))
				.OnClicked_Lambda([]() { UVantorFunctions::SetZeroToZero(); })
				.IsEnabled_Lambda([]() { return IsPlatformingOff(); })]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::NumericField<float>)
				.Label(TEXT("Camera Pan"))
				.ToolTip(TEXT("Global rotational offset around the up axis"))
				.TypeInterface(MakeShared<TNumericUnitTypeInterface<float>>(EUnit::Degrees))
				.MinValue(-180.0f)
				.MaxValue(180.0f)
				.MaxFractionalDigits(2)
				.Value_Lambda([]() { return UVantorFunctions::GetUpOrientation(); })
				.OnValueChanged_Lambda([](float Value) { UVantorFunctions::SetUpOrientation(Value); })
				.IsEnabled_Lambda([]() { return !UVantorFunctions::IsRecording(); })]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			.Label(TEXT("Platform Target"))
			.ToolTip(TEXT("Mirror the movements of the platform target"))
			+ Quill::Row::FillSlot()[SNew(STargetChooser)
				.Target_Lambda([]() { return ReadPlatformTarget(); })
				.SelectedIndex_Lambda([]() { return GetSocketIndexOfTarget(UVCamFunctions::GetPlatformTarget()); })
				.IsEnabled_Lambda([]() { return !UVantorFunctions::IsRecording(); })
				.OnTargetChanged_Lambda([](FPlatformTarget Target) { HandlePlatformTargetChanged(Target); })]
			+ Quill::Row::RightSlot()[SNew(Quill::Toggle)
				.Icon(TEXT("Quill.Zero.Platforming"))
				.ToolTip(TEXT("Mirror the rotation of the platform target"))
				.IsChecked_Lambda([]() { return UVantorFunctions::GetPlatformMode() == EUPlatformMode::LocationAndRotation; })
				.IsEnabled_Lambda([]() { return !IsPlatformingOff(); })
				.OnToggled_Lambda([](bool bRotation) {
					// Switching rotation off falls back to Location, not None, so the target's
					// location is still mirrored. Platforming as a whole ends through the chooser.
					UVantorFunctions::SetPlatformMode(bRotation ? EUPlatformMode::LocationAndRotation : EUPlatformMode::Location);
				})]]
		+ Quill::Section::Slot()[SNew(Quill::Row)
			+ Quill::Row::FillSlot()[SNew(Quill::Button)
				.Text(TEXT("Select Camera"))
				.ToolTip(TEXT("Select the Vantor virtual camera in the world outliner"))
				.OnClicked_Lambda([]() { SelectCameraActor(); })
				.IsEnabled_Lambda([]() { return FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports(); })]];
}
