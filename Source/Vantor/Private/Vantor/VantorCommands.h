// The plug-in's editor commands, in the binding context "VirtualCamera".
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

class VANTOR_API FVantorCommands : public TCommands<FVantorCommands>
{
public:
	FVantorCommands();

	void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> OpenPluginWindow;
	TSharedPtr<FUICommandInfo> OpenSetupWindow;
	TSharedPtr<FUICommandInfo> OpenFrameRatePresetsWindow;
	TSharedPtr<FUICommandInfo> OpenSnapshotWindow;
	TSharedPtr<FUICommandInfo> OpenBindingWindow;
	TSharedPtr<FUICommandInfo> OpenSimulcamWindow;
	// Also what switches a level viewport to the plug-in viewport type and back.
	TSharedPtr<FUICommandInfo> ToggleCinematicViewportCommand;
	// Listed with their chords for the shortcut settings; no command list maps them, so their
	// chords reach whatever else has them.
	TSharedPtr<FUICommandInfo> RecordAll;
	TSharedPtr<FUICommandInfo> StopAll;
	TSharedPtr<FUICommandInfo> ImportUnrealLens;
};
