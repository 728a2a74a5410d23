// The level sequence of a Native export: the camera, its animation, the take's metadata and the
// master sequence, read from the core's first unfinished export task.
#include "Export/ExportSystem.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Converters/CoreTextConverters.h"
#include "Converters/CurvePairConverters.h"
#include "Converters/EquipmentConverters.h"
#include "Engine/World.h"
#include "Equipment/UnsavedAsset.h"
#include "LevelSequence.h"
#include "Lenses/VantorLensProfile.h"
#include "Modules/ModuleManager.h"
#include "MovieScene.h"
#include "MovieScene/VantorMetadataSection.h"
#include "MovieScene/VantorMetadataTrack.h"
#include "ObjectTools.h"
#include "Sections/MovieSceneCameraCutSection.h"
#include "Sections/MovieSceneSpawnSection.h"
#include "SequencerUtilities.h"
#include "Tracks/MovieScene3DTransformTrack.h"
#include "Tracks/MovieSceneCameraCutTrack.h"
#include "Tracks/MovieSceneFloatTrack.h"
#include "Tracks/MovieSceneSpawnTrack.h"
#include "Tracks/MovieSceneSubTrack.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/ExpApi.h"
#include "Tessaly/API/RevApi.h"

#include <cmath>
#include <limits>

using namespace Tessaly::API;

namespace
{
	const TCHAR* const ExportCameraName = TEXT("Vantor Camera");
	// Both the creation of exported profiles and the search for existing ones use these two
	// folders. If they differed, each export would miss the earlier copies and make new ones.
	const TCHAR* const ExportedDefaultLensFolder = TEXT("/Game/Vantor/ExportedDefaultLenses");
	const TCHAR* const ExportedDefaultCameraFolder = TEXT("/Game/Vantor/ExportedDefaultCameras");
	// One tolerance serves all channels, so it counts in each channel's own unit, be it a
	// distance, an angle or an f-stop.
	constexpr double ExportKeyTolerance = 0.0001;
	// Frame times are float sums: a product a hair below a whole tick (1000.9999 for frame 1 at
	// 24000/1001) belongs to that tick, not the one before.
	constexpr double ExportKeyTickSlack = 0.001;

	// Settings for thinning out keys once a channel is full. Interpolation is left alone so that
	// the keys stay linear as they were added, and Range limits which keys may be dropped.
	FKeyDataOptimizationParams ExportOptimization(const UMovieScene& MovieScene, const TRange<FFrameNumber>& Range)
	{
		FKeyDataOptimizationParams Params;
		Params.Tolerance = ExportKeyTolerance;
		Params.bAutoSetInterpolation = false;
		Params.DisplayRate = MovieScene.GetDisplayRate();
		Params.Range = Range;
		return Params;
	}

	// Gives null for a missing sequence, a missing movie scene or a read-only one. The functions
	// below that change a sequence call this first and leave without touching anything when it is
	// null.
	UMovieScene* WritableMovieScene(ULevelSequence* Sequence)
	{
		UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
		return MovieScene && !MovieScene->IsReadOnly() ? MovieScene : nullptr;
	}

	// The frame's state as the core's task holds it, after the platform correction.
	double ExportFrameState(uint32 Frame, Tessaly::AnimationState& OutState)
	{
		double Seconds = 0.0;
		// Cleared first, so that nothing from an earlier frame stays in the caller's state if the
		// call writes nothing.
		OutState = Tessaly::AnimationState();
		EXP_GetNextTaskFrameState(Frame, &Seconds, &OutState);
		return Seconds;
	}

	// The section takes the playback range as it is now, so that range must be set on the movie
	// scene before. The section is not yet part of the track: the caller fills it and then calls
	// AddSection.
	template <typename SectionClass>
	SectionClass* AddExportSection(UMovieSceneTrack& Track, const UMovieScene& MovieScene, const FTimecode& Timecode)
	{
		SectionClass* Section = Cast<SectionClass>(Track.CreateNewSection());
		Section->SetRange(MovieScene.GetPlaybackRange());
		Section->SetTimecodeSource(FMovieSceneTimecodeSource(Timecode));
		return Section;
	}

