/*
 * Carries a metadata section's settings to the camera its track is bound to, to the shared
 * behaviour object and, under the viewport override, to the plug-in camera. OnEndUpdateInputs
 * picks the section and the playback world; OnAnimate then resolves the camera if needed, calls
 * InitializeMetadata when the settings changed, publishes the profiles and writes optics and
 * exposure to the components. CachedMetadata serves to detect changes, and FocalLengthChanges
 * keeps a pass from building on its own earlier result. OnDestroyed takes the material off and
 * ends the take for listeners and the core.
 */
#include "MovieScene/VantorMetadataTrackInstance.h"

#include "Camera/AnamorphicViewExtension.h"
#include "Camera/CameraView.h"
#include "Camera/LensSqueeze.h"
#include "Camera/VantorCameraConfig.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CameraProfile/VantorCameraProfile.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Converters/CoreTextConverters.h"
#include "EngineUtils.h"
#include "EntitySystem/MovieSceneEntitySystemLinker.h"
#include "IMovieScenePlayer.h"
#include "Lenses/VantorLensProfile.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene.h"
#include "MovieSceneSequence.h"
#include "MovieSceneTrack.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "VantorFunctions.h"
#include "VantorLog.h"
#include "VantorMetadataComparison.h"
#include "VantorMetadataTargetTransform.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/HvApi.h"

namespace
{
	using namespace UE::MovieScene;

	// Null stands for a missing linker, an index out of range or a stale handle, so callers need
	// one test. The result points into the registry, so it is looked up anew for each use and not
	// stored.
	const FSequenceInstance* MetadataSequenceInstance(const UMovieSceneTrackInstance& Instance, const TArray<FMovieSceneTrackInstanceInput>& Inputs, int32 Index = 0)
	{
		const UMovieSceneEntitySystemLinker* Linker = Instance.GetLinker();
		if (!Linker || !Inputs.IsValidIndex(Index) || !Linker->GetInstanceRegistry()->IsHandleValid(Inputs[Index].InstanceHandle)) return nullptr;
		return &Linker->GetInstanceRegistry()->GetInstance(Inputs[Index].InstanceHandle);
	}

	// The playback context may be the world itself or an actor in it. Anything else gives null,
	// and OnEndUpdateInputs then keeps the world it had.
	UWorld* MetadataWorldOf(UObject* Context)
	{
		if (UWorld* World = Cast<UWorld>(Context)) return World;
		const AActor* Actor = Cast<AActor>(Context);
		return Actor ? Actor->GetWorld() : nullptr;
	}

	void ApplyExposureChannel(const FMovieSceneFloatChannel& Channel, FFrameTime Time, float& Target)
	{
		float Value = 0.0f;
		// A channel without keys leaves the target as it is, so an unused curve does not reset the
		// camera. Keyed values have a floor of 1: an f-number of 0.7 becomes 1, an ISO of 400
		// stays 400.
		if (Channel.GetNumKeys() > 0 && Channel.Evaluate(Time, Value) && FMath::IsFinite(Value)) Target = FMath::Max(Value, 1.0f);
	}
}

Tessaly::ShotTrackingData ToCoreShotTrackingData(const FShotTrackingData& Data)
{
	Tessaly::ShotTrackingData Record;
	for (const FSceneInfo& Scene : Data.Scenes)
	{
		Tessaly::SceneInfo Info;
		Info.SceneName = FStringToCoreString(Scene.SceneName);
		Info.SceneID = Scene.SceneID;
		Record.Scenes.Add(Info);
	}
	// Only the low 32 bits are passed on, read as a signed number: 7 stays 7, and 4294967295
	// becomes -1.
	Record.Checkpoint.CheckpointIdentifier = int32(uint32(Data.CheckpointID & 0xFFFFFFFFull));
	return Record;
}

