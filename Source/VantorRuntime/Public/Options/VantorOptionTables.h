// The option lists of the drop-downs, label i naming the enum value i unless said otherwise,
// and the numbers that time bases and video resolutions stand for. Built when the module
// loads, never changed.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorTrackingStructs.h"

// Label i names EUTrackingMode value i + 1: None is not offered.
extern VANTORRUNTIME_API const TArray<FString> TrackingModeOptions;
extern VANTORRUNTIME_API const TArray<FString> FocusMethodOptions;
// Only VirtualCamera is offered.
extern VANTORRUNTIME_API const TArray<FString> ApplicationModeOptions;
extern VANTORRUNTIME_API const TArray<FString> ExposureModeOptions;
extern VANTORRUNTIME_API const TArray<FString> ProjectTimebaseOptions;
extern VANTORRUNTIME_API const TArray<FString> CompanionAppModeOptions;
extern VANTORRUNTIME_API const TArray<FString> StreamModeOptions;
extern VANTORRUNTIME_API const TArray<FString> NatNetConnectionTypeOptions;
extern VANTORRUNTIME_API const TArray<FString> NatNetCoordinateSystemOptions;
extern VANTORRUNTIME_API const TArray<FString> ViconCoordinateSystemOptions;
extern VANTORRUNTIME_API const TArray<FString> ViconSegmentSpaceOptions;
extern VANTORRUNTIME_API const TArray<FString> CameraPropertyOptions;
// The editor's joystick input kinds: Button, Axis, DPad.
extern VANTORRUNTIME_API const TArray<FString> JoyTypeOptions;
// The editor's joystick action kinds: Pressed, Release, Continuous Pressed, Continuous Released.
extern VANTORRUNTIME_API const TArray<FString> ActionTypeOptions;
extern VANTORRUNTIME_API const TArray<FString> CustomFbxPropertyTypeOptions;
extern VANTORRUNTIME_API const TArray<FString> ReviewExportFileActionOptions;
// Native is not offered.
extern VANTORRUNTIME_API const TArray<FString> ReviewExportTypeOptions;
extern VANTORRUNTIME_API const TArray<FString> RecordingTypeOptions;
extern VANTORRUNTIME_API const TArray<FString> VideoResolutionOptions;
// The editor's composition overlays: none, 3x3 grid, 2x2 grid, focus ring, crosshair, rabatment.
extern VANTORRUNTIME_API const TArray<FString> OverlayKindOptions;

// (numerator, denominator) by EUProjectTimebase; MatchGenlock holds the project rate used
// when no genlock rate is known.
extern VANTORRUNTIME_API const TArray<TPair<int32, int32>> ProjectTimebaseFrameRates;
// (width, height) in pixels by EVideoResolution.
extern VANTORRUNTIME_API const TArray<TPair<int32, int32>> VideoResolutionSizes;

// The tracking mode a tracking-mode list index selects; an index outside the list selects ARKit.
VANTORRUNTIME_API EUTrackingMode TrackingModeFromOptionIndex(int32 Index);
