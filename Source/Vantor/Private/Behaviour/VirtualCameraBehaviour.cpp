#include "Behaviour/VirtualCameraBehaviour.h"

#include "Async/Async.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CoreGlobals.h"
#include "Editor/EditorPerformanceSettings.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Slate/SPreRollNotification.h"
#include "VantorFunctions.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"
#include "VirtualCameraPluginSettings.h"
#include "Widgets/Notifications/SNotificationList.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/PltApi.h"

namespace
{
	TSharedPtr<FVirtualCameraBehaviour> VirtualCameraBehaviourInstance;
	FVirtualCameraBehaviour* CachedVirtualCameraBehaviour = nullptr;
}

FVirtualCameraBehaviour* FVirtualCameraBehaviour::GetInstance()
{
	if (CachedVirtualCameraBehaviour) return CachedVirtualCameraBehaviour;
	const TSharedRef<FVirtualCameraBehaviour> Behaviour = MakeShared<FVirtualCameraBehaviour>();
	CachedVirtualCameraBehaviour = &Behaviour.Get();
	VirtualCameraBehaviourInstance = Behaviour;
	return CachedVirtualCameraBehaviour;
}

bool FVirtualCameraBehaviour::HasInstance()
{
	return CachedVirtualCameraBehaviour != nullptr;
}

void FVirtualCameraBehaviour::ResetInstance()
{
	CachedVirtualCameraBehaviour = nullptr;
	VirtualCameraBehaviourInstance.Reset();
}

FVirtualCameraBehaviour::FVirtualCameraBehaviour()
	: ApplicationMode(UVantorFunctions::GetApplicationMode())
{
	UEditorPerformanceSettings* PerformanceSettings = GetMutableDefault<UEditorPerformanceSettings>();
	PerformanceSettings->bThrottleCPUWhenNotForeground = false;
	PerformanceSettings->PostEditChange();
	PerformanceSettings->SaveConfig();

	GetMutableDefault<UVirtualCameraPluginSettings>();
	CachedNumCameraBindings = Tessaly::API::CTRL_GetNumCameraBindings();
	CachedNumActionBindings = Tessaly::API::CTRL_GetNumActionBindings();
	const uint8 PlatformId = 1;
	Tessaly::API::PLT_SetPlatformID(&PlatformId);

	GetIsValidSimulcamHandle = FVantorRuntimeDelegates::OnGetIsValidSimulcam.AddLambda([this] { HandleGetIsValidSimulcam(); });
	SimulcamChromaUpdatedHandle = FVantorRuntimeDelegates::OnSimulcamChromaUpdated.AddLambda([this](bool bAddDefaultKeyColor) {
		HandleSimulcamChromaUpdated(bAddDefaultKeyColor);
	});
	PreRollHandle = FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.AddLambda([] { ShowPreRollNotification(); });
}

FVirtualCameraBehaviour::~FVirtualCameraBehaviour()
{
	FVantorRuntimeDelegates::OnGetIsValidSimulcam.Remove(GetIsValidSimulcamHandle);
	FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Remove(SimulcamChromaUpdatedHandle);
	// Its lambda captures nothing, but its code goes with the module, and the next behaviour
	// binds its own: one toast per pre-roll.
	FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.Remove(PreRollHandle);
	if (PlatformTargetComponent.IsValid()) PlatformTargetComponent->TransformUpdated.Remove(PlatformTargetHandle);
	if (FocusTargetComponent.IsValid()) FocusTargetComponent->TransformUpdated.Remove(FocusTargetHandle);
}

void FVirtualCameraBehaviour::ShowPreRollNotification()
{
	if (!IsInGameThread())
	{
		AsyncTask(ENamedThreads::GameThread, [] { ShowPreRollNotification(); });
		return;
	}
	if (!UVantorFunctions::IsPreRolling()) return;
	const TSharedRef<SPreRollNotification> Content = SNew(SPreRollNotification);
	FNotificationInfo Info(Content);
	Info.ExpireDuration = 5.0f;
	Info.bFireAndForget = false;
	Content->SetNotificationItem(FSlateNotificationManager::Get().AddNotification(Info));
}

void FVirtualCameraBehaviour::HandleGetIsValidSimulcam()
{
	const bool bValid = FSimulcamSetup::Get().IsSimulcamSetUp() && ApplicationMode == EUApplicationMode::Simulcam;
	FVantorRuntimeBehaviour::GetInstance()->SetIsSimulcamSetupValid(bValid);
}

void FVirtualCameraBehaviour::HandleSimulcamChromaUpdated(bool bAddDefaultKeyColor)
{
	FSimulcamSetup::Get().ValidateChromaKeyer(bAddDefaultKeyColor);
}