void UVantorMovieSceneTrackInstance::OnEndUpdateInputs()
{
	// Inputs can change many times, and the handle keeps this to one subscription. Saving a lens
	// leaves its pointer in the metadata unchanged, so this handler is what brings an edited lens
	// to the camera without a new evaluation.
	if (!LensProfileSavedHandle.IsValid())
	{
		LensProfileSavedHandle = FVantorRuntimeDelegates::OnLensProfileSaved.AddWeakLambda(this, [this] { OnAnimate(); });
	}
	// Must come while BoundCameraActor still names the former camera; after the reset below its
	// material could not be found.
	RemoveDistortionMaterial();
	SectionInputs.Empty();
	const TArrayView<const FMovieSceneTrackInstanceInput> Inputs = GetInputs();
	if (Inputs.Num() > 1)
	{
		UE_LOG(VantorLog, Warning, TEXT("Multiple sections animating Vantor Metadata is not supported, only the first will be used!"));
	}
	if (Inputs.Num() > 0)
	{
		MetadataSection = Cast<UVantorMetadataMovieSceneSection>(Inputs[0].Section);
		SectionInputs.Add(Inputs[0]);
		const FSequenceInstance* Instance = MetadataSequenceInstance(*this, SectionInputs);
		if (Instance && Instance->GetPlayer())
		{
			if (UWorld* World = MetadataWorldOf(Instance->GetPlayer()->GetPlaybackContext())) PlaybackWorld = World;
		}
	}
	// The new input may belong to another binding or player, so the camera has to be looked up
	// again.
	BoundCameraActor.Reset();
	OnAnimate();
}

// Climbs from the section to its track and sequence, finds the binding that holds the track, and
// asks the player for the bound object. It returns false when the track lies under no binding, or
// when no cine camera is found.
bool UVantorMovieSceneTrackInstance::ResolveBoundCamera()
{
	UVantorMetadataMovieSceneSection* Section = MetadataSection.Get();
	const UMovieSceneTrack* Track = Section ? Section->GetTypedOuter<UMovieSceneTrack>() : nullptr;
	const UMovieSceneSequence* Sequence = Section ? Section->GetTypedOuter<UMovieSceneSequence>() : nullptr;
	UMovieScene* MovieScene = Sequence ? Sequence->GetMovieScene() : nullptr;
	FGuid Binding;
	if (!Track || !MovieScene || !MovieScene->FindTrackBinding(*Track, Binding)) return false;
	if (MovieScene->FindPossessable(Binding))
	{
		const FSequenceInstance* Instance = MetadataSequenceInstance(*this, SectionInputs);
		if (Instance && Instance->GetPlayer())
		{
			// Only the first bound object counts; if it is not a cine camera, the result stays
			// empty.
			const TArrayView<TWeakObjectPtr<UObject>> Bound = Instance->GetPlayer()->FindBoundObjects(Binding, Instance->GetSequenceID());
			if (Bound.Num() > 0) BoundCameraActor = Cast<ACineCameraActor>(Bound[0].Get());
		}
	}
	else if (MovieScene->FindSpawnable(Binding))
	{
		for (int32 Index = 0; Index < SectionInputs.Num() && !BoundCameraActor.IsValid(); ++Index)
		{
			const FSequenceInstance* Instance = MetadataSequenceInstance(*this, SectionInputs, Index);
			const UObject* Spawned = Instance && Instance->GetPlayer() ? Instance->GetPlayer()->GetSpawnRegister().FindSpawnedObject(Binding, Instance->GetSequenceID()).Get() : nullptr;
			if (!Spawned || !PlaybackWorld.IsValid()) continue;
			// The spawned object is used only for its name. What gets bound is the cine camera of
			// that name in the playback world.
			for (TActorIterator<ACineCameraActor> It(PlaybackWorld.Get()); It; ++It)
			{
				if (It->GetName().Equals(Spawned->GetName(), ESearchCase::IgnoreCase))
				{
					BoundCameraActor = *It;
					break;
				}
			}
		}
	}
	// The camera just found may still carry an instance from before, so it is cleared and the
	// caller's later steps can install a fresh one.
	RemoveDistortionMaterial();
	return BoundCameraActor.IsValid();
}

