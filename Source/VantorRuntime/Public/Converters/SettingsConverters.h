// The tracking sub-records, the recording and export settings and the custom FBX properties
// between the core's records and the engine's. Shared by the runtime and the editor module.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "CoreMinimal.h"
#include "Records/VantorRecordingStructs.h"
#include "Records/VantorTrackingStructs.h"

#include "Tessaly/CustomFbxProperty.h"
#include "Tessaly/ProjectRecords.h"
#include "Tessaly/ReviewExportSettings.h"
#include "Tessaly/TrackerSettings.h"

#include <limits>

// Out-of-range values stop at the bounds of the core's narrower field instead of wrapping
// into a valid-looking one.
template <typename CoreType>
CoreType ClampToCoreField(int32 Value)
{
	// A port of 70000 stops at 65535, where a plain cast would give 4464; -1 stops at 0 instead of
	// becoming 65535. The clamp works in int32, so CoreType's largest value must itself fit an
	// int32, as it does for uint8 and uint16.
	return static_cast<CoreType>(FMath::Clamp<int32>(Value, 0, std::numeric_limits<CoreType>::max()));
}

// Reads the core's two small numbers as engine enums by comparison, not by cast, so an unexpected
// number still gives a valid enum value. The remaining fields cross as they are.
inline FOptitrackTrackingSettings OptitrackSettingsToFOptitrackTrackingSettings(const Tessaly::OptitrackTrackingSettings& Settings)
{
	FOptitrackTrackingSettings Result;
	// 1 alone means unicast; other numbers read as multicast.
	Result.ConnectionType = Settings.ConnectionType == 1 ? EUNatNetConnectionType::Unicast : EUNatNetConnectionType::Multicast;
	// Here 0 is the special value: anything else reads as Y-up, so a stored 5 would go back to the
	// core as 1.
	Result.CoordinateSystem = Settings.CoordinateSystem != 0 ? EUNatNetCoordinateSystem::Yup : EUNatNetCoordinateSystem::Zup;
	Result.RigidBodyId = Settings.RigidBodyId;
	Result.ClientIP = CoreStringToFString(Settings.ClientIP);
	Result.ServerIP = CoreStringToFString(Settings.ServerIP);
	Result.MulticastIP = CoreStringToFString(Settings.MulticastIP);
	Result.ServerCommandPort = Settings.ServerCommandPort;
	Result.ServerDataPort = Settings.ServerDataPort;
	return Result;
}

// The inverse of OptitrackSettingsToFOptitrackTrackingSettings. The numbers written here must
// match the ones tested there, or a saved setting would come back as its opposite.
inline Tessaly::OptitrackTrackingSettings FOptitrackTrackingSettingsToOptitrackSettings(const FOptitrackTrackingSettings& Settings)
{
	Tessaly::OptitrackTrackingSettings Result;
	Result.ConnectionType = Settings.ConnectionType == EUNatNetConnectionType::Unicast ? 1 : 0;
	// Z-up is the tested case and the rest falls to 1, mirroring the reader, where 0 alone is
	// Z-up.
	Result.CoordinateSystem = Settings.CoordinateSystem == EUNatNetCoordinateSystem::Zup ? 0 : 1;
	Result.RigidBodyId = Settings.RigidBodyId;
	Result.ClientIP = FStringToCoreString(Settings.ClientIP);
	Result.ServerIP = FStringToCoreString(Settings.ServerIP);
	Result.MulticastIP = FStringToCoreString(Settings.MulticastIP);
	// The core's ports are 16 bits wide and the engine's are wider, so this direction needs the
	// clamp and the reading one does not.
	Result.ServerCommandPort = ClampToCoreField<uint16>(Settings.ServerCommandPort);
	Result.ServerDataPort = ClampToCoreField<uint16>(Settings.ServerDataPort);
	return Result;
}

