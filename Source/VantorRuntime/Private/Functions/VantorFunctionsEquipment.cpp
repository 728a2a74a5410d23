/*
 * Manages the lens and camera profiles, output formats and frame rates a user can pick, and which
 * of them are equipped. The core library holds the data, and the functions here convert
 * identifiers and structs on the way in and out. New lenses and cameras start as editor assets
 * made through delegates, while formats and frame rates are written straight to the library.
 * Equipping changes one field of the library's settings and, for a lens or camera, then updates
 * the virtual camera actor. Dropdowns do not watch the library, so several edits broadcast an
 * update for them.
 */
#include "VantorFunctions.h"

#include "AssetToolsModule.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "Converters/EquipmentConverters.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "Lenses/VantorLensProfile.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "ObjectTools.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	const FString CameraProfileFolder = TEXT("/Game/Vantor/CameraProfiles/");
	const FString LensProfileFolder = TEXT("/Game/Vantor/LensProfiles/");
	// What the library answers for a format index a camera does not have.
	constexpr uint32 NoFormat = 0xFFFFFFFF;

	// The equip functions change one field of this copy and write the whole struct back, so the
	// other equipped items stay as they are.
	Tessaly::CameraSettings ReadCameraSettings()
	{
		Tessaly::CameraSettings Settings;
		CAM_GetCameraSettings(&Settings);
		return Settings;
	}

	FVantorIdentifier ToIdentifier(uint32 Id)
	{
		FVantorIdentifier Identifier;
		Identifier.Identifier = Id;
		return Identifier;
	}

	// Taking the library function as a parameter lets lenses and cameras share one lookup. The
	// index is passed on without a range check.
	FVantorAssetIdentifier AssetIdentifierAt(void (*GetByIndex)(int32, Tessaly::AssetIdentifier*), int32 Index)
	{
		Tessaly::AssetIdentifier Id;
		GetByIndex(Index, &Id);
		return CoreAssetIdentifierToFVantorAssetIdentifier(Id);
	}

	// The unique asset name in Folder for a profile of that name; "/" and "." in the name make no
	// folders or broken package names.
	void UniqueProfileAssetName(const FString& Folder, const FString& ProfileName, FString& OutAssetName)
	{
		// CreateUniqueAssetName insists on returning a package name too, but the callers need only
		// the asset name. A profile called "50/1.4" is sanitized to "50_1_4", and a number is
		// added if that asset already exists.
		FString PackageName;
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		AssetTools.CreateUniqueAssetName(FPaths::Combine(Folder, ObjectTools::SanitizeObjectName(ProfileName)), FString(), PackageName, OutAssetName);
	}

	// The member pointer picks the slot to fill, lens or camera, so both are equipped by the same
	// read, change and write. The result is the library's own answer, and callers touch the actor
	// only when it is true.
	bool SetEquippedProfile(Tessaly::AssetIdentifier Tessaly::CameraSettings::*Field, const FVantorAssetIdentifier& Id)
	{
		Tessaly::CameraSettings Settings = ReadCameraSettings();
		Settings.*Field = ToCoreAssetIdentifier(Id);
		return CAM_SetCameraSettings(&Settings);
	}
}

int32 UVantorFunctions::GetNumLenses() { return static_cast<int32>(PKG_GetNumLensProfiles()); }
int32 UVantorFunctions::GetNumCameras() { return static_cast<int32>(PKG_GetNumCameraProfiles()); }
int32 UVantorFunctions::GetNumFormats() { return static_cast<int32>(PKG_GetNumOutputFormats()); }
int32 UVantorFunctions::GetNumFrameRates() { return static_cast<int32>(PKG_GetNumFrameRatePresets()); }

FVantorAssetIdentifier UVantorFunctions::GetLensIDByIndex(int32 Index) { return AssetIdentifierAt(&PKG_GetLensIDByIndex, Index); }
FVantorAssetIdentifier UVantorFunctions::GetCameraIDByIndex(int32 Index) { return AssetIdentifierAt(&PKG_GetCameraIDByIndex, Index); }
FVantorIdentifier UVantorFunctions::GetFormatIDByIndex(int32 Index) { return ToIdentifier(PKG_GetFormatIDByIndex(Index)); }
FVantorIdentifier UVantorFunctions::GetFrameRateIDByIndex(int32 Index) { return ToIdentifier(PKG_GetFrameRateIDByIndex(Index)); }