// Undoes this class's own effect on the focal length. If the component still has the length the
// last pass left, the length before that pass is returned; otherwise something else has set it,
// and the current value counts. After a pass that turned 50 into 40 this gives 50, but once the
// take sets 35 it gives 35. Without it, each pass would alter the length again.
float UVantorMovieSceneTrackInstance::FocalLengthBeforeOwnChange(const UCineCameraComponent& Component) const
{
	for (const FFocalLengthChange& Change : FocalLengthChanges)
	{
		if (Change.Component.Get() == &Component && Change.After == Component.CurrentFocalLength) return Change.Before;
	}
	return Component.CurrentFocalLength;
}

void UVantorMovieSceneTrackInstance::RememberFocalLengthChange(UCineCameraComponent& Component, float Before)
{
	// Each component has one entry at most, and entries of destroyed components go too, so the
	// list does not grow.
	FocalLengthChanges.RemoveAll([&Component](const FFocalLengthChange& Change) { return !Change.Component.IsValid() || Change.Component.Get() == &Component; });
	FocalLengthChanges.Add(FFocalLengthChange{&Component, Before, Component.CurrentFocalLength});
}

void UVantorMovieSceneTrackInstance::OnAnimate()
{
	UVantorMetadataMovieSceneSection* Section = MetadataSection.Get();
	if (!Section) return;
	// The lookup runs only while no live camera is bound, which spares the actor search on most
	// evaluations. A destroyed camera makes the weak pointer invalid and starts it again.
	if (!BoundCameraActor.IsValid() && !ResolveBoundCamera()) return;
	FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	const bool bInPIE = Behaviour.IsInPIE();
	const bool bUseUnrealAnamorphic = VantorCameraConfig::UsesUnrealAnamorphic();

	if (!SectionInputs.IsEmpty())
	{
		const FSequenceInstance* Instance = MetadataSequenceInstance(*this, SectionInputs);
		const FFrameTime Time = Instance ? Instance->GetContext().GetTime() : FFrameTime();
		FMovieSceneVantorMetadataOverrides& Metadata = Section->VantorMetadata;

		if (!VantorMetadataComparison::IsSameMetadata(Metadata, CachedMetadata)) InitializeMetadata();
		if (bInPIE)
		{
			// In play the viewport override is not considered. The extension is created once, held
			// by the shared behaviour, and only when there is neither an active plug-in viewport
			// nor Unreal's own anamorphic handling.
			if (!Behaviour.AnamorphicViewExtension && !Behaviour.HasActiveViewports() && !bUseUnrealAnamorphic)
			{
				Behaviour.AnamorphicViewExtension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
			}
		}
		else if (UVantorFunctions::GetHUDSettings().bOverrideVantorViewport)
		{
			// Under the override in the editor the extension is dropped, and while no plug-in
			// viewport is active InitializeMetadata is called to open the tab.
			Behaviour.AnamorphicViewExtension.Reset();
			if (!Behaviour.HasActiveViewports()) InitializeMetadata();
		}
		else if (!Behaviour.HasActiveViewports() && !Behaviour.AnamorphicViewExtension && !bUseUnrealAnamorphic)
		{
			Behaviour.AnamorphicViewExtension = FSceneViewExtensions::NewExtension<FAnamorphicViewExtension>();
		}
		// Taken after InitializeMetadata, so the bHasShotTrackingData it writes does not look like
		// a change on the next pass. A format refreshed further down does differ from this copy,
		// so the next pass initialises once more.
		CachedMetadata = Metadata;

		const bool bOverrideViewport = UVantorFunctions::GetHUDSettings().bOverrideVantorViewport;
		// Each pass starts from the origin, so a component that no channel sets is zero and not a
		// leftover of the last frame.
		FVector TargetLocation = FVector::ZeroVector;
		FQuat TargetRotation = FQuat::Identity;
		if (bOverrideViewport)
		{
			VantorMetadataTargetTransform::TurnOffViewportCameraCuts(*Section);
			VantorMetadataTargetTransform::Evaluate(*Section, Time, TargetLocation, TargetRotation);
		}

		Behaviour.SetIsReceivingMetadata(Metadata.bOverrideLensAndCameraProfile);
		// Without a profile, default settings are published, so the lens of an earlier section
		// does not linger in the behaviour.
		const FLensProfileSettings Lens = Metadata.LensProfile ? Metadata.LensProfile->LensProfile : FLensProfileSettings();
		Behaviour.SetMetadataLensProfile(Lens);
		FCameraProfileSettings Camera;
		if (Metadata.CameraProfile)
		{
			Camera = Metadata.CameraProfile->CameraProfile;
			for (const FOutputFormat& Format : Camera.Formats)
			{
				// The section keeps its own copy of the format. When the profile's format of the
				// same name has other values, the copy is refreshed, so edits to the profile reach
				// the section.
				if (Format.Name.Equals(Metadata.OutputFormat.Name, ESearchCase::IgnoreCase) && !OutputFormatsEqual(Format, Metadata.OutputFormat)) Metadata.OutputFormat = Format;
			}
		}
		else if (Behaviour.GetMetadataCameraProfile().Formats.IsEmpty())
		{
			// The equipped formats serve only if the profile published by an earlier pass has
			// none. The test therefore has to come before SetMetadataCameraProfile below replaces
			// that profile.
			for (const FOutputFormat& Format : Behaviour.EquippedCameraFormats.Get())
			{
				if (Format.Name.Equals(Metadata.OutputFormat.Name, ESearchCase::IgnoreCase) && !OutputFormatsEqual(Format, Metadata.OutputFormat)) Metadata.OutputFormat = Format;
			}
		}
		Behaviour.SetMetadataCameraProfile(Camera);
		Behaviour.SetMetadataOutputFormat(Metadata.OutputFormat);

		UCineCameraComponent* BoundComponent = BoundCameraActor->GetCineCameraComponent();
		// The bound camera's component goes in first. The plug-in camera copies focus, aperture
		// and focal length from it inside the loop, so it must be finished by then.
		TArray<UCineCameraComponent*> Components;
		if (BoundComponent) Components.Add(BoundComponent);
		const TWeakObjectPtr<AVantorVirtualCameraActor> PluginCamera = Behaviour.GetVantorCameraActorReference();
		if (PluginCamera.IsValid() && bOverrideViewport)
		{
			PluginCamera->SetActorLocation(TargetLocation);
			PluginCamera->SetActorRotation(TargetRotation);
			if (UCineCameraComponent* PluginComponent = PluginCamera->GetCineCameraComponent())
			{
				const FVector Offset = UVantorLensProfile::GetNodalPositionOffsetCurveValue(Lens, PluginComponent->CurrentFocusDistance);
				const FRotator OffsetRotation = FRotator::MakeFromEuler(UVantorLensProfile::GetNodalRotationOffsetCurveValue(Lens, PluginComponent->CurrentFocusDistance));
				// The actor stands at the take's transform and the component is set off from it by
				// the lens's nodal offsets. The relative transform is replaced, not added to, so
				// the offset does not build up over frames.
				PluginComponent->SetRelativeTransform(FTransform(OffsetRotation, Offset, FVector::OneVector));
				Components.Add(PluginComponent);
			}
		}

		// The profiles above are published in any case; the components are written only when the
		// section overrides lens and camera.
		if (Metadata.bOverrideLensAndCameraProfile && BoundComponent)
		{
			const bool bHasLens = Metadata.LensProfile != nullptr;
			if (bHasLens)
			{
				// The ST maps and coefficients follow the take's focus, so it is handed over first.
				FExtraMetadataInformation Extra = Behaviour.GetMetadataExtraInformation();
				Extra.FocusDistance = BoundComponent->CurrentFocusDistance;
				Behaviour.SetMetadataExtraInformation(Extra);
				Behaviour.ApplyLensPostProcessParametersForMaterial(Lens, FindDistortionMaterial());
			}
			const FCameraFilmbackSettings& Dimensions = Metadata.OutputFormat.OutputDimensions;
			for (UCineCameraComponent* Component : Components)
			{
				// Has to be read before the writes below, and is kept to the end of the loop for
				// RememberFocalLengthChange.
				const float F0 = FocalLengthBeforeOwnChange(*Component);
				// The take's focal length makes the view unless the lens's own is in use, on the
				// lens's own filmback when it uses it.
				TOptional<FCameraView> View = FCameraView::MakeOnFormat(Lens, Component->CurrentFocusDistance, Dimensions.SensorWidth, Dimensions.SensorHeight, F0);
				if (bHasLens)
				{
					Component->LensSettings.MinFStop = Lens.MinFStop;
					Component->LensSettings.MaxFStop = Lens.MaxFStop;
					Component->LensSettings.MinimumFocusDistance = Lens.MinimumFocusDistance;
					Component->LensSettings.DiaphragmBladeCount = Lens.DiaphragmBladeCount;
					Component->PostProcessSettings.DepthOfFieldBladeCount = Lens.DiaphragmBladeCount;
				}
				// Without a view the filmback and focal length stay as they are, but the exposure
				// curves and the focal length record below still run.
				if (!View)
				{
					const FVector2f Filmback = FCameraView::FilmbackOf(Lens, Dimensions.SensorWidth, Dimensions.SensorHeight);
					UE_LOG(VantorLog, Warning, TEXT("No field of view for %s: sensor width %f, sensor height %f."), *Component->GetName(), Filmback.X, Filmback.Y);
				}
				else
				{
					// Comes before the values are used, since overscan and squeeze are divisors
					// further down.
					View->CountFactorsNotPositiveAsOne();
					// The filmback and focal length limits go in first, because a cine camera
					// derives its field of view from the filmback and clamps the focal length to
					// the limits.
					Component->Filmback.SensorWidth = View->SensorWidth;
					Component->Filmback.SensorHeight = View->SensorHeight;
					Component->LensSettings.MinFocalLength = View->MinFocalLength;
					Component->LensSettings.MaxFocalLength = View->MaxFocalLength;
					if (View->bUsesLensFocalLength) Component->SetCurrentFocalLength(View->FocalLength);
					LensSqueeze::PrepareForFieldOfView(*Component, View->Squeeze);
					if (View->FocalLength > 0.0f && FMath::IsFinite(View->FocalLength))
					{
						// Setting the field of view makes a cine camera work out a new focal
						// length from its sensor width: 90 degrees on a sensor 36 wide gives 18
						// without squeeze. This is a main reason why the length before the pass
						// has to be remembered.
						Component->SetFieldOfView(View->RenderedFieldOfView());
					}
					else
					{
						UE_LOG(VantorLog, Warning, TEXT("No field of view for %s: focal length %f, sensor width %f."), *Component->GetName(), View->FocalLength, View->SensorWidth);
					}
					// The minimum is lowered by overscan and squeeze so that a focal length
					// shortened by them is not clamped back up. A minimum of 24 with overscan 1.2
					// and squeeze 2 becomes 10.
					Component->LensSettings.MinFocalLength /= (View->Overscan * View->Squeeze);
					LensSqueeze::Apply(*Component, View->Squeeze);
				}
				ApplyExposureChannel(Section->CameraDOFChannel, Time, Component->PostProcessSettings.DepthOfFieldFstop);
				ApplyExposureChannel(Section->CameraISOChannel, Time, Component->PostProcessSettings.CameraISO);
				ApplyExposureChannel(Section->CameraShutterSpeedChannel, Time, Component->PostProcessSettings.CameraShutterSpeed);
				if (Component->GetOwner() && Component->GetOwner()->IsA<AVantorVirtualCameraActor>())
				{
					// The plug-in camera ends with the bound camera's focal length, not the one
					// worked out for it above. If the bound camera is itself of this class, it
					// copies its own values and nothing changes.
					Component->FocusSettings = BoundComponent->FocusSettings;
					Component->CurrentAperture = BoundComponent->CurrentAperture;
					Component->CurrentFocalLength = BoundComponent->CurrentFocalLength;
				}
				// Stays last in the loop, as it stores the current focal length as this pass's
				// result; a write after it would pass for the take's own.
				RememberFocalLengthChange(*Component, F0);
			}
		}
	}

	if (IsDistortionMaterialApplied()) return;
	// Under the override in the editor the bound camera goes without the material, in line with
	// InitializeMetadata, which removes it there.
	if (UVantorFunctions::GetHUDSettings().bOverrideVantorViewport && !bInPIE) return;
	InstallDistortionMaterial();
}

