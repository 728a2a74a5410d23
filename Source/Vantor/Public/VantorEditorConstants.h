// The editor module's fixed names and tables: its dock tabs, the separator of calls by name, the
// lens import's axes and the Simulcam set-up's layers. Built when the library loads, never changed.
#pragma once

#include "CoreMinimal.h"

extern VANTOR_API const FName VantorMainTabId;
extern VANTOR_API const FName VantorSetupTabId;
extern VANTOR_API const FName VantorFrameRatePresetsTabId;
extern VANTOR_API const FName VantorSnapshotsTabId;
extern VANTOR_API const FName VantorJoystickBindingTabId;
extern VANTOR_API const FName VantorSimulcamTabId;
// The camera and lens asset editor's tab.
extern VANTOR_API const FName VantorCameraLensAssetTabId;

// Between the arguments of a call by name.
extern VANTOR_API const FString FunctionArgumentSeparator;
// +X, +Y, +Z, -X, -Y, -Z: a lens file's signed axis index 0 to 5.
extern VANTOR_API const TArray<FVector> AxisVectors;

extern VANTOR_API const FName SimulcamForegroundLayer;
extern VANTOR_API const FName SimulcamHoldoutLayer;
