/*
 * Keeps the one editor-side behaviour object and connects it to the events it answers. The
 * constructor adjusts editor settings, then binds handlers to the asset registry, the editor, the
 * runtime delegates, Take Recorder and the core's hooks; from there control arrives through those
 * callbacks. Many of the bindings hold a bare pointer to the object, so the destructor has to undo
 * them before the memory goes. GetInstance creates the object on first use and ResetInstance lets
 * it go.
 */
#include "Behaviour/VirtualCameraBehaviour.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/Async.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CoreGlobals.h"
#include "Editor.h"
#include "Editor/EditorPerformanceSettings.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Modules/ModuleManager.h"
#include "Slate/SPreRollNotification.h"
#include "Subsystems/AssetEditorSubsystem.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "TakeRecorderIntegrator.h"
#include "UObject/PackageReload.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Notifications/SNotificationList.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/DelegateApi.h"
#include "Tessaly/API/PltApi.h"

namespace
{
	// The owner. The raw pointer below is the one that GetInstance and HasInstance test, so the
	// two have to be set and cleared together.
	TSharedPtr<FVirtualCameraBehaviour> VirtualCameraBehaviourInstance;
	FVirtualCameraBehaviour* CachedVirtualCameraBehaviour = nullptr;
}

FVirtualCameraBehaviour* FVirtualCameraBehaviour::GetInstance()
{
	// The cached pointer is set only after the constructor has returned. Code reached from the
	// constructor must therefore not call GetInstance, or it would find null and start building a
	// second object. Nothing here locks, so first calls must not race.
	if (CachedVirtualCameraBehaviour) return CachedVirtualCameraBehaviour;
	const TSharedRef<FVirtualCameraBehaviour> Behaviour = MakeShared<FVirtualCameraBehaviour>();
	CachedVirtualCameraBehaviour = &Behaviour.Get();
	VirtualCameraBehaviourInstance = Behaviour;
	return CachedVirtualCameraBehaviour;
}

// Lets a caller test for the object without creating it, which GetInstance would do.
bool FVirtualCameraBehaviour::HasInstance()
{
	return CachedVirtualCameraBehaviour != nullptr;
}

void FVirtualCameraBehaviour::ResetInstance()
{
	// Cleared before the owner lets go, so that while the destructor runs HasInstance already
	// answers false and no caller is handed a half-destroyed object. A GetInstance call after this
	// point builds a new one.
	CachedVirtualCameraBehaviour = nullptr;
	VirtualCameraBehaviourInstance.Reset();
}