	// An entry matches only when both the number and the asset path agree. Without a match the
	// wanted identifier itself comes back, so callers must look at bOutFound and not at the
	// result.
	FVantorAssetIdentifier FindListedIdentifier(const FVantorAssetIdentifier& Wanted, int32 Count, FVantorAssetIdentifier (*ByIndex)(int32), bool& bOutFound)
	{
		bOutFound = false;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FVantorAssetIdentifier Listed = ByIndex(Index);
			if (Listed.Identifier.Identifier == Wanted.Identifier.Identifier && Listed.AssetPath.EqualTo(Wanted.AssetPath))
			{
				bOutFound = true;
				return Listed;
			}
		}
		return Wanted;
	}

	// Loads the assets of one class below Folder, keyed by asset name. Subfolders are included, so
	// of two assets with the same name in different subfolders only the one read last stays in the
	// map.
	template <typename ProfileClass>
	TMap<FString, ProfileClass*> LoadProfileAssetsIn(const TCHAR* Folder)
	{
		IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		// The registry may not have looked at this folder yet; without the scan, profiles exported
		// in an earlier session could be missed and made again.
		Registry.ScanPathsSynchronous({Folder}, false);
		TArray<FAssetData> Assets;
		Registry.GetAssetsByPath(FName(Folder), Assets, true, false);
		TMap<FString, ProfileClass*> Found;
		for (const FAssetData& Asset : Assets)
		{
			if (ProfileClass* Profile = Cast<ProfileClass>(Asset.GetAsset())) Found.Add(Asset.AssetName.ToString(), Profile);
		}
		return Found;
	}

	// Without the editor module nobody answers the creation events: the export makes the asset
	// itself, under a name no asset has yet; saving it names it by its package in the core.
	template <typename ProfileClass>
	ProfileClass* MakeExportedProfile(const FString& AssetName, const TCHAR* Folder, TFunctionRef<void(ProfileClass&)> Fill)
	{
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		FString PackageName;
		FString UniqueName;
		AssetTools.CreateUniqueAssetName(FString(Folder) / AssetName, FString(), PackageName, UniqueName);
		ProfileClass* Asset = Cast<ProfileClass>(AssetTools.CreateAsset(UniqueName, Folder, ProfileClass::StaticClass(), nullptr));
		if (!Asset) return nullptr;
		// The settings must be in the asset before Save, or the file would hold an empty profile.
		Fill(*Asset);
		if (Asset->Save(false, true)) return Asset;
		// Its file was not written: a sequence naming it would lose it at the next start.
		VantorProfileAssets::DiscardUnsavedAsset(*Asset);
		return nullptr;
	}

	// Finds or makes the asset that stands for the take's lens. A listed lens with a path and
	// number 0 is a project asset and is used directly. A listed lens with another number supplies
	// its current settings, and an unlisted one falls back on the copy stored in the take. Those
	// two need an exported asset, reused by name if there is one. Null means that no asset could
	// be loaded or made.
	UVantorLensProfile* ExportLensProfile(const Tessaly::LensProfile& Lens)
	{
		bool bListed = false;
		const FVantorAssetIdentifier Id = FindListedIdentifier(CoreAssetIdentifierToFVantorAssetIdentifier(Lens.AssetIdentifier), UVantorFunctions::GetNumLenses(), &UVantorFunctions::GetLensIDByIndex, bListed);
		if (bListed && !Id.AssetPath.IsEmpty() && Id.Identifier.Identifier == 0) return UVantorLensProfile::GetLensFromID(Id);
		FLensProfileSettings Settings = bListed && Id.Identifier.Identifier != 0 ? UVantorLensProfile::GetLensProfileFromID(Id) : LensProfileToLensProfileSettings(Lens);
		// The prefix and the cleaning come before the search, because the stored names went
		// through the same steps: "Prime 50" is looked up and saved as "Exported_Prime_50".
		Settings.Name = TEXT("Exported_") + Settings.Name;
		SanitizeExportName(Settings.Name);
		UVantorLensProfile* Existing = nullptr;
		for (const TPair<FString, UVantorLensProfile*>& Asset : ExportSystem::FindExportedDefaultLenses())
		{
			// Compares the name inside the profile and not the asset name, which may have been
			// changed to make it unique. If several match, the last one is taken.
			if (Asset.Value->LensProfile.Name.Equals(Settings.Name, ESearchCase::IgnoreCase)) Existing = Asset.Value;
		}
		if (Existing) return Existing;
		const FString AssetName = ObjectTools::SanitizeObjectName(Settings.Name);
		UVantorLensProfile* Created = FVantorRuntimeDelegates::OnCreateLensProfileAsset.IsBound()
			? FVantorRuntimeDelegates::OnCreateLensProfileAsset.Execute(Settings, AssetName, ExportedDefaultLensFolder)
			: MakeExportedProfile<UVantorLensProfile>(AssetName, ExportedDefaultLensFolder, [&Settings](UVantorLensProfile& Asset) { Asset.LensProfile = Settings; });
		if (!Created) UE_LOG(VantorLog, Error, TEXT("Could not create the LensProfile '%s' in '%s'; the exported sequence names no lens."), *AssetName, ExportedDefaultLensFolder);
		return Created;
	}

	// Follows the same three routes as ExportLensProfile: the project asset itself, the listed
	// settings, or the copy in the take. A reused asset keeps its own settings; those read here
	// are only written into a new one.
	UVantorCameraProfile* ExportCameraProfile(const Tessaly::CameraProfile& Camera)
	{
		bool bListed = false;
		const FVantorAssetIdentifier Id = FindListedIdentifier(CoreAssetIdentifierToFVantorAssetIdentifier(Camera.AssetIdentifier), UVantorFunctions::GetNumCameras(), &UVantorFunctions::GetCameraIDByIndex, bListed);
		if (bListed && !Id.AssetPath.IsEmpty() && Id.Identifier.Identifier == 0) return UVantorCameraProfile::GetCameraFromID(Id);
		FCameraProfileSettings Settings = bListed && Id.Identifier.Identifier != 0 ? UVantorCameraProfile::GetCameraProfileFromID(Id) : CameraProfileToCameraProfileSettings(Camera);
		Settings.Name = TEXT("Exported_") + Settings.Name;
		SanitizeExportName(Settings.Name);
		for (const TPair<FString, UVantorCameraProfile*>& Asset : ExportSystem::FindExportedDefaultCameras())
		{
			if (Asset.Value->CameraProfile.Name.Equals(Settings.Name, ESearchCase::IgnoreCase)) return Asset.Value;
		}
		const FString AssetName = ObjectTools::SanitizeObjectName(Settings.Name);
		UVantorCameraProfile* Created = FVantorRuntimeDelegates::OnCreateCameraProfileAsset.IsBound()
			? FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Execute(Settings, true, AssetName, ExportedDefaultCameraFolder)
			: MakeExportedProfile<UVantorCameraProfile>(AssetName, ExportedDefaultCameraFolder, [&Settings](UVantorCameraProfile& Asset) {
				  Asset.CameraProfile = Settings;
				  // Copies of another camera's formats are saved as formats of their own.
				  for (FOutputFormat& Format : Asset.CameraProfile.Formats) Format.Identifier = FVantorIdentifier();
			  });
		if (!Created) UE_LOG(VantorLog, Error, TEXT("Could not create the CameraProfile '%s' in '%s'; the exported sequence names no camera."), *AssetName, ExportedDefaultCameraFolder);
		return Created;
	}

	// Sets the metadata's shot tracking only when the core has a record for the take; otherwise
	// the field keeps what it had. The data is gathered in a local and assigned whole.
	void ReadExportShotTracking(int32 RecordingId, FMovieSceneVantorMetadataOverrides& Metadata)
	{
		Tessaly::ShotTrackingData* Record = REV_AllocateShotTrackingData();
		if (!Record) return;
		if (REV_GetShotTrackingData(RecordingId, Record))
		{
			FShotTrackingData Data;
			// A count beyond the storage never reads past it.
			const uint32 SceneCount = Record->Scenes.Data ? FMath::Min(Record->Scenes.Count, Record->Scenes.Capacity) : 0;
			for (uint32 Index = 0; Index < SceneCount; ++Index)
			{
				FSceneInfo& Scene = Data.Scenes[Data.Scenes.AddDefaulted()];
				Scene.SceneName = CoreStringToFString(Record->Scenes.Data[Index].SceneName);
				Scene.SceneID = Record->Scenes.Data[Index].SceneID;
			}
			Data.CheckpointName = CoreTextFieldToFString(Record->Checkpoint.SnapshotName);
			Metadata.ShotTrackingData = Data;
		}
		// Reached whether or not the read succeeded, since the record was allocated above and has
		// to go back to the core in both cases.
		REV_DellocateShotTrackingData(&Record);
	}

	// Lens, format, camera, exposure mode and shot tracking come from the take, while application
	// mode and color space are read as they stand at the time of export. Looking up the profiles
	// can load, create and save assets.
	void FillExportMetadata(UVantorMetadataMovieSceneSection& Section, const ULevelSequence& Sequence, FVantorIdentifier RecordingId)
	{
		const int32 Id = static_cast<int32>(RecordingId.Identifier);
		Tessaly::LensProfile Lens;
		Tessaly::OutputFormat Format;
		Tessaly::CameraProfile Camera;
		REV_GetLens(Id, &Lens);
		REV_GetFormat(Id, &Format);
		REV_GetCamera(Id, &Camera);
		FMovieSceneVantorMetadataOverrides& Metadata = Section.VantorMetadata;
		Metadata.OutputFormat = OutputFormatToFOutputFormat(Format);
		Metadata.LensProfile = ExportLensProfile(Lens);
		Metadata.CameraProfile = ExportCameraProfile(Camera);
		Metadata.ExportSequencePath = Sequence.GetPathName();
		uint8 ExposureMode = 0;
		if (!REV_GetExposureMode(Id, &ExposureMode))
		{
			UE_LOG(VantorLog, Warning, TEXT("Failed to get exposure mode for recording: %s"), *FString::FromInt(Id));
			// Set again in case the failed call wrote something, so that the cast below works on
			// 0.
			ExposureMode = 0;
		}
		Metadata.ExposureMode = static_cast<EUExposureMode>(ExposureMode);
		Metadata.ApplicationMode = UVantorFunctions::GetApplicationMode();
		UVantorFunctions::GetOutputColorSpace(Metadata.ColorProfile);
		ReadExportShotTracking(Id, Metadata);
	}
}