FLensProfileSettings UVantorFunctions::GetLens(FVantorAssetIdentifier Identifer)
{
	Tessaly::LensProfile Lens;
	PKG_GetLensProfile(ToCoreAssetIdentifier(Identifer), &Lens);
	return LensProfileToLensProfileSettings(Lens);
}

FCameraProfileSettings UVantorFunctions::GetCamera(FVantorAssetIdentifier Identifer)
{
	Tessaly::CameraProfile Camera;
	PKG_GetCameraProfile(ToCoreAssetIdentifier(Identifer), &Camera);
	return CameraProfileToCameraProfileSettings(Camera);
}

FOutputFormat UVantorFunctions::GetFormat(FVantorIdentifier Identifer)
{
	Tessaly::OutputFormat Format;
	PKG_GetOutputFormat(Identifer.Identifier, &Format);
	return OutputFormatToFOutputFormat(Format);
}

FFrameRatePreset UVantorFunctions::GetFrameRate(FVantorIdentifier Identifier)
{
	Tessaly::FrameRatePreset Preset;
	PKG_GetFrameRatePreset(Identifier.Identifier, &Preset);
	return FrameRatePresetToFFrameRatePreset(Preset);
}

// Converts the whole camera profile just to count its formats. A loop that also calls
// GetFormatIDByIndexOfCamera repeats that work at each step, so code that walks many formats does
// better to call GetCamera once.
int32 UVantorFunctions::GetNumFormatsOfCamera(FVantorAssetIdentifier CameraID)
{
	return GetCamera(CameraID).Formats.Num();
}

FVantorIdentifier UVantorFunctions::GetFormatIDByIndexOfCamera(FVantorAssetIdentifier CameraID, int32 Index)
{
	const FCameraProfileSettings Camera = GetCamera(CameraID);
	// A bad index gives the same answer as the library's own lookup. That answer is 4294967295 and
	// not 0, so IsIdentifierValid returns true for it and callers have to compare with the value
	// itself.
	return Camera.Formats.IsValidIndex(Index) ? Camera.Formats[Index].Identifier : ToIdentifier(NoFormat);
}

// The number here names a snapshot and not a lens, so identifiers from GetLensIDByIndex do not
// belong here. The same holds for the two snapshot functions below.
FLensProfileSettings UVantorFunctions::GetSnapshotLens(FVantorIdentifier SnapshotID)
{
	Tessaly::LensProfile Lens;
	PKG_GetSnapshotLensProfile(SnapshotID.Identifier, &Lens);
	return LensProfileToLensProfileSettings(Lens);
}

FCameraProfileSettings UVantorFunctions::GetSnapshotCamera(FVantorIdentifier SnapshotID)
{
	Tessaly::CameraProfile Camera;
	PKG_GetSnapshotCameraProfile(SnapshotID.Identifier, &Camera);
	return CameraProfileToCameraProfileSettings(Camera);
}

FOutputFormat UVantorFunctions::GetSnapshotFormat(FVantorIdentifier SnapshotID)
{
	Tessaly::OutputFormat Format;
	PKG_GetSnapshotOutputFormat(SnapshotID.Identifier, &Format);
	return OutputFormatToFOutputFormat(Format);
}

bool UVantorFunctions::GetRecordingCameraSettings(FVantorIdentifier ID, FOutputFormat& Format, FLensProfileSettings& Lens)
{
	Tessaly::LensProfile CoreLens;
	Tessaly::OutputFormat CoreFormat;
	// Both reads are made before their results are combined, so a missing lens does not stop the
	// format from being read. Both outputs are assigned even when the function returns false, and
	// a caller should use them only after true.
	const bool bLens = REV_GetLens(static_cast<int32>(ID.Identifier), &CoreLens);
	const bool bFormat = REV_GetFormat(static_cast<int32>(ID.Identifier), &CoreFormat);
	Lens = LensProfileToLensProfileSettings(CoreLens);
	Format = OutputFormatToFOutputFormat(CoreFormat);
	return bLens && bFormat;
}

FVantorAssetIdentifier UVantorFunctions::GetEquippedLens()
{
	return CoreAssetIdentifierToFVantorAssetIdentifier(ReadCameraSettings().LensProfile);
}

FVantorAssetIdentifier UVantorFunctions::GetEquippedCamera()
{
	return CoreAssetIdentifierToFVantorAssetIdentifier(ReadCameraSettings().CameraProfile);
}

FVantorIdentifier UVantorFunctions::GetEquippedFormat()
{
	return ToIdentifier(ReadCameraSettings().OutputFormat);
}