inline FLiveLinkTrackingSettings LiveLinkSettingsToFLiveLinkTrackingSettings(const Tessaly::LiveLinkTrackingSettings& Settings)
{
	FLiveLinkTrackingSettings Result;
	Result.TrackingSourceName = CoreStringToFString(Settings.TrackingSourceName);
	// The GUID crosses as text and is not parsed, so a malformed or empty one passes through
	// unchanged.
	Result.TrackingSourceGUID = CoreStringToFString(Settings.TrackingSourceGUID);
	Result.SubjectName = CoreStringToFString(Settings.SubjectName);
	// The core keeps its flags as numbers: a nonzero value reads as true, and the way back writes
	// exactly 0 or 1.
	Result.IsCameraRole = Settings.IsCameraRole != 0;
	Result.OverrideLensInformation = Settings.OverrideLensInformation != 0;
	return Result;
}

inline Tessaly::LiveLinkTrackingSettings FLiveLinkTrackingSettingsToLiveLinkSettings(const FLiveLinkTrackingSettings& Settings)
{
	Tessaly::LiveLinkTrackingSettings Result;
	Result.TrackingSourceName = FStringToCoreString(Settings.TrackingSourceName);
	Result.TrackingSourceGUID = FStringToCoreString(Settings.TrackingSourceGUID);
	Result.SubjectName = FStringToCoreString(Settings.SubjectName);
	Result.IsCameraRole = Settings.IsCameraRole ? 1 : 0;
	Result.OverrideLensInformation = Settings.OverrideLensInformation ? 1 : 0;
	return Result;
}

// Unlike the OptiTrack settings, the two enums are cast straight from the core's number, so their
// engine values must keep the core's numbering. A number with no enumerator is carried along as it
// is rather than replaced by a default.
inline FViconTrackingSettings ViconSettingsToFViconTrackingSettings(const Tessaly::ViconTrackingSettings& Settings)
{
	FViconTrackingSettings Result;
	Result.MulticastAddress = CoreStringToFString(Settings.MulticastAddress);
	Result.LocalIP = CoreStringToFString(Settings.LocalIP);
	Result.SubjectName = CoreStringToFString(Settings.SubjectName);
	Result.CoordinateSystem = static_cast<EUViconCoordinateSystem>(Settings.CoordinateSystem);
	Result.SegmentSpace = static_cast<EUViconSegmentSpace>(Settings.SegmentSpace);
	return Result;
}

inline Tessaly::ViconTrackingSettings FViconTrackingSettingsToViconSettings(const FViconTrackingSettings& Settings)
{
	Tessaly::ViconTrackingSettings Result;
	Result.MulticastAddress = FStringToCoreString(Settings.MulticastAddress);
	Result.LocalIP = FStringToCoreString(Settings.LocalIP);
	Result.SubjectName = FStringToCoreString(Settings.SubjectName);
	// Writes the enumerator's own number: reordering the engine enum would change the meaning of
	// settings already stored by the core.
	Result.CoordinateSystem = static_cast<uint8>(Settings.CoordinateSystem);
	Result.SegmentSpace = static_cast<uint8>(Settings.SegmentSpace);
	return Result;
}

// The core's append flag has no engine twin.
inline FRecordingSettings RecordingSettingsToFRecordingSettings(const Tessaly::RecordingSettings& Settings)
{
	FRecordingSettings Result;
	Result.RecordingSpeed = Settings.RecordingSpeed;
	// The preset is held by identifier only; its rate has to be looked up with that identifier.
	Result.FrameRatePreset.Identifier = Settings.FrameRatePreset;
	Result.RecordingName = CoreStringToFString(Settings.RecordingName);
	Result.Version = Settings.Version;
	Result.PreRollSeconds = Settings.PreRollSeconds;
	return Result;
}

// The engine record has no append flag: takes always carry their version in the name.
inline Tessaly::RecordingSettings FRecordingSettingsToRecordingSettings(const FRecordingSettings& Settings)
{
	// Starts from a default core record, so the append flag keeps whatever default the core gives
	// it.
	Tessaly::RecordingSettings Result;
	Result.RecordingSpeed = Settings.RecordingSpeed;
	Result.FrameRatePreset = Settings.FrameRatePreset.Identifier;
	Result.RecordingName = FStringToCoreString(Settings.RecordingName);
	Result.Version = static_cast<uint16>(Settings.Version);
	Result.PreRollSeconds = Settings.PreRollSeconds;
	return Result;
}

