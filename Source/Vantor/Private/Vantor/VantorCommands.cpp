/*
 * Declares the plug-in's commands to Slate. The constructor names the binding context and the
 * style set, and RegisterCommands, run by TCommands' Register, fills the command pointers with
 * label, tooltip, kind and default chord. Until then the pointers are null, so menus and mappings
 * have to wait for the registration.
 */
#include "Vantor/VantorCommands.h"

#include "Styles/QuillStyles.h"

// UI_COMMAND takes its localisation namespace from this macro, so it must be defined before
// RegisterCommands.
#define LOCTEXT_NAMESPACE "FVantorModule"

FVantorCommands::FVantorCommands()
	: TCommands<FVantorCommands>(TEXT("VirtualCamera"), NSLOCTEXT("Contexts", "Vantor", "Vantor Plugin"), NAME_None, QuillStyles::GetStyleSetName())
{
}

void FVantorCommands::RegisterCommands()
{
	// An empty chord means no default shortcut; the user can still assign one in the editor's
	// keyboard settings.
	UI_COMMAND(OpenPluginWindow, "Operator Main", "Bring up Operator main window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(OpenBindingWindow, "Joystick Bindings", "Bring up Binding window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(OpenSetupWindow, "Setup", "Bring up Setup window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(OpenFrameRatePresetsWindow, "Frame Rate Presets", "Bring up Frame Rate Preset window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(OpenSnapshotWindow, "Snapshots", "Bring up Snapshot window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(OpenSimulcamWindow, "Simulcam", "Bring up Simulcam window", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(ToggleCinematicViewportCommand, "Vantor Viewport", "A viewport layout tailored to Vantor preview", EUserInterfaceActionType::RadioButton,
		FInputChord(EModifierKey::Shift, EKeys::X));
	UI_COMMAND(RecordAll, "Record", "Record all recordings", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::R));
	UI_COMMAND(StopAll, "StopAll", "Stop all recordings", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::S));
	UI_COMMAND(ImportUnrealLens, "Import Vantor Lens From ULens", "Create Vantor Lens from .ULens file", EUserInterfaceActionType::Button, FInputChord());
}

#undef LOCTEXT_NAMESPACE