// The frame rate is part of the recording settings, not of the camera settings that hold the lens,
// camera and format.
FVantorIdentifier UVantorFunctions::GetEquippedFrameRate()
{
	Tessaly::RecordingSettings Recording;
	REC_GetRecordingSettings(&Recording);
	return ToIdentifier(Recording.FrameRatePreset);
}

FVantorAssetIdentifier UVantorFunctions::CreateLens(FLensProfileSettings Lens)
{
	// Without the editor module nothing can make the asset the core's lens comes from.
	if (!FVantorRuntimeDelegates::OnCreateLensProfileAsset.IsBound())
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create Lens %s: no editor creates lens profile assets."), *Lens.Name);
		return FVantorAssetIdentifier();
	}
	// The name is made unique first, so two lenses with the same display name get separate assets.
	FString AssetName;
	UniqueProfileAssetName(LensProfileFolder, Lens.Name, AssetName);
	UVantorLensProfile* Asset = FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Lens, AssetName, LensProfileFolder);
	// Broadcast before the null check, so the dropdowns are refreshed whether or not an asset was
	// made.
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	if (!Asset)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create Lens %s."), *Lens.Name);
		return FVantorAssetIdentifier();
	}
	// The identifier comes from the new asset itself. The failure paths return a default one
	// instead.
	return Asset->ID;
}

// Works like CreateLens, with its own folder and delegate: check that the editor is bound, find a
// free name, make the asset, refresh the dropdowns, then test the result.
FVantorAssetIdentifier UVantorFunctions::CreateCamera(FCameraProfileSettings Camera)
{
	// Without the editor module nothing can make the asset the core's camera comes from.
	if (!FVantorRuntimeDelegates::OnCreateCameraProfileAsset.IsBound())
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create Camera %s: no editor creates camera profile assets."), *Camera.Name);
		return FVantorAssetIdentifier();
	}
	FString AssetName;
	UniqueProfileAssetName(CameraProfileFolder, Camera.Name, AssetName);
	UVantorCameraProfile* Asset = FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(Camera, true, AssetName, CameraProfileFolder);
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	if (!Asset)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not create Camera %s."), *Camera.Name);
		return FVantorAssetIdentifier();
	}
	return Asset->ID;
}

// Stores the lens in the library first, then brings the dependent settings, the asset and the
// dropdowns into line with it. The steps after the store rely on the library already holding the
// new profile.
FVantorAssetIdentifier UVantorFunctions::SetLens(FVantorAssetIdentifier Identifier, FLensProfileSettings Lens)
{
	const Tessaly::LensProfile CoreLens = LensProfileSettingsToLensProfile(Lens);
	Tessaly::AssetIdentifier Stored;
	PKG_SetLensProfile(ToCoreAssetIdentifier(Identifier), &CoreLens, &Stored);
	// Runs after the store, so that the camera and focus settings are checked with the changed
	// lens in place.
	CAM_SanitizeCameraSettings();
	CAM_SanitizeFocusSettings();
	// Only a reference by path leads to an asset: number 0 with a path counts, while number 12
	// with a path, or number 0 with an empty path, does not.
	const bool bAssetReference = Identifier.Identifier.Identifier == 0 && !Identifier.AssetPath.IsEmpty();
	if (UVantorLensProfile* Asset = bAssetReference ? UVantorLensProfile::GetLensFromID(Identifier) : nullptr)
	{
		// The asset is given what the library now holds and not the Lens argument, so the two
		// agree even if the library adjusted a value.
		Asset->Update(GetLens(Identifier));
	}
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	// Callers should go on with this identifier, which is the one the library reports for the
	// stored lens.
	return CoreAssetIdentifierToFVantorAssetIdentifier(Stored);
}

// Follows the same order as SetLens, but sanitizes only the camera settings and leaves the focus
// settings alone.
FVantorAssetIdentifier UVantorFunctions::SetCamera(FVantorAssetIdentifier Identifier, FCameraProfileSettings Camera)
{
	const Tessaly::CameraProfile CoreCamera = CameraProfileSettingsToCameraProfile(Camera);
	Tessaly::AssetIdentifier Stored;
	PKG_SetCameraProfile(ToCoreAssetIdentifier(Identifier), &CoreCamera, &Stored);
	CAM_SanitizeCameraSettings();
	const bool bAssetReference = Identifier.Identifier.Identifier == 0 && !Identifier.AssetPath.IsEmpty();
	if (UVantorCameraProfile* Asset = bAssetReference ? UVantorCameraProfile::GetCameraFromID(Identifier) : nullptr)
	{
		// Read back from the library, as in SetLens, so that the asset matches what was stored.
		Asset->Update(GetCamera(Identifier));
	}
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	return CoreAssetIdentifierToFVantorAssetIdentifier(Stored);
}