// Turns seconds into the tick that contains them. The slack only lifts values just below a whole
// tick: 1000.5 becomes 1000.501 and still gives 1000. The clamp keeps the cast within int32:
// 100000 seconds at 24000 ticks per second would be 2.4 billion and ends at 2147483647.
FFrameNumber ExportSystem::KeyTimeForExport(double Seconds, FFrameRate TickResolution)
{
	const double Ticks = std::floor(Seconds * TickResolution.Numerator / TickResolution.Denominator + ExportKeyTickSlack);
	return FFrameNumber(static_cast<int32>(FMath::Clamp(Ticks, double(std::numeric_limits<int32>::min()), double(std::numeric_limits<int32>::max()))));
}

TMap<FString, UVantorLensProfile*> ExportSystem::FindExportedDefaultLenses()
{
	return LoadProfileAssetsIn<UVantorLensProfile>(ExportedDefaultLensFolder);
}

TMap<FString, UVantorCameraProfile*> ExportSystem::FindExportedDefaultCameras()
{
	return LoadProfileAssetsIn<UVantorCameraProfile>(ExportedDefaultCameraFolder);
}

// Builds the camera from a temporary actor in the current world, then adds its metadata, camera
// cut and spawn tracks. The playback range must be set before, as the sections copy it. The
// component binding and the section handed out are what AddCameraLensAnimation needs next. Both
// outputs stay untouched on an early return, so the caller should initialize them. Without a
// writable sequence, a world or an actor the returned guid is invalid.
FGuid ExportSystem::AddCameraToLevelSequence(ULevelSequence* Sequence, FVantorIdentifier RecordingId, FGuid& OutComponentBinding, UVantorMetadataMovieSceneSection*& OutSection, FTimecode Timecode)
{
	UMovieScene* MovieScene = WritableMovieScene(Sequence);
	UWorld* World = FVantorRuntimeBehaviour::GetCurrentWorld();
	if (!MovieScene || !World) return FGuid();
	FActorSpawnParameters Spawn;
	// Without this flag the temporary actor is not recorded for undo.
	Spawn.ObjectFlags = static_cast<EObjectFlags>(Spawn.ObjectFlags & ~RF_Transactional);
	ACineCameraActor* Actor = World->SpawnActor<ACineCameraActor>(FVector::ZeroVector, FRotator::ZeroRotator, Spawn);
	if (!Actor) return FGuid();

	const int32 Id = static_cast<int32>(RecordingId.Identifier);
	UCineCameraComponent* Component = Actor->GetCineCameraComponent();
	Tessaly::OutputFormat Format;
	REV_GetFormat(Id, &Format);
	// Filmback, lens limits and focus method have to be on the actor before the template is made,
	// because the template is a copy of the actor at that moment.
	Component->Filmback.SensorWidth = Format.Width;
	Component->Filmback.SensorHeight = Format.Height;
	Tessaly::LensProfile Lens;
	REV_GetLens(Id, &Lens);
	Component->LensSettings.MinFocalLength = Lens.MinFocalLength;
	Component->LensSettings.MaxFocalLength = Lens.MaxFocalLength;
	Component->LensSettings.MinFStop = Lens.MinFStop;
	Component->LensSettings.MaxFStop = Lens.MaxFStop;
	uint8 FocusMethod = 0;
	REV_GetFocusMethod(Id, &FocusMethod);
	// Any method other than 0 becomes manual focus, which lets the keyed ManualFocusDistance take
	// effect; 0 turns focus off.
	Component->FocusSettings.FocusMethod = FocusMethod != 0 ? ECameraFocusMethod::Manual : ECameraFocusMethod::Disable;

	ACineCameraActor* Template = Cast<ACineCameraActor>(Sequence->MakeSpawnableTemplateFromInstance(*Actor, ExportCameraName));
	FGuid CameraBinding;
	if (Template)
	{
		CameraBinding = FSequencerUtilities::CreateOrReplaceBinding(nullptr, Sequence, Template, FCreateBindingParams(ExportCameraName));
		UCineCameraComponent* TemplateComponent = Template->GetCineCameraComponent();
		// The component gets a binding of its own below the camera's, because the focal length,
		// aperture and focus tracks animate properties of the component and not of the actor.
		FMovieScenePossessable ComponentPossessable(TemplateComponent->GetName(), UCineCameraComponent::StaticClass());
		ComponentPossessable.SetParent(CameraBinding, MovieScene);
		Sequence->BindPossessableObject(ComponentPossessable.GetGuid(), *TemplateComponent, Template);
		MovieScene->AddPossessable(ComponentPossessable, FMovieSceneBinding(ComponentPossessable.GetGuid(), ComponentPossessable.GetName()));
		OutComponentBinding = ComponentPossessable.GetGuid();
	}
	// The template now carries the settings, so the actor leaves the level, also when no template
	// could be made.
	World->EditorDestroyActor(Actor, false);

	UVantorMetadataMovieSceneTrack* MetadataTrack = MovieScene->AddTrack<UVantorMetadataMovieSceneTrack>(CameraBinding);
	if (!MetadataTrack) return CameraBinding;
	UVantorMetadataMovieSceneSection* Section = Cast<UVantorMetadataMovieSceneSection>(MetadataTrack->CreateNewSection());
	// This section gets its range here but no timecode source; AddCameraLensAnimation sets that
	// after filling the channels.
	Section->SetRange(MovieScene->GetPlaybackRange());
	FillExportMetadata(*Section, *Sequence, RecordingId);
	MetadataTrack->AddSection(*Section);
	OutSection = Section;

	// An existing camera cut track is left as it is, so a second camera added to the same sequence
	// gets no cut of its own.
	if (!MovieScene->GetCameraCutTrack())
	{
		UMovieSceneTrack* CameraCuts = MovieScene->AddCameraCutTrack(UMovieSceneCameraCutTrack::StaticClass());
		CameraCuts->Modify();
		UMovieSceneCameraCutSection* Cut = AddExportSection<UMovieSceneCameraCutSection>(*CameraCuts, *MovieScene, Timecode);
		Cut->SetCameraBindingID(UE::MovieScene::FRelativeObjectBindingID(CameraBinding));
		CameraCuts->AddSection(*Cut);
	}

	UMovieSceneSpawnTrack* SpawnTrack = MovieScene->AddTrack<UMovieSceneSpawnTrack>(CameraBinding);
	UMovieSceneSpawnSection* Spawned = AddExportSection<UMovieSceneSpawnSection>(*SpawnTrack, *MovieScene, Timecode);
	// No keys are needed: the default alone keeps the camera spawned for the whole section.
	Spawned->GetChannel().SetDefault(true);
	SpawnTrack->AddSection(*Spawned);
	return CameraBinding;
}

