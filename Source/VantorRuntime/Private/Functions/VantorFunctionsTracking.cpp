/*
 * Controls camera tracking from the engine side: choosing and connecting a tracker, feeding custom
 * poses, and adjusting offsets, scale, axis locks, platform and zero point. The state lives in the
 * core and is fetched afresh on each call, so a setter for one part of a shared struct reads the
 * struct, changes that part and writes it all back. The tracking mode has to be chosen before
 * connecting, since an active tracker blocks the change for the instance with authority. Vectors,
 * rotations and enums are converted on the way, because the core orders its axes differently. In a
 * multi-user session, connecting and the connection queries depend on having authority.
 */
#include "VantorFunctions.h"

#include "Converters/CurvePairConverters.h"
#include "Converters/SettingsConverters.h"
#include "HAL/PlatformTime.h"
#include "Misc/MessageDialog.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"

#include <cmath>
#include <limits>

using namespace Tessaly::API;

namespace
{
	// The core's connection states.
	constexpr uint8 CoreTrackerRunning = 1;
	constexpr uint8 CoreTrackerConnected = 2;
	// This is the largest 16-bit value and stands for having no active tracker to report.
	constexpr uint16 NoViveTracker = 65535;
	// The scale the core starts with, and the one Live Link's engine units need.
	constexpr float DefaultTrackingToWorldUnits = 100.0f;
	constexpr float LiveLinkTrackingToWorldUnits = 1.0f;
	// Keep the tracking offset when the rotation is reset.
	constexpr int32 PreserveTrackingWorldOffset = 8;

	bool HasTrackingAuthority()
	{
		return FVantorRuntimeBehaviour::GetInstance()->MultiUser.HasAuthority();
	}

	// One core struct holds the tracking mode together with the Optitrack, Vicon and Live Link
	// settings. The setters below start from this copy so that changing one of them leaves the
	// others as they were.
	Tessaly::TrackerSettings ReadTrackerSettings()
	{
		Tessaly::TrackerSettings Settings;
		TRACK_GetTrackerSettings(&Settings);
		return Settings;
	}

	Tessaly::AxisInputSettings ReadAxisInputSettings()
	{
		Tessaly::AxisInputSettings Settings;
		TRACK_GetAxisInputSettings(&Settings);
		return Settings;
	}

	Tessaly::TrackingSettings ReadTrackingSettings()
	{
		Tessaly::TrackingSettings Settings;
		TRACK_GetTrackingSettings(&Settings);
		return Settings;
	}

	void WriteTrackingToWorldUnits(float Value)
	{
		// Reading first keeps the other tracking settings; only the scale is replaced.
		Tessaly::TrackingSettings Settings = ReadTrackingSettings();
		Settings.TrackingToWorldUnits = Value;
		TRACK_SetTrackingSettings(&Settings);
	}

	// Together with CoreSpaceToEUSpace this must stay a matching pair, or a space would change
	// when it is read and written back. Local is 0, LocalUpAligned is 1 and Global is 2.
	uint8 EUSpaceToCoreSpace(EUSpace Space)
	{
		switch (Space)
		{
		case EUSpace::Local: return 0;
		case EUSpace::LocalUpAligned: return 1;
		default: return 2;
		}
	}

	EUSpace CoreSpaceToEUSpace(uint8 Space)
	{
		switch (Space)
		{
		case 0: return EUSpace::Local;
		case 1: return EUSpace::LocalUpAligned;
		// Numbers other than 0 and 1 are read as Global, so 2 and an unexpected 7 give the same
		// result.
		default: return EUSpace::Global;
		}
	}

	uint8 EUPlatformModeToCoreMode(EUPlatformMode Mode)
	{
		switch (Mode)
		{
		case EUPlatformMode::None: return Tessaly::PlatformSettings::NoPlatform;
		case EUPlatformMode::Location: return Tessaly::PlatformSettings::FollowLocation;
		default: return Tessaly::PlatformSettings::FollowLocationAndRotation;
		}
	}
}

EUTrackingMode UVantorFunctions::GetTrackingMode()
{
	const uint8 Mode = static_cast<uint8>(ReadTrackerSettings().TrackingMode);
	// The cast goes by number, so 1 to 6 must mean the same tracker in both enums. Anything else,
	// such as 0 or 7, is reported as None.
	return Mode >= 1 && Mode <= 6 ? static_cast<EUTrackingMode>(Mode) : EUTrackingMode::None;
}

