// The editor behaviour: one per editor session, made on first use, owning the state of the
// plug-in's windows and answering the runtime's events.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorCameraStructs.h"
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

	FVirtualCameraBehaviour();
	~FVirtualCameraBehaviour();
	FVirtualCameraBehaviour(const FVirtualCameraBehaviour&) = delete;
	FVirtualCameraBehaviour& operator=(const FVirtualCameraBehaviour&) = delete;

	// The toast of a take's pre-roll. The core may announce the pre-roll on the thread that
	// received a remote start; the toast is made on the game thread.
	static void ShowPreRollNotification();
	// Tells the runtime whether Simulcam is set up and the mode it runs in.
	void HandleGetIsValidSimulcam();
	void HandleSimulcamChromaUpdated(bool bAddDefaultKeyColor);

	FVirtualCameraGUI OperatorWindow;
	FSetupWindow SetupWindow;
	FBindingsGUI BindingsWindow;
	FFrameRatePresetsWindow FrameRatePresetsWindow;
	FSnapshotGUI SnapshotsWindow;
	FSimulcamWindow SimulcamWindow;
	EUApplicationMode ApplicationMode;
	int32 CachedNumCameraBindings;
	int32 CachedNumActionBindings;
	// Switches made once per behaviour.
	bool bInitialAssetSyncDone = false;
	bool bSyncAutodetectDone = false;
	bool bSlateThrottlingDisabled = false;

private:
	// The lambdas capture this object, so only their handles remove them.
	FDelegateHandle GetIsValidSimulcamHandle;
	FDelegateHandle SimulcamChromaUpdatedHandle;
	FDelegateHandle PreRollHandle;
};