FVirtualCameraBehaviour::FVirtualCameraBehaviour()
	: ApplicationMode(UVantorFunctions::GetApplicationMode())
{
	UEditorPerformanceSettings* PerformanceSettings = GetMutableDefault<UEditorPerformanceSettings>();
	// With this setting on, the editor slows down whenever another window is in front. SaveConfig
	// writes the change to the user's editor settings, so it outlasts both this object and the
	// session.
	PerformanceSettings->bThrottleCPUWhenNotForeground = false;
	PerformanceSettings->PostEditChange();
	PerformanceSettings->SaveConfig();
	// Covers the viewports that are already open when the behaviour is created.
	ApplyOutputColorSpaceToViewports();

	GetMutableDefault<UVirtualCameraPluginSettings>();
	CachedNumCameraBindings = Tessaly::API::CTRL_GetNumCameraBindings();
	CachedNumActionBindings = Tessaly::API::CTRL_GetNumActionBindings();
	const uint8 PlatformId = 1;
	Tessaly::API::PLT_SetPlatformID(&PlatformId);

	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	// AddRaw stores a bare pointer and does not track the object's lifetime. Each such binding
	// added in this constructor needs a matching removal in the destructor, or a later broadcast
	// would call into freed memory.
	AssetRegistry.OnInMemoryAssetCreated().AddRaw(this, &FVirtualCameraBehaviour::HandleInMemoryAssetCreated);
	AssetRegistry.OnAssetAdded().AddRaw(this, &FVirtualCameraBehaviour::HandleAssetAdded);
	FCoreUObjectDelegates::OnPackageReloaded.AddRaw(this, &FVirtualCameraBehaviour::HandlePackageReloaded);
	AssetRegistry.OnAssetRenamed().AddRaw(this, &FVirtualCameraBehaviour::HandleAssetRenamed);
	AssetRegistry.OnAssetRemoved().AddRaw(this, &FVirtualCameraBehaviour::HandleAssetRemoved);
	FEditorDelegates::OnAssetsCanDelete.AddRaw(this, &FVirtualCameraBehaviour::HandleAssetsCanDelete);

	// A lambda binding does not record which object it belongs to, so RemoveAll(this) would not
	// find it; the handle is kept for the destructor instead. The same goes for the chroma and
	// pre-roll lambdas below.
	GetIsValidSimulcamHandle = FVantorRuntimeDelegates::OnGetIsValidSimulcam.AddLambda([this] { HandleGetIsValidSimulcam(); });
	FVantorRuntimeDelegates::OnDeleteLensAssetBP.AddRaw(this, &FVirtualCameraBehaviour::HandleDeleteLensAssetBP);
	FVantorRuntimeDelegates::OnDeleteCameraProfileBP.AddRaw(this, &FVirtualCameraBehaviour::HandleDeleteCameraProfileBP);
	// Resetting all settings, loading a config and a global settings sync all lead to the same
	// handler, which takes no arguments and so cannot tell which of them fired.
	FVantorRuntimeDelegates::OnResetAllSettingsBP.AddRaw(this, &FVirtualCameraBehaviour::SyncProfileAssetsToCore);
	FVantorRuntimeDelegates::OnLoadConfig.AddRaw(this, &FVirtualCameraBehaviour::SyncProfileAssetsToCore);
	FVantorRuntimeDelegates::OnGlobalSettingsSync.AddRaw(this, &FVirtualCameraBehaviour::SyncProfileAssetsToCore);
	FVantorRuntimeDelegates::OnCameraProfileSaved.AddRaw(this, &FVirtualCameraBehaviour::HandleCameraProfileSaved);
	FVantorRuntimeDelegates::OnEnterCameraMode.AddRaw(this, &FVirtualCameraBehaviour::HandleEnterCameraMode);
	FVantorRuntimeDelegates::OnExitCameraMode.AddRaw(this, &FVirtualCameraBehaviour::HandleExitCameraMode);
	FVantorRuntimeDelegates::OnMetadataTrackInitialized.AddRaw(this, &FVirtualCameraBehaviour::HandleMetadataTrackInitialized);
	FVantorRuntimeDelegates::OnMetadataTrackDestroyed.AddRaw(this, &FVirtualCameraBehaviour::HandleMetadataTrackDestroyed);
	FVantorRuntimeDelegates::OnCreateVideoCapture.AddRaw(this, &FVirtualCameraBehaviour::HandleCreateVideoCapture);
	FVantorRuntimeDelegates::OnStopVideoCapture.AddRaw(this, &FVirtualCameraBehaviour::HandleStopVideoCapture);
	SimulcamChromaUpdatedHandle = FVantorRuntimeDelegates::OnSimulcamChromaUpdated.AddLambda([this](bool bAddDefaultKeyColor) {
		HandleSimulcamChromaUpdated(bAddDefaultKeyColor);
	});
	// A single-cast delegate, since the caller needs a return value: binding replaces whatever was
	// bound before, and the destructor releases it with Unbind instead of a handle.
	FVantorRuntimeDelegates::OnCreateLensProfileAsset.BindLambda([this](FLensProfileSettings Settings, FString AssetName, FString PackagePath) {
		return HandleCreateLensProfileAsset(Settings, AssetName, PackagePath);
	});
	FVantorRuntimeDelegates::OnCreateCameraProfileAsset.BindLambda([this](FCameraProfileSettings Settings, bool bResetFormatIds, FString AssetName, FString PackagePath) {
		return HandleCreateCameraProfileAsset(Settings, bResetFormatIds, AssetName, PackagePath);
	});
	PreRollHandle = FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.AddLambda([] { ShowPreRollNotification(); });

	// Review, export and Take Recorder events.
	if (UAssetEditorSubsystem* AssetEditors = GEditor ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr)
	{
		AssetOpenedInEditorHandle = AssetEditors->OnAssetOpenedInEditor().AddRaw(this, &FVirtualCameraBehaviour::HandleAssetOpenedInEditor);
	}
	Tessaly::API::DELEGATE_HookOnCustomPropertyModified([this](const Tessaly::CustomFbxProperty& Property) { HandleCustomPropertyModified(Property); });
	FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.AddRaw(this, &FVirtualCameraBehaviour::HandleCreateLevelSequenceForExport);
	FVantorRuntimeDelegates::OnSelectRecordings.AddRaw(this, &FVirtualCameraBehaviour::HandleSelectRecordings);
	FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.AddRaw(this, &FVirtualCameraBehaviour::HandleSyncManagerDropdownRefresh);
	FVantorRuntimeDelegates::OnSetReviewMode.AddRaw(this, &FVirtualCameraBehaviour::HandleSetReviewMode);
	FVantorRuntimeDelegates::OnStopAdditveRecording.AddRaw(this, &FVirtualCameraBehaviour::HandleStopAdditiveRecording);
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.AddRaw(this, &FVirtualCameraBehaviour::HandleApplyVirtualCameraLensDistortion);
	FVantorRuntimeDelegates::OnSetupSDIFeed.AddRaw(this, &FVirtualCameraBehaviour::HandleSetupSDIFeed);
	FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.AddRaw(this, &FVirtualCameraBehaviour::HandleExitFrameRatePresetWindow);
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.AddRaw(this, &FVirtualCameraBehaviour::HandleUpdateUIDropdowns);
	FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.AddRaw(this, &FVirtualCameraBehaviour::HandleSetViewportToDefaultViewportType);
	FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.AddRaw(this, &FVirtualCameraBehaviour::HandleSetViewportToVantorViewportType);
	FVantorRuntimeDelegates::OnAdditiveRecordingSettingsChanged.BindLambda([] { HandleAdditiveRecordingSettingsChanged(); });
	FVantorRuntimeDelegates::OnTriggerTakeRecorder.BindLambda([] { HandleTriggerTakeRecorder(); });
	// The class default object is used as the target because it lives as long as its class and is
	// not garbage collected, so the delegates bound to it do not go stale.
	UTakeRecorderIntegrator* Integrator = GetMutableDefault<UTakeRecorderIntegrator>();
	// Bound by name through reflection: the text has to match a UFUNCTION of the integrator
	// exactly, and the compiler will not notice if that function is renamed. The same holds for
	// the stop delegate.
	TakeRecorderStartedDelegate.BindUFunction(Integrator, TEXT("OnTakeRecorderStartRecording"));
	UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStarted(TakeRecorderStartedDelegate);
	TakeRecorderStoppedDelegate.BindUFunction(Integrator, TEXT("OnTakeRecorderStopRecording"));
	UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStopped(TakeRecorderStoppedDelegate);
	Tessaly::API::DELEGATE_HookOnTakeRecorderTriggered([this] { HandleTakeRecorderTriggered(); });
}