// Does the work that belongs to a change of settings: opens the viewport tab or installs the
// material, tells the listeners, and moves the core into or out of the exported shot tracking
// time. It can run twice in one pass, so its steps have to bear repeating.
void UVantorMovieSceneTrackInstance::InitializeMetadata()
{
	UVantorMetadataMovieSceneSection* Section = MetadataSection.Get();
	if (!Section) return;
	FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	FMovieSceneVantorMetadataOverrides& Metadata = Section->VantorMetadata;
	if (UVantorFunctions::GetHUDSettings().bOverrideVantorViewport && !Behaviour.IsInPIE())
	{
		Behaviour.OpenVantorViewportTab();
		RemoveDistortionMaterial();
	}
	else if (!IsDistortionMaterialApplied() && BoundCameraActor.IsValid())
	{
		InstallDistortionMaterial();
	}
	FColorProfileSettings Color;
	// Only the colour space name is handed on; the other colour settings in the broadcast keep
	// their defaults.
	Color.ColorSpaceName = Metadata.ColorProfile.ColorSpaceName;
	const FCameraProfileSettings Camera = Metadata.CameraProfile ? Metadata.CameraProfile->CameraProfile : FCameraProfileSettings();
	FVantorRuntimeDelegates::OnMetadataTrackInitialized.Broadcast(Camera, Metadata.ExportSequencePath, Metadata.ApplicationMode, Metadata.ExposureMode, Color);

	// A checkpoint of zero counts as no shot tracking data.
	if (Metadata.ShotTrackingData.CheckpointID != 0 && Tessaly::API::HV_IsInstalled())
	{
		const int64 Loaded = int64(int32(Tessaly::API::HV_GetLoadedCheckpointID()));
		if (Metadata.bUseShotTrackingData)
		{
			const Tessaly::ShotTrackingData Record = ToCoreShotTrackingData(Metadata.ShotTrackingData);
			Tessaly::API::HV_EXP_EnterExportedShotTrackingTime(&Record);
		}
		else if (Loaded == int64(Metadata.ShotTrackingData.CheckpointID))
		{
			const Tessaly::ShotTrackingData Record = ToCoreShotTrackingData(Metadata.ShotTrackingData);
			Tessaly::API::HV_EXP_ExitExportedShotTrackingTime(&Record);
		}
		Metadata.bHasShotTrackingData = true;
	}
	else
	{
		Metadata.bHasShotTrackingData = false;
	}
}