// Keys focal length, aperture and focus distance on the camera component, and f-stop, ISO and
// shutter on the metadata section, once per frame. ComponentBinding and Section come from
// AddCameraToLevelSequence; without a section nothing is added.
void ExportSystem::AddCameraLensAnimation(ULevelSequence* Sequence, FGuid ComponentBinding, UVantorMetadataMovieSceneSection* Section, uint32 FrameCount, FTimecode Timecode)
{
	UMovieScene* MovieScene = WritableMovieScene(Sequence);
	if (!MovieScene || !Section) return;
	struct FLensTrack
	{
		const TCHAR* Name;
		const TCHAR* Path;
		UMovieSceneFloatTrack* Track = nullptr;
		UMovieSceneFloatSection* Section = nullptr;
	};
	// The order counts, since the key loop addresses the entries by index 0 to 2. Focus distance
	// needs a longer path because it sits inside the FocusSettings struct.
	FLensTrack Tracks[] = {{TEXT("CurrentFocalLength"), TEXT("CurrentFocalLength")}, {TEXT("CurrentAperture"), TEXT("CurrentAperture")},
		{TEXT("ManualFocusDistance"), TEXT("FocusSettings.ManualFocusDistance")}};
	for (FLensTrack& Lens : Tracks)
	{
		Lens.Track = MovieScene->AddTrack<UMovieSceneFloatTrack>(ComponentBinding);
		if (!Lens.Track) return;
		Lens.Track->SetPropertyNameAndPath(Lens.Name, Lens.Path);
		Lens.Section = AddExportSection<UMovieSceneFloatSection>(*Lens.Track, *MovieScene, Timecode);
	}
	const TRange<FFrameNumber> PlaybackRange = MovieScene->GetPlaybackRange();
	Section->SetRange(PlaybackRange);

	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	// The filter is the camera's setting now, the same for every frame of the take.
	const double NDFactor = std::pow(10.0, -FMath::Max(0.0f, UVantorFunctions::GetNDFilterStrength()));
	for (uint32 Frame = 0; Frame < FrameCount; ++Frame)
	{
		Tessaly::AnimationState State;
		// The time comes from the core and not from the frame index. The same call fills State, so
		// it has to run before the keys below read it.
		const FFrameNumber Tick = ExportSystem::KeyTimeForExport(ExportFrameState(Frame, State), TickResolution);
		Tracks[0].Section->GetChannel().AddLinearKey(Tick, State.FocalLength);
		Tracks[1].Section->GetChannel().AddLinearKey(Tick, State.FStop);
		Tracks[2].Section->GetChannel().AddLinearKey(Tick, State.FocusDistance);
		Section->CameraDOFChannel.AddLinearKey(Tick, State.FStop);
		// The filter lowers the keyed ISO: a strength of 0.6 gives a factor of about 0.251, so ISO
		// 800 is keyed as about 201. A strength of 0 or less leaves the ISO unchanged.
		Section->CameraISOChannel.AddLinearKey(Tick, static_cast<float>(State.ISO * NDFactor));
		// The value is 360 divided by the angle, without the frame rate: 180 degrees gives 2 and
		// 90 gives 4. An angle of 0 is keyed as 0 to avoid dividing by it.
		Section->CameraShutterSpeedChannel.AddLinearKey(Tick, State.ShutterAngle != 0.0f ? 360.0f / State.ShutterAngle : 0.0f);
	}
	// Thinning waits until all frames are keyed, because whether a key can go depends on its
	// neighbors.
	const FKeyDataOptimizationParams Params = ExportOptimization(*MovieScene, PlaybackRange);
	for (FLensTrack& Lens : Tracks) Lens.Section->GetChannel().Optimize(Params);
	Section->CameraDOFChannel.Optimize(Params);
	Section->CameraISOChannel.Optimize(Params);
	Section->CameraShutterSpeedChannel.Optimize(Params);

	Section->SetTimecodeSource(FMovieSceneTimecodeSource(Timecode));
	for (FLensTrack& Lens : Tracks) Lens.Track->AddSection(*Lens.Section);
}