bool UVantorFunctions::SetTrackingMode(EUTrackingMode Mode)
{
	const uint8 ConnectionState = TRACK_GetConnectionState();
	// A running or connected tracker blocks the change only for the instance that has authority;
	// without authority the mode is stored whatever the connection state is.
	if (HasTrackingAuthority() && (ConnectionState == CoreTrackerRunning || ConnectionState == CoreTrackerConnected))
	{
		UE_LOG(VantorLog, Warning, TEXT("Attempting to set tracking mode when a tracker is already active."));
		return false;
	}
	const uint8 RawMode = static_cast<uint8>(Mode);
	Tessaly::TrackerSettings Settings = ReadTrackerSettings();
	// The old mode is remembered here because the scale handling below needs to know whether Live
	// Link is being left.
	const Tessaly::TrackerType Previous = Settings.TrackingMode;
	// Values outside 1 to 6 are stored as 0, which GetTrackingMode reads back as None.
	Settings.TrackingMode = static_cast<Tessaly::TrackerType>(RawMode >= 1 && RawMode <= 6 ? RawMode : 0);
	if (!TRACK_SetTrackerSettings(&Settings))
	{
		return false;
	}
	// Live Link poses come in engine units. The scale follows the mode only once the core took
	// it, and leaving Live Link gives the other trackers their scale back.
	if (Settings.TrackingMode == Tessaly::TrackerType::LiveLink)
	{
		WriteTrackingToWorldUnits(LiveLinkTrackingToWorldUnits);
	}
	else if (Previous == Tessaly::TrackerType::LiveLink && ReadTrackingSettings().TrackingToWorldUnits == LiveLinkTrackingToWorldUnits)
	{
		// Only a scale still at the Live Link value is put back. Going from Live Link to Vive
		// turns 1 into 100, but a scale set to 50 in the meantime stays 50.
		WriteTrackingToWorldUnits(DefaultTrackingToWorldUnits);
	}
	return true;
}

bool UVantorFunctions::ConnectTracking()
{
	if (!HasTrackingAuthority())
	{
		FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("You are currently using Vantor in a Multi User session with an existing Camera Operator")));
		UE_LOG(VantorLog, Error, TEXT("You are currently using Vantor in a Multi User session with an existing Camera Operator, Not going to SetTrackingMode"));
		return false;
	}
	if (GetTrackingMode() == EUTrackingMode::LiveLink)
	{
		// Live Link starts without leftovers from earlier input, so both offsets are cleared
		// before start-up. Other modes keep theirs.
		TRACK_ClearAxisInputOffset();
		TRACK_ClearTrackingOffset(0);
	}
	return TRACK_Startup();
}

void UVantorFunctions::ShutdownTracking()
{
	TRACK_Shutdown();
}

EUTrackerConnectionState UVantorFunctions::GetTrackerConnectionState()
{
	if (!HasTrackingAuthority())
	{
		// Without authority the answer is Stopped, whatever the core's own tracker is doing.
		return EUTrackerConnectionState::Stopped;
	}
	switch (TRACK_GetConnectionState())
	{
	case CoreTrackerConnected: return EUTrackerConnectionState::Connected;
	case CoreTrackerRunning: return EUTrackerConnectionState::Running;
	default: return EUTrackerConnectionState::Stopped;
	}
}

int32 UVantorFunctions::GetActiveViveTrackerIndex()
{
	// The core is asked only when this instance has authority, a tracker is connected and the mode
	// is Vive. Otherwise callers get 65535, so they must compare with that value before using the
	// index.
	if (!HasTrackingAuthority() || TRACK_GetConnectionState() != CoreTrackerConnected || GetTrackingMode() != EUTrackingMode::Vive)
	{
		return NoViveTracker;
	}
	// Index starts at the no-tracker value, so that is what is returned if the core leaves it
	// unwritten.
	uint16 Index = NoViveTracker;
	TRACK_GetActiveViveTrackerIndex(&Index);
	return Index;
}

