// The level's Composure scene: its five elements with their passes and capture entries, the
// stored settings put back into it, and the level's layer membership stored in the core.
#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamLabels.h"
#include "CompElementEditorModule.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Composure/CompositingCaptureActors.h"
#include "Composure/VantorLensDistortionSTMapTextureInput.h"
#include "Composure/VantorRenderTargetCompositingOutput.h"
#include "Converters/CoreTextConverters.h"
#include "Editor.h"
#include "Engine/Blueprint.h"
#include "Engine/Level.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Layers/LayersSubsystem.h"
#include "Materials/MaterialInterface.h"
#include "MediaTexture.h"
#include "Modules/ModuleManager.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UnrealType.h"
#include "VantorEditorLog.h"
#include "VantorRuntimeBehaviour.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/SimulcamApi.h"
#include "Tessaly/SimulcamRecords.h"

namespace
{
	const TCHAR* const OutputRenderTargetPath = TEXT("/Vantor/Materials/VN_Output_RT.VN_Output_RT");
	const TCHAR* const CompositeMaterialPath = TEXT("/Vantor/Materials/Simulcam/Mat_VN_Composure_Inst");
	const TCHAR* const MediaPlateBlueprintPath = TEXT("/Composure/Blueprints/CompositingElements/BP_MediaPlateCompElement");
	const TCHAR* const CaptureBlueprintPath = TEXT("/Composure/Blueprints/CompositingElements/BP_CgCaptureCompElement");
	const TCHAR* const MatteBlueprintPath = TEXT("/Composure/Blueprints/CompositingElements/BP_CgMatteCompElement");
	const FName AssembleImageLayersName(TEXT("AssembleImageLayers"));
	const FName OutputTransformName(TEXT("OCIO_OutputTransform"));

	// Kept out of the outliner and never saved with the level.
	FActorSpawnParameters SceneSpawnParameters()
	{
		FActorSpawnParameters Parameters;
		Parameters.bHideFromSceneOutliner = true;
		Parameters.ObjectFlags = Parameters.ObjectFlags | RF_Transient;
		return Parameters;
	}

	// Gives null when the path doesn't load or isn't a blueprint. SpawnElement accepts a null
	// class, so a missing asset costs only its own element and the setup goes on.
	UClass* LoadBlueprintClass(const TCHAR* Path)
	{
		const UBlueprint* Blueprint = Cast<UBlueprint>(FSoftObjectPath(Path).TryLoad());
		return Blueprint ? Blueprint->GeneratedClass.Get() : nullptr;
	}

	// The label matters beyond display: FindMediaPlate looks the plate up by it. Without a parent
	// the element is still spawned, just not attached to anything. Callers must expect null.
	ACompositingElement* SpawnElement(UWorld& World, UClass* Class, const TCHAR* Label, ACompositingElement* Parent)
	{
		if (!Class) return nullptr;
		ACompositingElement* Element = World.SpawnActor<ACompositingElement>(Class, FTransform::Identity, SceneSpawnParameters());
		if (!Element) return nullptr;
		Element->SetActorLabel(Label, true);
		if (Parent) Parent->AttachAsChildLayer(Element);
		return Element;
	}

	// Layer changes dirty the level; one the system makes leaves a clean level clean.
	template <typename ChangeType>
	void ChangeLayersKeepingClean(UWorld& World, ChangeType Change)
	{
		// The flag is read before the change and cleared only if it was clear then, so a level
		// with the user's own unsaved edits stays marked as dirty.
		const bool bWasDirty = World.GetOutermost()->IsDirty();
		Change(*GEditor->GetEditorSubsystem<ULayersSubsystem>());
		if (!bWasDirty) World.GetOutermost()->SetDirtyFlag(false);
	}