FVirtualCameraBehaviour::~FVirtualCameraBehaviour()
{
	// GetModulePtr gives null if the registry module is already unloaded, as can happen at
	// shutdown, whereas the constructor's LoadModuleChecked would try to load it again. With the
	// module gone there is nothing left to unbind from.
	if (FAssetRegistryModule* AssetRegistryModule = FModuleManager::GetModulePtr<FAssetRegistryModule>(TEXT("AssetRegistry")))
	{
		IAssetRegistry& AssetRegistry = AssetRegistryModule->Get();
		AssetRegistry.OnInMemoryAssetCreated().RemoveAll(this);
		AssetRegistry.OnAssetAdded().RemoveAll(this);
		AssetRegistry.OnAssetRenamed().RemoveAll(this);
		AssetRegistry.OnAssetRemoved().RemoveAll(this);
	}
	FCoreUObjectDelegates::OnPackageReloaded.RemoveAll(this);
	FEditorDelegates::OnAssetsCanDelete.RemoveAll(this);
	// RemoveAll finds bindings by the object they were made with, so it covers the AddRaw ones
	// without stored handles, and does nothing where none is bound.
	FVantorRuntimeDelegates::OnDeleteLensAssetBP.RemoveAll(this);
	FVantorRuntimeDelegates::OnDeleteCameraProfileBP.RemoveAll(this);
	FVantorRuntimeDelegates::OnResetAllSettingsBP.RemoveAll(this);
	FVantorRuntimeDelegates::OnLoadConfig.RemoveAll(this);
	FVantorRuntimeDelegates::OnGlobalSettingsSync.RemoveAll(this);
	FVantorRuntimeDelegates::OnCameraProfileSaved.RemoveAll(this);
	FVantorRuntimeDelegates::OnEnterCameraMode.RemoveAll(this);
	FVantorRuntimeDelegates::OnExitCameraMode.RemoveAll(this);
	FVantorRuntimeDelegates::OnMetadataTrackInitialized.RemoveAll(this);
	FVantorRuntimeDelegates::OnMetadataTrackDestroyed.RemoveAll(this);
	FVantorRuntimeDelegates::OnCreateVideoCapture.RemoveAll(this);
	FVantorRuntimeDelegates::OnStopVideoCapture.RemoveAll(this);
	FVantorRuntimeDelegates::OnCreateLensProfileAsset.Unbind();
	FVantorRuntimeDelegates::OnCreateCameraProfileAsset.Unbind();
	// Both lambdas captured this, so they have to go as well, by the handles stored when they were
	// added.
	FVantorRuntimeDelegates::OnGetIsValidSimulcam.Remove(GetIsValidSimulcamHandle);
	FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Remove(SimulcamChromaUpdatedHandle);
	// Its lambda captures nothing, but its code goes with the module, and the next behaviour
	// binds its own: one toast per pre-roll.
	FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.Remove(PreRollHandle);
	if (UAssetEditorSubsystem* AssetEditors = GEditor ? GEditor->GetEditorSubsystem<UAssetEditorSubsystem>() : nullptr)
	{
		AssetEditors->OnAssetOpenedInEditor().Remove(AssetOpenedInEditorHandle);
	}
	// The core keeps a hooked callable until the next hook: these two must not outlive this object.
	Tessaly::API::DELEGATE_HookOnCustomPropertyModified([](const Tessaly::CustomFbxProperty&) {});
	Tessaly::API::DELEGATE_HookOnTakeRecorderTriggered([] {});
	FVantorRuntimeDelegates::OnCreateLevelSequenceForExport.RemoveAll(this);
	FVantorRuntimeDelegates::OnSelectRecordings.RemoveAll(this);
	FVantorRuntimeDelegates::OnSyncManagerDropdownRefresh.RemoveAll(this);
	FVantorRuntimeDelegates::OnSetReviewMode.RemoveAll(this);
	FVantorRuntimeDelegates::OnStopAdditveRecording.RemoveAll(this);
	FVantorRuntimeDelegates::OnApplyVirtualCameraLensDistortion.RemoveAll(this);
	FVantorRuntimeDelegates::OnSetupSDIFeed.RemoveAll(this);
	FVantorRuntimeDelegates::OnExitFrameRatePresetWindow.RemoveAll(this);
	FVantorRuntimeDelegates::OnUpdateUIDropdowns.RemoveAll(this);
	FVantorRuntimeDelegates::OnSetViewportToDefaultViewportType.RemoveAll(this);
	FVantorRuntimeDelegates::OnSetViewportToVantorViewportType.RemoveAll(this);
	// These handles belong to scene components and are not set in the constructor. The components
	// can be destroyed before this object, hence the validity tests; a component that has gone
	// took its delegate with it.
	if (PlatformTargetComponent.IsValid()) PlatformTargetComponent->TransformUpdated.Remove(PlatformTargetHandle);
	if (FocusTargetComponent.IsValid()) FocusTargetComponent->TransformUpdated.Remove(FocusTargetHandle);
}

