#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "CompositingElement.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "UnrealEdMisc.h"
#include "VantorLog.h"

namespace
{
	const TCHAR* const CompositingLabel = TEXT("VN_Compositing");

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
	if (ACompositingElement* Element = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator, SpawnParameters))
	{
		Element->SetActorLabel(CompositingLabel);
	}
}

void FSimulcamSetup::ValidateChromaKeyer(bool /*bAddDefaultKeyColor*/)
{
	// Without a media plate there is no keyer to check.
}

bool FSimulcamSetup::HasCompositingInCurrentLevel() const
{
	const UWorld* World = EditorWorld();
	const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
	if (!Level) return false;
	for (const AActor* Actor : Level->Actors)
	{
		if (IsValid(Actor) && Actor->GetActorLabel().Equals(CompositingLabel, ESearchCase::IgnoreCase)) return true;
	}
	return false;
}