	void SwitchCaptureOff(ACompositingElement* Element)
	{
		if (USceneCaptureComponent2D* Capture = Element ? Element->FindComponentByClass<USceneCaptureComponent2D>() : nullptr)
		{
			Capture->bCaptureEveryFrame = false;
			// An event without a property stands for a change of anything, so the component
			// refreshes itself without being told which field was written.
			FPropertyChangedEvent Changed(nullptr);
			Capture->PostEditChangeProperty(Changed);
		}
	}

	// Creates the input pass even when Assemble is null. The mapping is only redirected, never
	// introduced: a parameter that the material's map lacks is left out, and for one that it has,
	// Add replaces the old pass name. The assemble material must therefore be set, and its proxy
	// map updated, before this is called.
	void AddInputPassMappedFrom(ACompositingElement& Parent, UCompositingElementMaterialPass* Assemble, FName PassName, FName MaterialParameter)
	{
		if (UCompositingElementInput* Input = Parent.CreateNewInputPass(PassName, UVantorLensDistortionSTMapTextureInput::StaticClass())) Input->bIntermediate = false;
		if (Assemble && Assemble->Material.ParamPassMappings.Contains(MaterialParameter)) Assemble->Material.ParamPassMappings.Add(MaterialParameter, PassName);
	}

	// Loading and saving the actor settings both use this key, so they must keep forming it the
	// same way. A level saved under another path gets another key.
	String LevelKey(const UWorld& World)
	{
		return FStringToCoreString(World.GetPathName());
	}
}