// Writes the camera's movement in three passes: read all frames, make the angles continuous, then
// add the keys. CameraBinding is the guid returned by AddCameraToLevelSequence.
void ExportSystem::AddCameraAnimation(ULevelSequence* Sequence, FGuid CameraBinding, uint32 FrameCount, FTimecode Timecode)
{
	UMovieScene* MovieScene = WritableMovieScene(Sequence);
	if (!MovieScene) return;
	UMovieScene3DTransformTrack* Track = MovieScene->AddTrack<UMovieScene3DTransformTrack>(CameraBinding);
	if (!Track) return;
	UMovieScene3DTransformSection* Section = AddExportSection<UMovieScene3DTransformSection>(*Track, *MovieScene, Timecode);
	const TArray<FMovieSceneDoubleChannel*> Channels = Section->GetChannelProxy().GetChannels<FMovieSceneDoubleChannel>();
	// The channels run location, rotation, scale with three each, so the first six rest at 0 and
	// the scale at 1.
	for (int32 Index = 0; Index < Channels.Num(); ++Index) Channels[Index]->SetDefault(Index < 6 ? 0.0 : 1.0);
	Track->AddSection(*Section);

	struct FExportTransformKey
	{
		double Seconds = 0.0;
		FVector Location;
		FRotator Rotation;
	};
	TArray<FExportTransformKey> Keys;
	for (uint32 Frame = 0; Frame < FrameCount; ++Frame)
	{
		Tessaly::AnimationState State;
		FExportTransformKey& Key = Keys[Keys.AddDefaulted()];
		Key.Seconds = ExportFrameState(Frame, State);
		Key.Location = CoreVectorToFVector(State.Position);
		Key.Rotation = CoreQuaternionToFQuat(State.Rotation).Rotator();
	}
	// Angles from a quaternion jump at the half turn, and linear keys would swing the camera all
	// the way back. A yaw going from 179 to -179 becomes 181, a step of 2 degrees instead of 358.
	// Each frame is compared with the already adjusted one before it, so the pass must run
	// forward, and full turns add up.
	for (int32 Index = 1; Index < Keys.Num(); ++Index)
	{
		const FRotator& Previous = Keys[Index - 1].Rotation;
		FRotator& Current = Keys[Index].Rotation;
		FMath::WindRelativeAnglesDegrees(Previous.Pitch, Current.Pitch);
		FMath::WindRelativeAnglesDegrees(Previous.Yaw, Current.Yaw);
		FMath::WindRelativeAnglesDegrees(Previous.Roll, Current.Roll);
	}
	const FFrameRate TickResolution = MovieScene->GetTickResolution();
	for (const FExportTransformKey& Key : Keys)
	{
		const FFrameNumber Tick = ExportSystem::KeyTimeForExport(Key.Seconds, TickResolution);
		// Euler gives roll, pitch and yaw as X, Y and Z, which is the order of the rotation
		// channels. It does not wrap the angles, so the winding above survives.
		const FVector Euler = Key.Rotation.Euler();
		// One value for each channel in channel order, with a constant scale of 1. The loop below
		// reads as many entries as there are channels, so a change to the channel set needs a
		// change here.
		const double Values[] = {Key.Location.X, Key.Location.Y, Key.Location.Z, Euler.X, Euler.Y, Euler.Z, 1.0, 1.0, 1.0};
		for (int32 Index = 0; Index < Channels.Num(); ++Index) Channels[Index]->AddLinearKey(Tick, Values[Index]);
		// The section began with the playback range; a key outside it widens the section so that
		// the key still counts.
		Section->ExpandToFrame(Tick);
	}
	// Open at both ends, because the section may have grown past the playback range and those keys
	// should be thinned too.
	const FKeyDataOptimizationParams Params = ExportOptimization(*MovieScene, TRange<FFrameNumber>(TRangeBound<FFrameNumber>::Open(), TRangeBound<FFrameNumber>::Open()));
	for (FMovieSceneDoubleChannel* Channel : Channels) Channel->Optimize(Params);
}

