// The media plate's colour conversion and video feed.
#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "CameraMode/Simulcam/SimulcamLabels.h"
#include "Color/VantorOCIOConfig.h"
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "CompositingElements/CompositingElementTransforms.h"
#include "MediaTexture.h"
#include "UObject/SoftObjectPath.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"

namespace
{
	const TCHAR* const SampleVideoPath = TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video");
}

// Source and Destination are full colour space names, as the callers get them from the
// configuration. A null pass is ignored, so callers needn't check that the plate was built.
void FSimulcamSetup::ApplyColorConversion(UCompositingOpenColorIOPass* Pass, const FString& Source, const FString& Destination)
{
	if (!Pass) return;
	FOpenColorIOColorConversionSettings Settings;
	VantorOCIOConfig::Get().SetDisplayConfigurationForMediaComp(Settings, Source, Destination);
	// Equal spaces only switch the pass off; its old settings stay.
	Pass->bEnabled = !(Settings.SourceColorSpace == Settings.DestinationColorSpace);
	if (Pass->bEnabled) Pass->ColorConversionSettings = Settings;
}

// Converts from the output's colour space to that of the equipped camera. If both resolve to the
// same space, the pass ends up switched off. Has to be called again after either one changes, as
// nothing here watches them.
void FSimulcamSetup::UpdateColorConversion()
{
	const FCameraProfileSettings Camera = UVantorFunctions::GetCamera(UVantorFunctions::GetEquippedCamera());
	FColorProfileSettings Output;
	UVantorFunctions::GetOutputColorSpace(Output);
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	const FString OutputName = Config.SafeGetOutputColorSpaceFullName(Output.ColorSpaceName);
	ApplyColorConversion(OCIOPass.Get(), OutputName, Config.SafeGetInputColorSpaceFullName(Camera.ColorSpace.ColorSpaceName));
}

void FSimulcamSetup::UpdateColorConversionFromMetadata(const FCameraProfileSettings& Camera)
{
	VantorOCIOConfig& Config = VantorOCIOConfig::Get();
	const FString InputName = Config.SafeGetInputColorSpaceFullName(Camera.ColorSpace.ColorSpaceName);
	UCompositingOpenColorIOPass* Pass = OCIOPass.Get();
	if (!Pass) return;
	FColorProfileSettings Output;
	UVantorFunctions::GetOutputColorSpace(Output);
	// A track's camera converts the other way: from its colour space to the output's.
	ApplyColorConversion(Pass, InputName, Config.SafeGetOutputColorSpaceFullName(Output.ColorSpaceName));
}

// Searches the children of the runtime's main element by label and doesn't use the MediaPlate
// member, so it needs no setup object. A plate that was given another label is not found.
ACompositingElement* FSimulcamSetup::FindMediaPlate()
{
	const ACompositingElement* Main = FVantorRuntimeBehaviour::GetInstance()->GetMainCompositingElement();
	if (!Main) return nullptr;
	ACompositingElement* const* Plate = Main->GetChildElements().FindByPredicate(
		[](const ACompositingElement* Child) { return IsValid(Child) && Child->GetActorLabel().Equals(SimulcamLabels::MediaPlate, ESearchCase::IgnoreCase); });
	return Plate ? *Plate : nullptr;
}

bool FSimulcamSetup::IsMediaPlateValid() const
{
	const ACompositingElement* Plate = FindMediaPlate();
	if (!Plate) return false;
	UTexture* Ignored = nullptr;
	const UCompositingElementInput* Video = Plate->FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored);
	// Reads the two switches that SetMediaTexture sets together. The texture itself is not looked
	// at.
	return Plate->bAutoRun && Video && Video->bEnabled;
}

// The texture starts as null and stays so when the sync manager isn't valid for display or the
// bundle is skipped; SetMediaTexture then switches the plate off. The sample feed, when enabled in
// the settings, takes precedence and ignores bSkipMediaBundle.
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
	// Sent with false as well, so that listeners also learn that there is no feed. It goes out
	// before the plate gets its texture.
	FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Broadcast(bFound);
	SetMediaTexture(Texture);
}

void FSimulcamSetup::SetMediaTexture(UMediaTexture* Texture)
{
	ACompositingElement* Plate = FindMediaPlate();
	if (!Plate) return;
	UTexture* Ignored = nullptr;
	UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Plate->FindInputPass(UMediaTextureCompositingInput::StaticClass(), Ignored));
	if (!Video) return;
	// Source, input and auto-run change as one: a null texture clears the source and stops the
	// plate, and any other starts it again.
	Video->MediaSource = Texture;
	Video->bEnabled = Texture != nullptr;
	Plate->bAutoRun = Texture != nullptr;
}

// Looks only at the first input, whereas FindInputPass searches by class; the video must stay
// first for this to find it. Each failure is logged here, so callers just test for null.
UMediaTextureCompositingInput* FSimulcamSetup::FindVideoInput(const ACompositingElement& Plate)
{
	const TArray<UCompositingElementInput*>& Inputs = Plate.GetInputsList();
	if (Inputs.IsEmpty())
	{
		UE_LOG(VantorLog, Warning, TEXT("MediaPlate has no inputs."));
		return nullptr;
	}
	UMediaTextureCompositingInput* Video = Cast<UMediaTextureCompositingInput>(Inputs[0]);
	if (!Video) UE_LOG(VantorLog, Warning, TEXT("MediaPlate's first input isn't UMediaTextureCompositingInput."));
	return Video;
}

// Keeps the plate's current source for ApplyStoredSettings to put back, so it must run while the
// plate still exists. If there is no plate or no video input, the texture cached earlier is kept.
void FSimulcamSetup::CacheMediaTexture()
{
	const ACompositingElement* Plate = MediaPlate.Get();
	if (const UMediaTextureCompositingInput* Video = Plate ? FindVideoInput(*Plate) : nullptr) CachedMediaTexture = Video->MediaSource;
}