// The order of steps matters. The parent comes first because the other four attach to it, the
// layers exist before the capture entries name them, and MediaPlate and OCIOPass are set before
// the calls that read them. Most steps check their own element for null, so a failed spawn leaves
// out that part and the rest is still built.
void FSimulcamSetup::BuildComposure()
{
	UE_LOG(VantorLog, Log, TEXT("Setting up Simulcam for Vantor..."));
	UWorld* World = SimulcamLabels::EditorWorld();
	if (!World) return;
	FVantorRuntimeBehaviour& Runtime = *FVantorRuntimeBehaviour::GetInstance();

	ACompositingElement* Parent = SpawnElement(*World, ACompositingElement::StaticClass(), SimulcamLabels::Compositing, nullptr);
	CompositingElement = Parent;
	// Handed over before the feed is set up, because SetupSDIFeed reaches the plate through the
	// runtime's main element and not through the MediaPlate member.
	Runtime.SetMainCompositingElement(Parent);
	if (Parent)
	{
		UClass* OutputClass = UVantorRenderTargetCompositingOutput::StaticClass();
		// The generated name avoids a clash with an object that already lives in the parent.
		UVantorRenderTargetCompositingOutput* Output = Cast<UVantorRenderTargetCompositingOutput>(
			Parent->CreateNewOutputPass(MakeUniqueObjectName(Parent, OutputClass, TEXT("RenderTargetOutputPass")), OutputClass));
		UTextureRenderTarget2D* Target = Cast<UTextureRenderTarget2D>(LoadObject<UTextureRenderTarget2D>(nullptr, OutputRenderTargetPath));
		if (Target && Output) Output->RenderTarget = Target;
		// The runtime is told even when the target failed to load; Target is then null.
		Runtime.SetSimulcamRT(Target, Parent);
	}

	ACompositingElement* Plate = SpawnElement(*World, LoadBlueprintClass(MediaPlateBlueprintPath), SimulcamLabels::MediaPlate, Parent);
	MediaPlate = Plate;
	UClass* CaptureClass = LoadBlueprintClass(CaptureBlueprintPath);
	// Foreground and background are two instances of one class; the capture entries added further
	// down are what tells them apart.
	ACompositingElement* Foreground = SpawnElement(*World, CaptureClass, SimulcamLabels::Foreground, Parent);
	ACompositingElement* Background = SpawnElement(*World, CaptureClass, SimulcamLabels::Background, Parent);
	ACompositingElement* Holdout = SpawnElement(*World, LoadBlueprintClass(MatteBlueprintPath), SimulcamLabels::Holdout, Parent);

	// The background is left out on purpose of the list, so fog and atmosphere keep their settings
	// in that capture alone.
	DisableCaptureFog({Foreground, Holdout});
	for (ACompositingElement* Capture : {Background, Foreground, Holdout}) SwitchCaptureOff(Capture);
	// The element list is refreshed only if its editor module is already loaded; the scene doesn't
	// depend on it.
	if (FModuleManager::Get().IsModuleLoaded(TEXT("ComposureLayersEditor")))
	{
		if (const TSharedPtr<ICompElementManager> Elements = ICompElementEditorModule::Get().GetCompElementManager()) Elements->RefreshElementsList();
	}

	// May end up null. The input passes below are then still created, but nothing is mapped to
	// them.
	UCompositingElementMaterialPass* Assemble =
		Parent ? Cast<UCompositingElementMaterialPass>(Parent->CreateNewTransformPass(AssembleImageLayersName, UCompositingElementMaterialPass::StaticClass())) : nullptr;
	if (Assemble)
	{
		if (UMaterialInterface* Material = Cast<UMaterialInterface>(FSoftObjectPath(CompositeMaterialPath).TryLoad()))
		{
			Assemble->Material.Material = Material;
			// Has to follow the assignment above, since the map is worked out from the material's
			// own parameters.
			Assemble->Material.UpdateProxyMap();
		}
	}

	if (Plate)
	{
		// Unless the sample feed is wanted, the plate starts with no source, its input disabled
		// and not running. SetMediaTexture turns all three round once there is a texture.
		if (UMediaTextureCompositingInput* Video = FindVideoInput(*Plate); Video && !GetDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed)
		{
			Video->MediaSource = nullptr;
			Video->bEnabled = false;
			Plate->bAutoRun = false;
		}
	}

	ChangeLayersKeepingClean(*World, [](ULayersSubsystem& Layers) {
		for (const FName& Layer : {SimulcamLabels::HoldoutLayer, SimulcamLabels::ForegroundLayer})
		{
			// A layer that the level already has is kept, along with the actors on it.
			if (!Layers.IsLayer(Layer)) Layers.CreateLayer(Layer);
		}
	});

	// One check serves both foreground and background, as they share the class.
	if (!VantorCaptureActors::FindProperty(CaptureClass))
	{
		UE_LOG(VantorLog, Warning, TEXT("Foreground/Background has no Capture Actors variable."));
	}
	else
	{
		if (Foreground) VantorCaptureActors::Append(*Foreground, {}, SimulcamLabels::ForegroundLayer);
		// Names the same layer as the foreground but as an exclusion. An actor put on the
		// Foreground layer thus moves from the background capture to the foreground one, while an
		// actor only on the Holdout layer is still in the background.
		if (Background) VantorCaptureActors::Append(*Background, VantorCaptureActors::AllButActorsOfLayer, SimulcamLabels::ForegroundLayer);
		if (Holdout) VantorCaptureActors::Append(*Holdout, {}, SimulcamLabels::HoldoutLayer);
	}

	if (Parent)
	{
		AddInputPassMappedFrom(*Parent, Assemble, TEXT("STMapInput_1"), TEXT("STMap_1"));
		AddInputPassMappedFrom(*Parent, Assemble, TEXT("STMapInput_2"), TEXT("STMap_2"));
	}
	if (Plate)
	{
		// This pass counts towards the four transforms that FindKeyerMaterial asks for, so it must
		// exist before CacheKeyerPasses runs. A plate that brings three passes of its own has four
		// after this line; without it, no keyer parameters would be cached.
		OCIOPass = Cast<UCompositingOpenColorIOPass>(Plate->CreateNewTransformPass(OutputTransformName, UCompositingOpenColorIOPass::StaticClass()));
		UpdateColorConversion();
	}
	// The resize handler is called by hand, so the new scene is matched to the current viewport
	// without waiting for a real resize.
	Runtime.OnViewportResized(GEditor->GetActiveViewport(), 0);
	CacheKeyerPasses();

	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	// Until the first autodetection is done, no feed is set up here. After it, an invalid sync
	// manager detects again, and a valid one goes straight to the feed.
	if (Behaviour->bSyncAutodetectDone)
	{
		if (Runtime.SyncManager.IsInvalid()) Runtime.SyncManager.AutodetectTimecodeAndTimestepSynchronously();
		else SetupSDIFeed(false);
	}
	Behaviour->SimulcamWindow.SetMediaPlate(Plate);
	UE_LOG(VantorLog, Log, TEXT("Simulcam setup done."));
}

