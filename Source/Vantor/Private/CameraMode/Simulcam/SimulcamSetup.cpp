#include "CameraMode/Simulcam/SimulcamSetup.h"

#include "CameraMode/Simulcam/SimulcamLabels.h"
#include "Camera/VantorVirtualCameraActor.h"
#include "CompositingElement.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "ISettingsEditorModule.h"
#include "Layers/Layer.h"
#include "Layers/LayersSubsystem.h"
#include "LevelEditor.h"
#include "Misc/TransactionObjectEvent.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectIterator.h"
#include "UnrealEdMisc.h"
#include "Vantor/LevelEditorModuleName.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"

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
	FModuleManager::GetModuleChecked<ISettingsEditorModule>(TEXT("SettingsEditor")).OnApplicationRestartRequired();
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
	BuildComposure();
	ApplyStoredSettings();
	const TWeakObjectPtr<AVantorVirtualCameraActor> Camera = FVantorRuntimeBehaviour::GetInstance()->GetVantorCameraActorReference();
	if (AVantorVirtualCameraActor* Actor = Camera.Get())
	{
		if (Actor->bShowOnlyCheckerboard) Actor->HideBackgroundForCheckerboard();
		else Actor->ShowBackgroundForCheckerboard();
	}
	BindEditorEvents();
}

void FSimulcamSetup::Teardown()
{
	if (!IsSimulcamSetUp()) return;
	UnbindEditorEvents();
	if (MediaPlate.IsValid()) CacheMediaTexture();
	TArray<ACompositingElement*> Scene;
	for (TObjectIterator<ACompositingElement> It; It; ++It)
	{
		if (!It->HasAnyFlags(RF_ClassDefaultObject) && SimulcamLabels::IsSceneLabel(It->GetActorLabel())) Scene.Add(*It);
	}
	for (ACompositingElement* Element : Scene)
	{
		if (UWorld* World = Element->GetWorld()) World->DestroyActor(Element, false, true);
	}
	if (UWorld* World = SimulcamLabels::EditorWorld())
	{
		const bool bWasDirty = World->GetOutermost()->IsDirty();
		GEditor->GetEditorSubsystem<ULayersSubsystem>()->DeleteLayer(SimulcamLabels::ForegroundLayer);
		if (!bWasDirty) World->GetOutermost()->SetDirtyFlag(false);
	}
	CompositingElement.Reset();
	MediaPlate.Reset();
	OCIOPass.Reset();
}

void FSimulcamSetup::BindEditorEvents()
{
	// Once only, also when a set-up outside the live state runs again.
	UnbindEditorEvents();
	FModuleManager::LoadModuleChecked<FLevelEditorModule>(LevelEditorModuleName).OnMapChanged().AddRaw(this, &FSimulcamSetup::OnMapChanged);
	FCoreUObjectDelegates::OnObjectTransacted.AddRaw(this, &FSimulcamSetup::OnObjectTransacted);
}

void FSimulcamSetup::UnbindEditorEvents()
{
	if (FLevelEditorModule* LevelEditor = FModuleManager::GetModulePtr<FLevelEditorModule>(LevelEditorModuleName)) LevelEditor->OnMapChanged().RemoveAll(this);
	FCoreUObjectDelegates::OnObjectTransacted.RemoveAll(this);
}

void FSimulcamSetup::OnMapChanged(UWorld* /*World*/, EMapChangeType MapChangeType)
{
	if (!FVantorRuntimeBehaviour::GetInstance()->HasActiveViewports() || UVantorFunctions::GetApplicationMode() != EUApplicationMode::Simulcam) return;
	switch (MapChangeType)
	{
	case EMapChangeType::LoadMap:
	case EMapChangeType::NewMap:
		Setup();
		break;
	case EMapChangeType::SaveMap:
		SaveActorSettings();
		break;
	case EMapChangeType::TearDownWorld:
		Teardown();
		break;
	}
}

void FSimulcamSetup::OnObjectTransacted(UObject* Object, const FTransactionObjectEvent& TransactionEvent)
{
	if (Object && Object->IsA<ULayer>() && TransactionEvent.GetChangedProperties().Contains(FName(TEXT("ActorStats")))) SaveActorSettings();
}

bool FSimulcamSetup::HasCompositingInCurrentLevel() const
{
	const UWorld* World = SimulcamLabels::EditorWorld();
	const ULevel* Level = World ? World->GetCurrentLevel() : nullptr;
	if (!Level) return false;
	return Level->Actors.ContainsByPredicate([](const AActor* Actor) {
		return IsValid(Actor) && Actor->GetActorLabel().Equals(SimulcamLabels::Compositing, ESearchCase::IgnoreCase);
	});
}
