/*
 * Holds the single definition of the names and axes that several sources share; the module
 * registers, opens and closes its dock tabs by the ids given here.
 */
#include "VantorEditorConstants.h"

const FName VantorMainTabId(TEXT("Vantor"));
const FName VantorSetupTabId(TEXT("VantorSetup"));
const FName VantorFrameRatePresetsTabId(TEXT("VantorFrameRatePresets"));
const FName VantorSnapshotsTabId(TEXT("VantorSnapshots"));
const FName VantorJoystickBindingTabId(TEXT("VantorJoystickBinding"));
const FName VantorSimulcamTabId(TEXT("VantorSimulcam"));
const FName VantorCameraLensAssetTabId(TEXT("VantorCamera_Lens_AssetTab"));

const FString FunctionArgumentSeparator(TEXT("|"));
// Opposites lie three apart: index 1 is +Y and index 4 is -Y.
const TArray<FVector> AxisVectors = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, -1)};

const FName SimulcamForegroundLayer(TEXT("Foreground"));
const FName SimulcamHoldoutLayer(TEXT("Holdout"));
