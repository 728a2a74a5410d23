// Whole snapshots between the core's record and the engine's.
#pragma once

#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/SceneConverters.h"
#include "UObject/Package.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/SnapshotData.h"

namespace VantorSnapshotConverters
{
	// The asset data of the object at the path, when it is in memory; empty otherwise.
	inline FAssetData AssetDataForObjectPath(const FString& Path)
	{
		FAssetData Data;
		if (Path.IsEmpty()) return Data;
		// A package path names the package's main asset, the one named after the package.
		FString ObjectPath = Path;
		// A path without a dot gets its last part appended: /Game/Maps/Stage becomes
		// /Game/Maps/Stage.Stage. A path that already holds a dot is taken as a full object path
		// and kept as it is.
		if (!ObjectPath.Contains(TEXT(".")))
		{
			FString ShortName;
			// Searching from the end makes the last slash the split point. Without any slash,
			// Split fails and ShortName stays empty, so the path merely gains a trailing dot.
			ObjectPath.Split(TEXT("/"), nullptr, &ShortName, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			ObjectPath = ObjectPath + TEXT(".") + ShortName;
		}
		// This searches loaded objects only and never loads a package, so a scene that is not in
		// memory yields empty asset data. The null outer makes the name count as a full path.
		const UObject* Object = StaticFindObject(UObject::StaticClass(), nullptr, *ObjectPath);
		if (!Object) return Data;
		// The names come from the object found, not from the text of Path. An object in package
		// /Game/Maps/Stage gives the package path /Game/Maps. Only the three name fields are
		// filled; class and tags keep their defaults.
		const FString PackageName = Object->GetOutermost()->GetName();
		FString PackagePath;
		PackageName.Split(TEXT("/"), &PackagePath, nullptr, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		Data.PackageName = FName(*PackageName);
		Data.PackagePath = FName(*PackagePath);
		Data.AssetName = Object->GetFName();
		return Data;
	}
}

// Builds the engine's record field by field. The core's embedded Lens, Sensor and CameraProfile
// copies are not read: the engine side keeps only their identifiers, from which
// FSnapshotDataToSnapshotData fetches the copies again.
inline FSnapshotData SnapshotDataToFSnapshotData(const Tessaly::SnapshotData& Core)
{
	FSnapshotData Data;
	Data.Name = CoreStringToFString(Core.Name);
	Data.SceneLocation = VantorSnapshotConverters::AssetDataForObjectPath(CoreStringToFString(Core.SceneLocation.Asset));
	Data.MasterSequence = MasterSequenceSettingsToLevelSequence(Core.MasterSequence);
	Data.LensProfile = CoreAssetIdentifierToFVantorAssetIdentifier(Core.Camera.LensProfile);
	Data.OutputFormat.Identifier = Core.Camera.OutputFormat;
	Data.CameraProfile = CoreAssetIdentifierToFVantorAssetIdentifier(Core.Camera.CameraProfile);
	// Any method other than the two named here ends as None.
	Data.FocusMethod = Core.Focus.FocusMethod == Tessaly::FocusSettings::FixedDistance   ? EUCameraFocusMethod::Manual
	                   : Core.Focus.FocusMethod == Tessaly::FocusSettings::TrackedTarget ? EUCameraFocusMethod::Tracking
	                                                                                     : EUCameraFocusMethod::None;
	// Focus distance, target offset, focal length and f-stop cross unscaled in both directions, so
	// both records have to hold them in the same units. Positions and rotations go through
	// converters instead.
	Data.FixedFocusDistance = Core.Focus.FixedFocusDistance;
	Data.FocusTargetOffset = Core.Focus.FocusTargetOffset;
	Data.FocalLength = Core.FocalLength;
	Data.FStop = Core.FStop;
	Data.FocusTarget = SceneObjectToPlatformTarget(Core.Focus.FocusTarget);
	// The time passes through a float, which keeps about seven significant digits; a finer value
	// is rounded here and goes back rounded.
	Data.MasterSequenceTime = static_cast<float>(Core.MasterSequenceTime);
	// Unlike the focus method, an unmatched mode falls through to the fullest case,
	// LocationAndRotation, not to None.
	Data.PlatformMode = Core.Platforming.PlatformMode == Tessaly::PlatformSettings::NoPlatform       ? EUPlatformMode::None
	                    : Core.Platforming.PlatformMode == Tessaly::PlatformSettings::FollowLocation ? EUPlatformMode::Location
	                                                                                                 : EUPlatformMode::LocationAndRotation;
	Data.PlatformTarget = SceneObjectToPlatformTarget(Core.Platforming.PlatformTarget);
	Data.ZeroPosition = CoreVectorToFVector(Core.ZeroPosition);
	Data.CameraPosition = CoreVectorToFVector(Core.CameraPosition);
	Data.CameraRotation = CoreQuaternionToFQuat(Core.CameraRotation);
	Data.ZeroRotation = CoreQuaternionToFQuat(Core.ZeroRotation);
	Data.TrackingRotation = CoreQuaternionToFQuat(Core.TrackingRotation);
	// The core's location flags are in its axis order (right, up, forward).
	Data.LockSettings.bLocationX = Core.AxisLockSettings.LocationZ != 0;
	// The engine's Y is the core's X (right), its Z the core's Y (up) and its X the core's Z
	// (forward). A core record with only LocationX set therefore locks only bLocationY.
	Data.LockSettings.bLocationY = Core.AxisLockSettings.LocationX != 0;
	Data.LockSettings.bLocationZ = Core.AxisLockSettings.LocationY != 0;
	// Rotation flags are matched by name and need no reordering. Any nonzero core value counts as
	// locked.
	Data.LockSettings.bRotationYaw = Core.AxisLockSettings.RotationYaw != 0;
	Data.LockSettings.bRotationPitch = Core.AxisLockSettings.RotationPitch != 0;
	Data.LockSettings.bRotationRoll = Core.AxisLockSettings.RotationRoll != 0;
	return Data;
}

// The embedded lens, format and camera copies come from the core's packages; a package the core
// does not have leaves that copy at its default.
inline Tessaly::SnapshotData FSnapshotDataToSnapshotData(const FSnapshotData& Data)
{
	Tessaly::SnapshotData Core;
	Core.Name = FStringToCoreString(Data.Name);
	// This writes the full object path, so a scene that came in as /Game/Maps/Stage goes back as
	// /Game/Maps/Stage.Stage.
	Core.SceneLocation.Asset = FStringToCoreString(Data.SceneLocation.GetObjectPathString());
	Core.MasterSequence = MakeMasterSequenceSettings(Data.MasterSequence.Get(), Tessaly::MasterSequenceSettings());
	Core.Camera.LensProfile = ToCoreAssetIdentifier(Data.LensProfile);
	Core.Camera.CameraProfile = ToCoreAssetIdentifier(Data.CameraProfile);
	Core.Camera.OutputFormat = Data.OutputFormat.Identifier;
	// The three lookups read the identifiers from Core.Camera, so they must follow the assignments
	// above. Their results are not checked.
	Tessaly::API::PKG_GetLensProfile(Core.Camera.LensProfile, &Core.Lens);
	Tessaly::API::PKG_GetOutputFormat(Core.Camera.OutputFormat, &Core.Sensor);
	Tessaly::API::PKG_GetCameraProfile(Core.Camera.CameraProfile, &Core.CameraProfile);
	// The inverse of the mapping in SnapshotDataToFSnapshotData, with NoFocus as the fallback; a
	// new method needs a case in both.
	Core.Focus.FocusMethod = Data.FocusMethod == EUCameraFocusMethod::Manual     ? Tessaly::FocusSettings::FixedDistance
	                         : Data.FocusMethod == EUCameraFocusMethod::Tracking ? Tessaly::FocusSettings::TrackedTarget
	                                                                             : Tessaly::FocusSettings::NoFocus;
	Core.Focus.FixedFocusDistance = Data.FixedFocusDistance;
	Core.Focus.FocusTargetOffset = Data.FocusTargetOffset;
	Core.Focus.FocusTarget = PlatformTargetToSceneObject(Data.FocusTarget);
	Core.FocalLength = Data.FocalLength;
	Core.FStop = Data.FStop;
	Core.MasterSequenceTime = Data.MasterSequenceTime;
	Core.Platforming.PlatformMode = Data.PlatformMode == EUPlatformMode::None       ? Tessaly::PlatformSettings::NoPlatform
	                                : Data.PlatformMode == EUPlatformMode::Location ? Tessaly::PlatformSettings::FollowLocation
	                                                                                : Tessaly::PlatformSettings::FollowLocationAndRotation;
	Core.Platforming.PlatformTarget = PlatformTargetToSceneObject(Data.PlatformTarget);
	Core.ZeroPosition = FVectorToCoreVector(Data.ZeroPosition);
	Core.CameraPosition = FVectorToCoreVector(Data.CameraPosition);
	Core.CameraRotation = FQuatToCoreQuaternion(Data.CameraRotation);
	Core.ZeroRotation = FQuatToCoreQuaternion(Data.ZeroRotation);
	Core.TrackingRotation = FQuatToCoreQuaternion(Data.TrackingRotation);
	// Undoes the axis reordering of the other direction: bLocationY returns to LocationX,
	// bLocationZ to LocationY and bLocationX to LocationZ. Changing one side alone would move a
	// lock to another axis on a round trip.
	Core.AxisLockSettings.LocationX = Data.LockSettings.bLocationY ? 1 : 0;
	Core.AxisLockSettings.LocationY = Data.LockSettings.bLocationZ ? 1 : 0;
	Core.AxisLockSettings.LocationZ = Data.LockSettings.bLocationX ? 1 : 0;
	// Flags are written as exactly 1 or 0, so another nonzero core value comes back as 1.
	Core.AxisLockSettings.RotationYaw = Data.LockSettings.bRotationYaw ? 1 : 0;
	Core.AxisLockSettings.RotationPitch = Data.LockSettings.bRotationPitch ? 1 : 0;
	Core.AxisLockSettings.RotationRoll = Data.LockSettings.bRotationRoll ? 1 : 0;
	return Core;
}