void FSimulcamSetup::DisableCaptureFog(const TArray<AActor*>& Actors)
{
	for (AActor* Actor : Actors)
	{
		USceneCaptureComponent2D* Capture = Actor ? Actor->FindComponentByClass<USceneCaptureComponent2D>() : nullptr;
		if (!Capture) continue;
		Capture->ShowFlagSettings.Add(FEngineShowFlagsSetting{TEXT("Fog"), false});
		Capture->ShowFlagSettings.Add(FEngineShowFlagsSetting{TEXT("Atmosphere"), false});
		// With no property named, the scene capture rebuilds its show flags from ShowFlagSettings.
		// Without this call the two entries would sit in the list and not take effect.
		FPropertyChangedEvent Changed(nullptr);
		Capture->PostEditChangeProperty(Changed);
	}
}

// Needs BuildComposure to have run: it reads the MediaPlate member and, for the keyer values, the
// parameter lists that CacheKeyerPasses filled. Without a plate nothing is restored, layer
// membership included.
void FSimulcamSetup::ApplyStoredSettings()
{
	ACompositingElement* Plate = MediaPlate.Get();
	if (!Plate) return;
	const Tessaly::SimulcamMediaSettings Media = *Tessaly::API::SIMULCAM_GetMediaSettings();
	const TArray<UCompositingElementTransform*>& Transforms = Plate->GetTransformsList();
	// Too few passes skip only the colours. The later steps still run; the keyer ones then find no
	// material and do nothing.
	if (Transforms.Num() < 4)
	{
		UE_LOG(VantorLog, Warning, TEXT("MediaPlate doesn't have enough transform passes."));
	}
	else
	{
		const auto Colors = [](const Tessaly::DynamicArray<Tessaly::LinearColor>& Stored) {
			TArray<FLinearColor> Out;
			// Reads no further than the lower of Count and Capacity: with a Count of 5 and a
			// Capacity of 3, three colours are read. Null Data gives an empty list.
			for (uint32 Index = 0; Stored.Data && Index < FMath::Min(Stored.Count, Stored.Capacity); ++Index)
			{
				Out.Add(FLinearColor(Stored.Data[Index].R, Stored.Data[Index].G, Stored.Data[Index].B, Stored.Data[Index].A));
			}
			return Out;
		};
		// The whole list is replaced, so an empty stored list clears the key colours that the
		// plate came with.
		if (UMultiPassChromaKeyer* Keyer = Cast<UMultiPassChromaKeyer>(Transforms[0])) Keyer->KeyColors = Colors(Media.ChromaKeyColors);
		else UE_LOG(VantorLog, Warning, TEXT("Something is wrong with MediaPlate's Chroma Keyer transform pass. Failed restoring its key colors."));
		if (UMultiPassDespill* Despill = Cast<UMultiPassDespill>(Transforms[1])) Despill->KeyColors = Colors(Media.DespillColors);
		else UE_LOG(VantorLog, Warning, TEXT("Something is wrong with MediaPlate's Despill transform pass. Failed restoring its colors."));
	}

	// Same bound as for the colours; null Data counts as 0 values, which leaves the material's
	// parameters alone.
	const auto Stored = [](const Tessaly::DynamicArray<float>& Values) { return Values.Data ? FMath::Min(Values.Count, Values.Capacity) : 0u; };
	ApplyStoredKeyerParameters(EKeyerPass::ChromaKeyer, Media.ChromaKeyParams.Data, Stored(Media.ChromaKeyParams));
	ApplyStoredKeyerParameters(EKeyerPass::Despill, Media.DespillParams.Data, Stored(Media.DespillParams));
	ApplyStoredKeyerParameters(EKeyerPass::Erode, Media.ErodeParams.Data, Stored(Media.ErodeParams));

	UWorld* World = SimulcamLabels::EditorWorld();
	// With no world or no record for this level, the layers stay as they are.
	if (const Tessaly::SimulcamActorSettings* Actors = World ? Tessaly::API::SIMULCAM_GetActorSettings(LevelKey(*World)) : nullptr)
	{
		TArray<AActor*> LevelActors;
		// Covers each level loaded in the world, not just the persistent one, since a stored actor
		// may live in a sublevel.
		for (const ULevel* Level : World->GetLevels())
		{
			for (AActor* Actor : Level->Actors)
			{
				// A level's actor array can hold null entries where actors were removed.
				if (IsValid(Actor)) LevelActors.Add(Actor);
			}
		}
		const auto Find = [&LevelActors](const Tessaly::DynamicArray<String>& Paths) {
			TArray<AActor*> Found;
			for (uint32 Index = 0; Paths.Data && Index < FMath::Min(Paths.Count, Paths.Capacity); ++Index)
			{
				const FString Path = CoreStringToFString(Paths.Data[Index]);
				// A stored actor deleted since is skipped.
				if (AActor* const* Match = LevelActors.FindByPredicate([&Path](const AActor* Actor) { return Actor->GetPathName().Equals(Path, ESearchCase::IgnoreCase); }))
				{
					Found.Add(*Match);
				}
			}
			return Found;
		};
		const TArray<AActor*> Foreground = Find(Actors->ForegroundActors);
		const TArray<AActor*> Holdout = Find(Actors->HoldoutActors);
		// Membership is only added. Actors already on a layer stay there even if the record
		// doesn't list them.
		ChangeLayersKeepingClean(*World, [&](ULayersSubsystem& Layers) {
			Layers.AddActorsToLayer(Foreground, SimulcamLabels::ForegroundLayer);
			Layers.AddActorsToLayer(Holdout, SimulcamLabels::HoldoutLayer);
		});
	}

	// Puts back what CacheMediaTexture kept, which may be null. Unlike SetMediaTexture, this
	// leaves the input's enabled state and the plate's auto-run alone.
	if (UMediaTextureCompositingInput* Video = FindVideoInput(*Plate)) Video->MediaSource = CachedMediaTexture.Get();
}

void FSimulcamSetup::SaveActorSettings()
{
	UWorld* World = SimulcamLabels::EditorWorld();
	// A new level that was never saved stores nothing.
	if (!World || World->GetPathName().StartsWith(TEXT("/Temp/Untitled"), ESearchCase::IgnoreCase)) return;
	Tessaly::SimulcamActorSettings Record;
	ULayersSubsystem& Layers = *GEditor->GetEditorSubsystem<ULayersSubsystem>();
	// The record starts empty and replaces the stored one as a whole, so an actor taken off a
	// layer is gone from the store after the next save. An empty layer stores an empty list.
	for (const AActor* Actor : Layers.GetActorsFromLayer(SimulcamLabels::ForegroundLayer)) Record.ForegroundActors.Add(FStringToCoreString(Actor->GetPathName()));
	for (const AActor* Actor : Layers.GetActorsFromLayer(SimulcamLabels::HoldoutLayer)) Record.HoldoutActors.Add(FStringToCoreString(Actor->GetPathName()));
	Tessaly::API::SIMULCAM_SetActorSettings(LevelKey(*World), &Record);
}
