/*
 * Holds the text lists for option choices, two numeric tables that turn a list position into a
 * frame rate or a pixel size, and a lookup from a position to a tracking mode. Position is the
 * link between them: the numeric tables run parallel to their text lists, and the lookup is simple
 * arithmetic on the index, so reordering or inserting an entry in those lists needs a matching
 * change in the partner.
 */
#include "Options/VantorOptionTables.h"

const TArray<FString> TrackingModeOptions = {
	TEXT("ARKit (Companion App)"), TEXT("Vive Tracker"), TEXT("Optitrack"), TEXT("LiveLink"), TEXT("Vicon"), TEXT("Custom")};
const TArray<FString> FocusMethodOptions = {TEXT("None"), TEXT("Manual"), TEXT("Tracking")};
const TArray<FString> ApplicationModeOptions = {TEXT("Virtual Camera")};
const TArray<FString> ExposureModeOptions = {TEXT("Unreal Setting"), TEXT("Physical Simulation")};
const TArray<FString> ProjectTimebaseOptions = {TEXT("Match Project Setting"), TEXT("Match Genlock"), TEXT("23.976 FPS"),
	TEXT("24 FPS"), TEXT("25 FPS"), TEXT("29.97 FPS"), TEXT("30 FPS"), TEXT("48 FPS"), TEXT("50 FPS"), TEXT("59.94 FPS"),
	TEXT("60 FPS")};
const TArray<FString> CompanionAppModeOptions = {TEXT("Viewport & Control"), TEXT("Control Only")};
const TArray<FString> StreamModeOptions = {TEXT("NDI")};
const TArray<FString> NatNetConnectionTypeOptions = {TEXT("Multicast"), TEXT("Unicast")};
const TArray<FString> NatNetCoordinateSystemOptions = {TEXT("Z-Up"), TEXT("Y-Up")};
const TArray<FString> ViconCoordinateSystemOptions = {TEXT("Z-Up"), TEXT("Y-Up"), TEXT("X-Up")};
const TArray<FString> ViconSegmentSpaceOptions = {TEXT("Global"), TEXT("Local"), TEXT("Static")};
const TArray<FString> CameraPropertyOptions = {TEXT("Forward Movement"), TEXT("Right Movement"), TEXT("Up Movement"),
	TEXT("Focus Distance"), TEXT("Focal Length"), TEXT("Tilt (Rotation)"), TEXT("Pan (Rotation)")};
const TArray<FString> JoyTypeOptions = {TEXT("Button"), TEXT("Axis"), TEXT("DPad")};
const TArray<FString> ActionTypeOptions = {TEXT("Pressed"), TEXT("Release"), TEXT("Continuous Pressed"), TEXT("Continuous Released")};
const TArray<FString> CustomFbxPropertyTypeOptions = {TEXT("Int"), TEXT("Float"), TEXT("String")};
const TArray<FString> ReviewExportFileActionOptions = {TEXT("Prompt"), TEXT("Overwrite"), TEXT("Autorename")};
const TArray<FString> ReviewExportTypeOptions = {TEXT("FBX"), TEXT("PNG"), TEXT("JPG")};
const TArray<FString> RecordingTypeOptions = {TEXT("Animation Sequence"), TEXT("Animation Sequence & Viewport Stream")};
const TArray<FString> VideoResolutionOptions = {TEXT("426 x 240"), TEXT("640 x 360"), TEXT("854 x 480"), TEXT("1280 x 720"),
	TEXT("1920 x 1080"), TEXT("2560 x 1440"), TEXT("3840 x 2160")};
const TArray<FString> OverlayKindOptions = {
	TEXT("Disabled"), TEXT("3x3Grid"), TEXT("2x2Grid"), TEXT("FocusRing"), TEXT("Crosshair"), TEXT("Rabatment")};

// Numerator and denominator for the entry at the same index in ProjectTimebaseOptions; index 5,
// "29.97 FPS", gives 30000/1001. The first two entries name no rate of their own and hold 30/1.
const TArray<TPair<int32, int32>> ProjectTimebaseFrameRates = {{30, 1}, {30, 1}, {24000, 1001}, {24, 1}, {25, 1},
	{30000, 1001}, {30, 1}, {48, 1}, {50, 1}, {60000, 1001}, {60, 1}};
// Width and height for the same index in VideoResolutionOptions, so index 3, "1280 x 720", gives
// {1280, 720}.
const TArray<TPair<int32, int32>> VideoResolutionSizes = {
	{426, 240}, {640, 360}, {854, 480}, {1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

// The enum value is the list position plus one: index 0 becomes value 1 and index 5 becomes value
// 6. An index outside the list, such as -1 or 6, gives ARKit instead of an undefined enum value.
EUTrackingMode TrackingModeFromOptionIndex(int32 Index)
{
	return TrackingModeOptions.IsValidIndex(Index) ? static_cast<EUTrackingMode>(Index + 1) : EUTrackingMode::ARKit;
}
