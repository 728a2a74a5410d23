// The editor behaviour: one per editor session, made on first use, owning the state of the
// plug-in's windows.
#pragma once

#include "CoreMinimal.h"
#include "Windows/BindingsGUI.h"
#include "Windows/FrameRatePresetsWindow.h"
#include "Windows/SetupWindow.h"
#include "Windows/SimulcamWindow.h"
#include "Windows/SnapshotGUI.h"
#include "Windows/VirtualCameraGUI.h"

class VANTOR_API FVirtualCameraBehaviour
{
public:
	static FVirtualCameraBehaviour* GetInstance();
	// Whether one exists, without making it.
	static bool HasInstance();
	// Destroys the behaviour and its window states; a later GetInstance makes a fresh one.
	static void ResetInstance();

	FVirtualCameraGUI OperatorWindow;
	FSetupWindow SetupWindow;
	FFrameRatePresetsWindow FrameRatePresetsWindow;
	FSnapshotGUI SnapshotsWindow;
	FBindingsGUI BindingsWindow;
	FSimulcamWindow SimulcamWindow;
};