bool UVantorFunctions::SetActiveViveTrackerIndex(int32 Index)
{
	const uint8 ConnectionState = TRACK_GetConnectionState();
	// Unlike the getter, this also accepts a tracker that is running but not yet connected.
	if (!HasTrackingAuthority() || (ConnectionState != CoreTrackerRunning && ConnectionState != CoreTrackerConnected)
		|| GetTrackingMode() != EUTrackingMode::Vive)
	{
		return false;
	}
	// An index the core cannot hold is refused rather than wrapped onto another tracker.
	if (Index < 0 || Index > std::numeric_limits<uint16>::max())
	{
		return false;
	}
	// The range check above makes this cast lossless. Without it, 65536 would become 0 and select
	// the first index.
	return TRACK_SetActiveViveTrackerIndex(static_cast<uint16>(Index));
}

FOptitrackTrackingSettings UVantorFunctions::GetOptitrackSettings()
{
	return OptitrackSettingsToFOptitrackTrackingSettings(ReadTrackerSettings().Optitrack);
}

bool UVantorFunctions::SetOptitrackSettings(FOptitrackTrackingSettings Settings)
{
	Tessaly::TrackerSettings Tracker = ReadTrackerSettings();
	Tracker.Optitrack = FOptitrackTrackingSettingsToOptitrackSettings(Settings);
	return TRACK_SetTrackerSettings(&Tracker);
}

FViconTrackingSettings UVantorFunctions::GetViconTrackingSettings()
{
	return ViconSettingsToFViconTrackingSettings(ReadTrackerSettings().Vicon);
}

bool UVantorFunctions::SetViconTrackingSettings(FViconTrackingSettings Settings)
{
	Tessaly::TrackerSettings Tracker = ReadTrackerSettings();
	Tracker.Vicon = FViconTrackingSettingsToViconSettings(Settings);
	return TRACK_SetTrackerSettings(&Tracker);
}

FLiveLinkTrackingSettings UVantorFunctions::GetLiveLinkTrackingSettings()
{
	return LiveLinkSettingsToFLiveLinkTrackingSettings(ReadTrackerSettings().LiveLink);
}

bool UVantorFunctions::SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings Settings)
{
	Tessaly::TrackerSettings Tracker = ReadTrackerSettings();
	Tracker.LiveLink = FLiveLinkTrackingSettingsToLiveLinkSettings(Settings);
	return TRACK_SetTrackerSettings(&Tracker);
}

bool UVantorFunctions::UpdateCustomTracker(FVector Location, FRotator Rotation, FTimecode InputTimecodeOverride, FFrameRate InputFrameRateOverride)
{
	// The timecode becomes a frame number at the given rate and then seconds, rounded to steps of
	// 100 nanoseconds. Frame 90 at 30/1 gives 30000000 steps, or 3 seconds; frame 1 gives 333333
	// steps, or 0.0333333 seconds.
	const double FrameNumber = InputTimecodeOverride.ToFrameNumber(InputFrameRateOverride).Value;
	const double SecondsPerFrame = double(InputFrameRateOverride.Denominator) / double(InputFrameRateOverride.Numerator);
	const double Ticks = std::floor(FrameNumber * SecondsPerFrame * 10000000.0 + 0.5);
	double Seconds = Ticks * 0.0000001;
	// Without a timecode the sample time counts from start-up, on the monotonic clock so that a
	// change of the wall clock never moves it.
	if (!(Seconds > 0.0))
	{
		// The negated test above also sends a NaN here, as well as zero and negative times. This
		// branch rounds down to the same 100-nanosecond step, so the sample time does not run
		// ahead of the clock.
		Seconds = std::floor((FPlatformTime::Seconds() - FVantorRuntimeBehaviour::GetInstance()->GetStartupSeconds()) * 10000000.0) * 0.0000001;
	}
	const Tessaly::Vector Position = FVectorToCoreVector(Location);
	const Tessaly::Rotator CoreRotation = FRotatorToCoreRotator(Rotation);
	return TRACK_UpdateCustomTracker(&Position, &CoreRotation, Seconds);
}

bool UVantorFunctions::GetTrackingTransform(FVector& Location, FRotator& Rotation)
{
	Tessaly::Vector Position;
	Tessaly::Rotator CoreRotation;
	const bool bResult = TRACK_GetTrackingTransform(&Position, &CoreRotation);
	// Both outputs are written even when the core reports failure, so the result must be checked
	// before the pose is used.
	Location = CoreVectorToFVector(Position);
	Rotation = CoreRotatorToFRotator(CoreRotation);
	return bResult;
}