void FVirtualCameraBehaviour::ShowPreRollNotification()
{
	// Slate widgets may be created only on the game thread, so a call from another thread queues
	// itself there and returns. The function is static and the lambda captures nothing, so the
	// queued call does not depend on the behaviour still existing.
	if (!IsInGameThread())
	{
		AsyncTask(ENamedThreads::GameThread, [] { ShowPreRollNotification(); });
		return;
	}
	// Tested after the change of thread, so a pre-roll that ended while the call was waiting in
	// the queue shows no toast.
	if (!UVantorFunctions::IsPreRolling()) return;
	const TSharedRef<SPreRollNotification> Content = SNew(SPreRollNotification);
	FNotificationInfo Info(Content);
	Info.ExpireDuration = 5.0f;
	// With this off, the toast does not time out by itself: the five seconds above do not start
	// counting when it appears, and it stays until something tells it to expire.
	Info.bFireAndForget = false;
	// The widget has to exist before the toast that wraps it, so the toast's item is handed back
	// to the widget afterwards.
	Content->SetNotificationItem(FSlateNotificationManager::Get().AddNotification(Info));
}

void FVirtualCameraBehaviour::HandleGetIsValidSimulcam()
{
	// Both conditions are needed: a simulcam that is set up while the application is in another
	// mode still counts as invalid. The answer is stored on the runtime behaviour because the
	// lambda bound to the delegate returns nothing; whoever broadcasts has to read it there
	// afterwards.
	const bool bValid = FSimulcamSetup::Get().IsSimulcamSetUp() && ApplicationMode == EUApplicationMode::Simulcam;
	FVantorRuntimeBehaviour::GetInstance()->SetIsSimulcamSetupValid(bValid);
}

void FVirtualCameraBehaviour::HandleSimulcamChromaUpdated(bool bAddDefaultKeyColor)
{
	// The choice of adding a default key colour stays with whoever broadcasts the event; the flag
	// is passed on unchanged.
	FSimulcamSetup::Get().ValidateChromaKeyer(bAddDefaultKeyColor);
}