FVantorIdentifier UVantorFunctions::CreateFormat(FVantorAssetIdentifier CameraID, FOutputFormat Format)
{
	const Tessaly::OutputFormat CoreFormat = FOutputFormatToOutputFormat(Format);
	// Number 0 asks for a new format, and a result of 0 means none was made. SetFormat makes the
	// same call with an existing number.
	const uint32 Id = PKG_SetOutputFormat(0, &CoreFormat);
	if (Id != 0)
	{
		// A format is useful only through a camera, so it has to be attached before its number is
		// handed out.
		if (PKG_SetFormatCamera(static_cast<int32>(Id), CameraID.Identifier.Identifier))
		{
			return ToIdentifier(Id);
		}
		// A format no camera has is not kept.
		PKG_DeleteOutputFormat(Id);
	}
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	return FVantorIdentifier();
}

FVantorIdentifier UVantorFunctions::SetFormat(FVantorIdentifier Identifier, FOutputFormat Format)
{
	const Tessaly::OutputFormat CoreFormat = FOutputFormatToOutputFormat(Format);
	const uint32 Id = PKG_SetOutputFormat(Identifier.Identifier, &CoreFormat);
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	return ToIdentifier(Id);
}

FVantorIdentifier UVantorFunctions::CreateFrameRate(FFrameRatePreset FrameRate)
{
	// Creating is setting with a default identifier, so both go through the same conversion and
	// store.
	return SetFrameRate(FVantorIdentifier(), FrameRate);
}

FVantorIdentifier UVantorFunctions::SetFrameRate(FVantorIdentifier Identifier, FFrameRatePreset FrameRate)
{
	const Tessaly::FrameRatePreset Preset = FFrameRatePresetToFrameRatePreset(FrameRate);
	return ToIdentifier(PKG_SetFrameRatePreset(Identifier.Identifier, &Preset));
}

// The library deletes first, and listeners are told only if that worked. A handler gets just the
// identifier, and by then the profile is gone from the library. On failure the error is logged and
// nothing is broadcast.
bool UVantorFunctions::DeleteLens(FVantorAssetIdentifier Identifier)
{
	const bool bDeleted = PKG_DeleteLensProfile(ToCoreAssetIdentifier(Identifier));
	if (bDeleted)
	{
		FVantorRuntimeDelegates::OnDeleteLensAssetBP.Broadcast(Identifier);
	}
	else
	{
		UE_LOG(VantorLog, Error, TEXT("Could not delete Lens %s."), *Identifier.ToString());
	}
	return bDeleted;
}

// Same order as DeleteLens, with the delegate for camera profiles.
bool UVantorFunctions::DeleteCamera(FVantorAssetIdentifier Identifier)
{
	const bool bDeleted = PKG_DeleteCameraProfile(ToCoreAssetIdentifier(Identifier));
	if (bDeleted)
	{
		FVantorRuntimeDelegates::OnDeleteCameraProfileBP.Broadcast(Identifier);
	}
	else
	{
		UE_LOG(VantorLog, Error, TEXT("Could not delete Camera %s."), *Identifier.ToString());
	}
	return bDeleted;
}

bool UVantorFunctions::DeleteFormat(FVantorIdentifier Identifier)
{
	const bool bDeleted = PKG_DeleteOutputFormat(Identifier.Identifier);
	if (!bDeleted)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not delete Format %s."), *FString::Printf(TEXT("%u"), Identifier.Identifier));
	}
	// The dropdowns are refreshed after a failed delete as well.
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.Broadcast();
	return bDeleted;
}

bool UVantorFunctions::DeleteFrameRate(FVantorIdentifier Identifier)
{
	const bool bDeleted = PKG_DeleteFrameRatePreset(Identifier.Identifier);
	if (!bDeleted)
	{
		UE_LOG(VantorLog, Error, TEXT("Could not delete Frame Rate %s."), *FString::Printf(TEXT("%u"), Identifier.Identifier));
	}
	return bDeleted;
}