FScalingSettings UVantorFunctions::GetScalingSettings()
{
	Tessaly::ScalingSettings Core;
	TRACK_GetScalingSettings(&Core);
	FScalingSettings Settings;
	Settings.Space = CoreSpaceToEUSpace(Core.Space);
	// The factors cross by the axis rule, as positions do: X scales forward, Y right, Z up.
	Settings.Scaling = CoreVectorToFVector({Core.X, Core.Y, Core.Z});
	return Settings;
}

void UVantorFunctions::SetScalingSettings(FScalingSettings Settings)
{
	const Tessaly::Vector Factors = FVectorToCoreVector(Settings.Scaling);
	Tessaly::ScalingSettings Core;
	Core.Space = EUSpaceToCoreSpace(Settings.Space);
	// The factors were reordered by the vector conversion, so they are copied by core axis here.
	// Taking them directly from Settings.Scaling would scale the wrong axes.
	Core.X = Factors.x;
	Core.Y = Factors.y;
	Core.Z = Factors.z;
	TRACK_SetScalingSettings(&Core);
}

FAxisInputSettings UVantorFunctions::GetAxisInputSettings()
{
	const Tessaly::AxisInputSettings Core = ReadAxisInputSettings();
	FAxisInputSettings Settings;
	Settings.JoystickSpeed = Core.JoystickSpeed;
	// The core's Z is the engine's X, its X is the engine's Y and its Y is the engine's Z.
	// Rotation locks need no reordering because they go by name.
	Settings.AxisLock.bLocationX = Core.LocationZ != 0;
	Settings.AxisLock.bLocationY = Core.LocationX != 0;
	Settings.AxisLock.bLocationZ = Core.LocationY != 0;
	Settings.AxisLock.bRotationYaw = Core.RotationYaw != 0;
	Settings.AxisLock.bRotationPitch = Core.RotationPitch != 0;
	Settings.AxisLock.bRotationRoll = Core.RotationRoll != 0;
	return Settings;
}

void UVantorFunctions::SetAxisInputSettings(FAxisInputSettings Settings)
{
	Tessaly::AxisInputSettings Core;
	Core.JoystickSpeed = Settings.JoystickSpeed;
	// This is the inverse of the mapping in GetAxisInputSettings, and the two must change
	// together. Locking only the engine's X sets LocationZ to 1 and leaves LocationX and LocationY
	// at 0.
	Core.LocationX = Settings.AxisLock.bLocationY ? 1 : 0;
	Core.LocationY = Settings.AxisLock.bLocationZ ? 1 : 0;
	Core.LocationZ = Settings.AxisLock.bLocationX ? 1 : 0;
	Core.RotationYaw = Settings.AxisLock.bRotationYaw ? 1 : 0;
	Core.RotationPitch = Settings.AxisLock.bRotationPitch ? 1 : 0;
	Core.RotationRoll = Settings.AxisLock.bRotationRoll ? 1 : 0;
	TRACK_SetAxisInputSettings(&Core);
}

float UVantorFunctions::GetJoystickInputSpeed()
{
	return ReadAxisInputSettings().JoystickSpeed;
}

void UVantorFunctions::SetJoystickInputSpeed(float Value)
{
	// Only the speed changes: the axes the operator locked stay locked.
	Tessaly::AxisInputSettings Settings = ReadAxisInputSettings();
	Settings.JoystickSpeed = Value;
	TRACK_SetAxisInputSettings(&Settings);
}

void UVantorFunctions::AddInputOffset(FVector DeltaLocation, EUSpace Space, bool bApplyTrackingScaling)
{
	const Tessaly::Vector Offset = FVectorToCoreVector(DeltaLocation);
	TRACK_AddAxisInputOffset(EUSpaceToCoreSpace(Space), &Offset, bApplyTrackingScaling, false);
}

FRotator UVantorFunctions::GetRotationOffset(EUSpace Space)
{
	Tessaly::Rotator Offset;
	// The core keeps a global and a local rotation offset. Local and LocalUpAligned both use the
	// local one, here and in SetRotationOffset, so a value set in either can be read through the
	// other.
	if (Space == EUSpace::Global)
	{
		TRACK_GetGlobalRotationOffset(&Offset);
	}
	else
	{
		TRACK_GetLocalRotationOffset(&Offset);
	}
	return CoreRotatorToFRotator(Offset);
}

void UVantorFunctions::SetRotationOffset(FRotator Value, EUSpace Space)
{
	const Tessaly::Rotator Offset = FRotatorToCoreRotator(Value);
	if (Space == EUSpace::Global)
	{
		TRACK_SetGlobalRotationOffset(&Offset);
	}
	else
	{
		TRACK_SetLocalRotationOffset(&Offset);
	}
}