// The thread count and memory budget are not the engine record's: they keep the core's defaults.
inline Tessaly::ReviewExportSettings FReviewExportSettingsToReviewExportSettings(const FReviewExportSettings& Settings)
{
	Tessaly::ReviewExportSettings Result;
	// Spelled out case by case so that the core's numbers do not depend on the order of the
	// engine's enum. 2 stands for Autorename, as the reading switch in
	// ReviewExportSettingsToFReviewExportSettings shows; the two switches have to be changed
	// together.
	switch (Settings.FilePolicy)
	{
	case EUReviewExportFileAction::Prompt: Result.FilePolicy = 0; break;
	case EUReviewExportFileAction::Overwrite: Result.FilePolicy = 1; break;
	default: Result.FilePolicy = 2; break;
	}
	Result.FilePath = FStringToCoreString(Settings.FilePath);
	Result.FilePrefix = FStringToCoreString(Settings.FilePrefix);
	Result.bCreateSubFoldersForMultiExport = Settings.bCreateSubFoldersForMultiExport ? 1 : 0;
	Result.bUseMasterSequenceRelativeExportFrameTimes = Settings.bUseMasterSequenceRelativeExportFrameTimes ? 1 : 0;
	Result.bStartAtEmbeddedTimecode = Settings.bStartAtEmbeddedTimecode ? 1 : 0;
	// The core counts frames from 0: a negative frame would wrap to four billion.
	Result.FrameStart = static_cast<uint32>(FMath::Max(Settings.FrameStart, 0));
	// Each end is raised on its own: a range of -10 to 50 becomes 0 to 50, and -10 to -5 shrinks
	// to 0 to 0.
	Result.FrameEnd = static_cast<uint32>(FMath::Max(Settings.FrameEnd, 0));
	// The same pairing as for the file policy: the default branch, 3, is what the reading switch
	// turns into Native.
	switch (Settings.Type)
	{
	case EUReviewExportType::FBX: Result.Type = 0; break;
	case EUReviewExportType::PNG: Result.Type = 1; break;
	case EUReviewExportType::JPG: Result.Type = 2; break;
	default: Result.Type = 3; break;
	}
	const FReviewFBXExportSettings& Fbx = Settings.FBXSettings;
	Result.FBXSettings.bAscii = Fbx.bAscii ? 1 : 0;
	Result.FBXSettings.bYUp = Fbx.bYUp ? 1 : 0;
	Result.FBXSettings.bXForward = Fbx.bXForward ? 1 : 0;
	Result.FBXSettings.bInverseForward = Fbx.bInverseForward ? 1 : 0;
	Result.FBXSettings.bLeftHanded = Fbx.bLeftHanded ? 1 : 0;
	Result.FBXSettings.UnitConversion = Fbx.UnitConversion;
	// Clamped, so that the core's own checks see an out-of-range width or quality.
	Result.ImageSettings.Width = ClampToCoreField<uint16>(Settings.ImageSettings.Width);
	// 300 becomes 255, still visibly too high for a JPG quality, where a plain cast would give 44
	// and pass for a real setting.
	Result.ImageSettings.JPGQuality = ClampToCoreField<uint8>(Settings.ImageSettings.JPGQuality);
	return Result;
}