bool UVantorFunctions::SetEquippedLens(FVantorAssetIdentifier ID)
{
	// The library decides first: if it refuses the lens, the actor keeps the one it has, so the
	// two do not drift apart.
	if (!SetEquippedProfile(&Tessaly::CameraSettings::LensProfile, ID)) return false;
	// Having no actor is not an error. The lens is equipped in the library and the result is still
	// true.
	if (AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get())
	{
		Camera->SetCurrentVantorLensProfile(UVantorLensProfile::GetLensProfileFromID(ID));
		// Has to follow the line above, because it applies the profile that was just set.
		Camera->ApplyCameraLensSettings();
	}
	return true;
}

bool UVantorFunctions::SetEquippedCamera(FVantorAssetIdentifier ID)
{
	if (!SetEquippedProfile(&Tessaly::CameraSettings::CameraProfile, ID)) return false;
	if (AVantorVirtualCameraActor* Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference().Get())
	{
		// The profile is set before it is applied, as for the lens.
		Camera->SetCurrentVantorCameraProfile(UVantorCameraProfile::GetCameraProfileFromID(ID));
		Camera->ApplyCameraProfileSettings();
	}
	return true;
}

// Changes only the library's settings. Unlike the lens and camera versions, it does not touch the
// actor.
bool UVantorFunctions::SetEquippedFormat(FVantorIdentifier ID)
{
	Tessaly::CameraSettings Settings = ReadCameraSettings();
	Settings.OutputFormat = ID.Identifier;
	return CAM_SetCameraSettings(&Settings);
}

// Take Recorder passes true for bCalledFromTakeRecorder to get past the sync check. Other callers
// get false while the sync is on, and the stored rate stays unchanged.
bool UVantorFunctions::SetEquippedFrameRate(FVantorIdentifier ID, bool bCalledFromTakeRecorder)
{
	Tessaly::HUDSettings HUD;
	MAIN_GetHUDSettings(&HUD);
	// While the HUD follows Take Recorder, Take Recorder owns the frame rate.
	if (!bCalledFromTakeRecorder && HUD.SyncWithTakeRecorder != 0)
	{
		return false;
	}
	Tessaly::RecordingSettings Recording;
	// Read first so that only the frame rate changes and the other recording settings are written
	// back as they were.
	REC_GetRecordingSettings(&Recording);
	Recording.FrameRatePreset = ID.Identifier;
	return REC_SetRecordingSettings(&Recording, 0);
}

// Only the name of the colour space crosses between the library and Unreal, in both directions.
// Any other field of OutputColorSpace keeps the caller's value.
void UVantorFunctions::GetOutputColorSpace(FColorProfileSettings& OutputColorSpace)
{
	String Name;
	PKG_GetOutputColorSpace(&Name);
	OutputColorSpace.ColorSpaceName = CoreStringToFString(Name);
}

void UVantorFunctions::SetOutputColorSpace(FColorProfileSettings OutputColorSpace)
{
	PKG_SetOutputColorSpace(FStringToCoreString(OutputColorSpace.ColorSpaceName));
}

bool UVantorFunctions::EqualEqual_VantorAssetIdentifierType(FVantorAssetIdentifier A, FVantorAssetIdentifier B)
{
	// Number and path must both match. Two references by path both carry number 0, so the path is
	// what tells them apart.
	return A.Identifier.Identifier == B.Identifier.Identifier && A.AssetPath.EqualTo(B.AssetPath);
}

bool UVantorFunctions::EqualEqual_VantorAssetIdentifierVantorIdentifierType(FVantorAssetIdentifier A, FVantorIdentifier B)
{
	// Only the numbers are compared, since a plain identifier has no path. A reference by path has
	// number 0 and so equals an identifier of 0.
	return A.Identifier.Identifier == B.Identifier;
}

bool UVantorFunctions::EqualEqual_VantorIdentifierVantorAssetIdentifierType(FVantorIdentifier A, FVantorAssetIdentifier B)
{
	return A.Identifier == B.Identifier.Identifier;
}

bool UVantorFunctions::EqualEqual_VantorIdentifierType(FVantorIdentifier A, FVantorIdentifier B)
{
	return A.Identifier == B.Identifier;
}

bool UVantorFunctions::IsAssetIdentifierValid(FVantorAssetIdentifier ID)
{
	// Either part is enough: a number, or a path with number 0. This checks the form only and does
	// not ask the library whether the item exists.
	return ID.Identifier.Identifier != 0 || !ID.AssetPath.IsEmpty();
}

bool UVantorFunctions::IsIdentifierValid(FVantorIdentifier ID)
{
	// Tests for 0 alone, so a nonzero number passes even if nothing is stored under it.
	return ID.Identifier != 0;
}