void UVantorFunctions::ResetCameraRotation(bool bPreserveTrackingWorldOffset)
{
	// The core takes a flag value here, so the boolean is turned into the preserve flag or 0.
	TRACK_ResetRotation(bPreserveTrackingWorldOffset ? PreserveTrackingWorldOffset : 0);
}

float UVantorFunctions::GetComfortTilt()
{
	float Tilt = 0.0f;
	TRACK_GetComfortTilt(&Tilt);
	return Tilt;
}

void UVantorFunctions::SetComfortTilt(float Value)
{
	TRACK_SetComfortTilt(&Value);
}

float UVantorFunctions::GetUpOrientation()
{
	float Angle = 0.0f;
	TRACK_GetUpOrientation(&Angle);
	return Angle;
}

void UVantorFunctions::SetUpOrientation(float Value)
{
	TRACK_SetUpOrientation(&Value);
}

float UVantorFunctions::GetTrackingToWorldUnits()
{
	return ReadTrackingSettings().TrackingToWorldUnits;
}

void UVantorFunctions::SetTrackingToWorldUnits(float Value)
{
	WriteTrackingToWorldUnits(Value);
}

void UVantorFunctions::ResetCameraRotationToZero()
{
	Tessaly::Vector Position;
	Tessaly::Quaternion Rotation;
	// The position is read only to be written back, so that the zero point stays in place while
	// its rotation is replaced.
	TRACK_GetZeroTransform(&Position, &Rotation);
	const Tessaly::Quaternion Identity;
	TRACK_SetZeroTransform(&Position, &Identity);
}

void UVantorFunctions::ResetCameraToZero()
{
	// The event tells the session about the move home, then the same two offsets that
	// ConnectTracking clears for Live Link are cleared here.
	FVantorRuntimeBehaviour::GetInstance()->MultiUser.SendVantorGotoHomeEvent();
	TRACK_ClearAxisInputOffset();
	TRACK_ClearTrackingOffset(0);
}

EUPlatformMode UVantorFunctions::GetPlatformMode()
{
	Tessaly::PlatformSettings Platform;
	TRACK_GetPlatformTarget(&Platform);
	switch (Platform.PlatformMode)
	{
	case Tessaly::PlatformSettings::NoPlatform: return EUPlatformMode::None;
	case Tessaly::PlatformSettings::FollowLocation: return EUPlatformMode::Location;
	default: return EUPlatformMode::LocationAndRotation;
	}
}

void UVantorFunctions::SetPlatformMode(EUPlatformMode Mode)
{
	Tessaly::PlatformSettings Platform;
	// The struct also carries the platform target, so it is read first to change the mode without
	// losing the target.
	TRACK_GetPlatformTarget(&Platform);
	Platform.PlatformMode = EUPlatformModeToCoreMode(Mode);
	TRACK_SetPlatformTarget(&Platform);
}

FVector UVantorFunctions::GetZeroLocation()
{
	Tessaly::Vector Position;
	Tessaly::Quaternion Rotation;
	TRACK_GetZeroTransform(&Position, &Rotation);
	return CoreVectorToFVector(Position);
}

bool UVantorFunctions::SetZeroLocation(FVector Position)
{
	// The home actor and the core's zero point describe the same place and have to move together.
	// The actor moves first, so it has moved even if the core then returns false.
	FVantorRuntimeBehaviour::GetInstance()->SetHomeActorLocation(Position);
	Tessaly::Vector ZeroPosition;
	Tessaly::Quaternion ZeroRotation;
	// The current transform is read for its rotation; the position it returns is overwritten on
	// the next line.
	TRACK_GetZeroTransform(&ZeroPosition, &ZeroRotation);
	ZeroPosition = FVectorToCoreVector(Position);
	return TRACK_SetZeroTransform(&ZeroPosition, &ZeroRotation);
}

void UVantorFunctions::SetZeroToZero()
{
	FVantorRuntimeBehaviour::GetInstance()->SetHomeActorLocation(FVector::ZeroVector);
	TRACK_SetZeroToZero();
}

EUApplicationMode UVantorFunctions::GetApplicationMode()
{
	// The cast has no range check, so both enums must use the same numbers for the same modes.
	return static_cast<EUApplicationMode>(MAIN_GetApplicationMode());
}