// The order matters: the material is removed while the camera is still known, and the record is
// built before the section pointer is reset, because the exit call at the end needs it. If the
// section is already gone, a default record is passed.
void UVantorMovieSceneTrackInstance::OnDestroyed()
{
	RemoveDistortionMaterial();
	const UVantorMetadataMovieSceneSection* Section = MetadataSection.Get();
	const Tessaly::ShotTrackingData Record = ToCoreShotTrackingData(Section ? Section->VantorMetadata.ShotTrackingData : FShotTrackingData());
	MetadataSection.Reset();
	BoundCameraActor.Reset();
	FVantorRuntimeBehaviour& Behaviour = *FVantorRuntimeBehaviour::GetInstance();
	Behaviour.SetIsReceivingMetadata(false);
	FExtraMetadataInformation Extra = Behaviour.GetMetadataExtraInformation();
	Extra.FocusDistance = 0.0f;
	Behaviour.SetMetadataExtraInformation(Extra);
	FVantorRuntimeDelegates::OnMetadataTrackDestroyed.Broadcast();
	StopFollowingLensSaves();
	Tessaly::API::HV_EXP_ExitExportedShotTrackingTime(&Record);
}

void UVantorMovieSceneTrackInstance::BeginDestroy()
{
	StopFollowingLensSaves();
	Super::BeginDestroy();
}

// Resetting the handle lets both OnDestroyed and BeginDestroy call this; the second call returns
// at once.
void UVantorMovieSceneTrackInstance::StopFollowingLensSaves()
{
	if (!LensProfileSavedHandle.IsValid()) return;
	FVantorRuntimeDelegates::OnLensProfileSaved.Remove(LensProfileSavedHandle);
	LensProfileSavedHandle.Reset();
}
