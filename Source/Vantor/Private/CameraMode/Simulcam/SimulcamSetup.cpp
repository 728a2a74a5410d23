#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "Color/VantorOCIOConfig.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "MediaTexture.h"
#include "UObject/SoftObjectPath.h"
#include "UnrealEdMisc.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"

namespace
{
	const TCHAR* const CompositingLabel = TEXT("VN_Compositing");
	const TCHAR* const OutputTransformName = TEXT("OCIO_OutputTransform");
	const TCHAR* const MediaPlateLabel = TEXT("VN_Composure_MediaPlate");
	const TCHAR* const SampleVideoPath = TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video");

	UWorld* EditorWorld()
	{
		return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	}
}

FSimulcamSetup& FSimulcamSetup::Get()
{
	static FSimulcamSetup Instance;
	return Instance;
}

bool FSimulcamSetup::IsAlphaChannelSettingMissing() const
{
	return GetDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing == EAlphaChannelMode::Disabled;
}

bool FSimulcamSetup::NeedsSetupInCurrentLevel() const
{
	return !IsAlphaChannelSettingMissing() && !bRestartRequired && !HasCompositingInCurrentLevel();
}

bool FSimulcamSetup::IsSimulcamSetUp() const
{
	return !IsAlphaChannelSettingMissing() && !bRestartRequired && HasCompositingInCurrentLevel();
}

void FSimulcamSetup::EnableAlphaChannelSetting()
{
	URendererSettings* Settings = GetMutableDefault<URendererSettings>();
	Settings->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
	Settings->TryUpdateDefaultConfigFile();
	bRestartRequired = true;
}

void FSimulcamSetup::RestartEditor()
{
	FUnrealEdMisc::Get().RestartEditor(false);
}

void FSimulcamSetup::Setup()
{
	if (IsSimulcamSetUp())
	{
		UE_LOG(VantorLog, Warning, TEXT("Couldn't setup Simulcam when it is already live."));
		return;
	}
	UWorld* World = EditorWorld();
	if (!World) return;
	// Never saved with the level: every session builds it again.
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.ObjectFlags = RF_Transient;
	ACompositingElement* Element = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator, SpawnParameters);
	if (!Element) return;
	Element->SetActorLabel(CompositingLabel);
	PlacedCompositing = Element;
	UCompositingOpenColorIOPass* OutputTransform = NewObject<UCompositingOpenColorIOPass>(Element, FName(OutputTransformName));
	OutputTransform->PassName = FName(OutputTransformName);
	Element->TransformPasses.Add(OutputTransform);
	UpdateColorConversion();
}

void FSimulcamSetup::Teardown()
{
	if (ACompositingElement* Element = PlacedCompositing.Get()) Element->Destroy();
	PlacedCompositing.Reset();
}

void FSimulcamSetup::ValidateChromaKeyer(bool /*bAddDefaultKeyColor*/)
{
	// Without a media plate there is no keyer to check.
}

void FSimulcamSetup::UpdateColorConversion()
{
	UpdateColorConversionFromMetadata(UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera()));
}

void FSimulcamSetup::UpdateColorConversionFromMetadata(const FCameraProfileSettings& Camera)
{
	ACompositingElement* Element = FindCompositingInCurrentLevel();
	UCompositingOpenColorIOPass* Pass = Element ? Cast<UCompositingOpenColorIOPass>(Element->FindTransformPass(OutputTransformName)) : nullptr;
	if (!Pass) return;
	FColorProfileSettings Output;
	UVantorFunctions::GetOutputColorSpace(Output);
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	FOpenColorIOColorConversionSettings Settings;
	Config.SetDisplayConfigurationForMediaComp(
		Settings, Config.SafeGetOutputColorSpaceFullName(Output.ColorSpaceName), Config.SafeGetInputColorSpaceFullName(Camera.ColorSpace.ColorSpaceName));
	// Equal spaces only switch the pass off; its old settings stay.
	Pass->bEnabled = !(Settings.SourceColorSpace == Settings.DestinationColorSpace);
	if (Pass->bEnabled) Pass->ColorConversionSettings = Settings;
}

ACompositingElement* FSimulcamSetup::FindCompositingInCurrentLevel() const
{
	const UWorld* World = EditorWorld();
	const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
	if (!Level) return nullptr;
	for (AActor* Actor : Level->Actors)
	{
		if (IsValid(Actor) && Actor->GetActorLabel().Equals(CompositingLabel, ESearchCase::IgnoreCase)) return Cast<ACompositingElement>(Actor);
	}
	return nullptr;
}

ACompositingElement* FSimulcamSetup::FindMediaPlate()
{
	const ACompositingElement* Main = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	if (!Main) return nullptr;
	ACompositingElement* const* MediaPlate = Main->GetChildElements().FindByPredicate(
		[](const ACompositingElement* Child) { return Child && Child->GetActorLabel().Equals(MediaPlateLabel, ESearchCase::IgnoreCase); });
	return MediaPlate ? *MediaPlate : nullptr;
}

bool FSimulcamSetup::IsMediaPlateValid() const
{
	const ACompositingElement* MediaPlate = FindMediaPlate();
	if (!MediaPlate) return false;
	UTexture* Ignored = nullptr;
	const UCompositingElementInput* Video = MediaPlate->FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored);
	return MediaPlate->bAutoRun && Video && Video->bEnabled;
}

void FSimulcamSetup::SetupSDIFeed(bool bSkipMediaBundle)
{
	UMediaTexture* Texture = nullptr;
	bool bFound = false;
	if (GetDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed)
	{
		Texture = Cast<UMediaTexture>(FSoftObjectPath(SampleVideoPath).TryLoad());
		// The keyer is set up for a feed even when the sample is missing.
		bFound = true;
	}
	else
	{
		FVantorSyncManager& Sync = FVantorRuntimeBehaviour::GetInstance()->SyncManager;
		// The bundle's texture goes on the plate even when its source does not open.
		bFound = Sync.IsValidForDisplay() && !bSkipMediaBundle && Sync.OpenMediaBundleSourceForSDI(Texture);
	}
	FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Broadcast(bFound);
	SetMediaTexture(Texture);
}

void FSimulcamSetup::SetMediaTexture(UMediaTexture* Texture)
{
	ACompositingElement* MediaPlate = FindMediaPlate();
	if (!MediaPlate) return;
	UTexture* Ignored = nullptr;
	UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(MediaPlate->FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored));
	if (!Video) return;
	Video->MediaSource = Texture;
	Video->bEnabled = Texture != nullptr;
	MediaPlate->bAutoRun = Texture != nullptr;
}