// Places the master sequence as a subsequence over the target's whole playback range, starting at
// StartSeconds of the master's timeline. The master is only read, so just the target has to be
// writable.
void ExportSystem::AddMasterSequenceToLevelSequence(ULevelSequence* Target, ULevelSequence* Master, double StartSeconds, FTimecode Timecode)
{
	UMovieScene* MovieScene = WritableMovieScene(Target);
	UMovieScene* MasterScene = Master ? Master->GetMovieScene() : nullptr;
	if (!MovieScene || !MasterScene) return;
	UMovieSceneSubTrack* SubTrack = MovieScene->FindTrack<UMovieSceneSubTrack>();
	if (!SubTrack) SubTrack = MovieScene->AddTrack<UMovieSceneSubTrack>();
	const TRange<FFrameNumber> Range = MovieScene->GetPlaybackRange();
	const FFrameNumber Start = Range.GetLowerBoundValue();
	// The upper bound of a playback range is exclusive, so the plain difference is the length in
	// the target's ticks.
	const int32 Duration = Range.GetUpperBoundValue().Value - Start.Value;
	UMovieSceneSubSection* SubSection = SubTrack->AddSequence(Master, Start, Duration);
	const FFrameNumber MasterStart = MasterScene->GetPlaybackRange().GetLowerBoundValue();
	// The offset counts in the master's ticks from its playback start, not from zero. At 24000
	// ticks per second, a StartSeconds of 2 is tick 48000; with a master that starts at tick
	// 24000, the offset is 24000.
	SubSection->Parameters.StartFrameOffset = FFrameNumber(ExportSystem::KeyTimeForExport(StartSeconds, MasterScene->GetTickResolution()).Value - MasterStart.Value);
	SubSection->SetTimecodeSource(FMovieSceneTimecodeSource(Timecode));
}