// The core's thread count and memory budget have no engine twin.
inline FReviewExportSettings ReviewExportSettingsToFReviewExportSettings(const Tessaly::ReviewExportSettings& Settings)
{
	FReviewExportSettings Result;
	// A number that is neither 0 nor 1 falls to Autorename, so an unknown policy does not turn
	// into overwriting files.
	switch (Settings.FilePolicy)
	{
	case 0: Result.FilePolicy = EUReviewExportFileAction::Prompt; break;
	case 1: Result.FilePolicy = EUReviewExportFileAction::Overwrite; break;
	default: Result.FilePolicy = EUReviewExportFileAction::Autorename; break;
	}
	Result.FilePath = CoreStringToFString(Settings.FilePath);
	Result.FilePrefix = CoreStringToFString(Settings.FilePrefix);
	Result.bCreateSubFoldersForMultiExport = Settings.bCreateSubFoldersForMultiExport != 0;
	Result.bUseMasterSequenceRelativeExportFrameTimes = Settings.bUseMasterSequenceRelativeExportFrameTimes != 0;
	Result.bStartAtEmbeddedTimecode = Settings.bStartAtEmbeddedTimecode != 0;
	Result.FrameStart = static_cast<int32>(Settings.FrameStart);
	Result.FrameEnd = static_cast<int32>(Settings.FrameEnd);
	// An unknown type reads as Native, and would then go back to the core as 3 whatever number it
	// had before.
	switch (Settings.Type)
	{
	case 0: Result.Type = EUReviewExportType::FBX; break;
	case 1: Result.Type = EUReviewExportType::PNG; break;
	case 2: Result.Type = EUReviewExportType::JPG; break;
	default: Result.Type = EUReviewExportType::Native; break;
	}
	Result.FBXSettings.bAscii = Settings.FBXSettings.bAscii != 0;
	Result.FBXSettings.bYUp = Settings.FBXSettings.bYUp != 0;
	Result.FBXSettings.bXForward = Settings.FBXSettings.bXForward != 0;
	Result.FBXSettings.bInverseForward = Settings.FBXSettings.bInverseForward != 0;
	Result.FBXSettings.bLeftHanded = Settings.FBXSettings.bLeftHanded != 0;
	Result.FBXSettings.UnitConversion = Settings.FBXSettings.UnitConversion;
	// No clamp is needed this way, as the core's narrower fields fit into the engine's wider ones.
	Result.ImageSettings.Width = Settings.ImageSettings.Width;
	Result.ImageSettings.JPGQuality = Settings.ImageSettings.JPGQuality;
	return Result;
}

// Maps a core type number to the engine enum, with text as the fallback for unknown numbers. It
// serves both directions: the reader calls it on the core's number, and
// FCustomFbxPropertyToCustomFbxProperty uses it to bring the engine's value back to a known type.
inline EUCustomFbxPropertyType CoreCustomPropertyTypeToEUCustomFbxPropertyType(uint8 Type)
{
	switch (Type)
	{
	case Tessaly::CustomFbxProperty::IntType: return EUCustomFbxPropertyType::IntType;
	case Tessaly::CustomFbxProperty::FloatType: return EUCustomFbxPropertyType::FloatType;
	default: return EUCustomFbxPropertyType::StringType;
	}
}

inline FCustomFbxProperty CustomFbxPropertyToFCustomFbxProperty(const Tessaly::CustomFbxProperty& Property)
{
	FCustomFbxProperty Result;
	Result.Name = CoreStringToFString(Property.Name);
	Result.Type = CoreCustomPropertyTypeToEUCustomFbxPropertyType(Property.Type);
	// All three values are copied whatever the type is, so those the type does not select also
	// survive a round trip.
	Result.IntValue = Property.IntValue;
	Result.FloatValue = Property.FloatValue;
	Result.StringValue = CoreStringToFString(Property.StringValue);
	Result.IsVisibleInGUI = Property.IsVisibleInGUI != 0;
	return Result;
}

inline Tessaly::CustomFbxProperty FCustomFbxPropertyToCustomFbxProperty(const FCustomFbxProperty& Property)
{
	Tessaly::CustomFbxProperty Result;
	Result.Name = FStringToCoreString(Property.Name);
	// The engine value is passed through the core-to-engine mapping before it is stored, so a
	// value that matches neither the int nor the float type is written as StringType. This relies
	// on the engine enum having the same numbers as the core's constants.
	Result.Type = static_cast<uint8>(CoreCustomPropertyTypeToEUCustomFbxPropertyType(static_cast<uint8>(Property.Type)));
	Result.IntValue = Property.IntValue;
	Result.FloatValue = Property.FloatValue;
	Result.StringValue = FStringToCoreString(Property.StringValue);
	Result.IsVisibleInGUI = Property.IsVisibleInGUI ? 1 : 0;
	return Result;
}
