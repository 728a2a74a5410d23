// The editor behaviour's life: made by the first GetInstance, fresh after a reset, and gone
// from every runtime event it answered once it is released.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CompositingElement.h"
#include "Editor/EditorPerformanceSettings.h"
#include "EditorModuleSession.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "VantorRuntimeDelegates.h"

#include "Tessaly/API/CtrlApi.h"
#include "Tessaly/API/MainApi.h"

#include <string>

namespace
{

	// The project's alpha setting on and the compositing set-up in the current level.
	void SetUpSimulcam()
	{
		// Written to the settings class's default object, the one GetDefault hands to whoever
		// reads the setting.
		GetMutableDefault<URendererSettings>()->bEnableAlphaChannelInPostProcessing = EAlphaChannelMode::AllowThroughTonemapper;
		GEditor->GetEditorWorldContext().World()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator)->SetActorLabel(TEXT("VN_Compositing"));
	}
}

using FVirtualCameraBehaviourLife = FEditorModuleSession;

TEST_F(FVirtualCameraBehaviourLife, TheFirstGetInstanceMakesItAndAResetGivesAFreshOne)
{
	// Starting the session alone must not make the behaviour, or the test could not tell who made
	// it.
	EXPECT_FALSE(FVirtualCameraBehaviour::HasInstance());
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	ASSERT_NE(Behaviour, nullptr);
	EXPECT_EQ(FVirtualCameraBehaviour::GetInstance(), Behaviour);
	// The cached counts start out equal to the core's, so a new behaviour sees no change in the
	// bindings.
	EXPECT_EQ(Behaviour->CachedNumCameraBindings, Tessaly::API::CTRL_GetNumCameraBindings());
	EXPECT_EQ(Behaviour->CachedNumActionBindings, Tessaly::API::CTRL_GetNumActionBindings());
	// Moves three flags away from their starting value of false, so that state carried over a
	// reset would show below.
	Behaviour->bInitialAssetSyncDone = true;
	Behaviour->bSyncAutodetectDone = true;
	Behaviour->bSlateThrottlingDisabled = true;

	FVirtualCameraBehaviour::ResetInstance();
	EXPECT_FALSE(FVirtualCameraBehaviour::HasInstance());
	// Freshness is judged by the flags and not by the pointer, because a new object may be placed
	// at the address the old one had.
	const FVirtualCameraBehaviour* Fresh = FVirtualCameraBehaviour::GetInstance();
	EXPECT_FALSE(Fresh->bInitialAssetSyncDone);
	EXPECT_FALSE(Fresh->bSyncAutodetectDone);
	EXPECT_FALSE(Fresh->bSlateThrottlingDisabled);
}

TEST_F(FVirtualCameraBehaviourLife, ItTakesTheApplicationModeTheCoreHoldsWhenMade)
{
	// Has to come before the first GetInstance, as the mode is taken when the behaviour is made.
	// The core's 1 corresponds to Simulcam.
	Tessaly::API::MAIN_SetApplicationMode(1);
	EXPECT_EQ(FVirtualCameraBehaviour::GetInstance()->ApplicationMode, EUApplicationMode::Simulcam);
}

TEST_F(FVirtualCameraBehaviourLife, MakingItSavesBackgroundThrottlingOffToTheUsersEditorSettings)
{
	// The folder name is that of the Linux editor's generated settings, so this test holds for
	// that platform.
	const FString UserSettings = FPaths::GeneratedConfigDir() + TEXT("LinuxEditor/EditorPerProjectUserSettings.ini");
	// Starts from true, so the false found afterwards can only come from making the behaviour.
	GetMutableDefault<UEditorPerformanceSettings>()->bThrottleCPUWhenNotForeground = true;
	FVirtualCameraBehaviour::GetInstance();
	EXPECT_FALSE(GetDefault<UEditorPerformanceSettings>()->bThrottleCPUWhenNotForeground);
	// Reads the file itself, because the check above would also pass if the setting had changed in
	// memory without being saved.
	const std::string Saved = ReadTextFile(UserSettings);
	EXPECT_NE(Saved.find("[/Script/UnrealEd.EditorPerformanceSettings]"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("bThrottleCPUWhenNotForeground=False"), std::string::npos) << Saved;
}

TEST_F(FVirtualCameraBehaviourLife, ItTellsTheRuntimeWhetherSimulcamIsSetUpInSimulcamMode)
{
	SetUpSimulcam();
	FVantorRuntimeBehaviour& Runtime = *FVantorRuntimeBehaviour::GetInstance();
	FVirtualCameraBehaviour* Behaviour = FVirtualCameraBehaviour::GetInstance();
	// The compositing set-up is already complete here, so the false result below comes from the
	// mode alone. The field is set after GetInstance because making the behaviour takes the core's
	// mode.
	Behaviour->ApplicationMode = EUApplicationMode::VirtualCamera;
	Frame->Run(0.1f);
	EXPECT_FALSE(Runtime.IsSimulcamSetupValid());
	Behaviour->ApplicationMode = EUApplicationMode::Simulcam;
	// The answer changes only when the runtime asks again, so a frame has to run after the mode is
	// switched.
	Frame->Run(0.1f);
	EXPECT_TRUE(Runtime.IsSimulcamSetupValid()) << "the runtime asks at the end of each of its ticks";
}

TEST_F(FVirtualCameraBehaviourLife, AfterAResetNoRuntimeEventReachesTheReleasedBehaviour)
{
	SetUpSimulcam();
	FVantorRuntimeBehaviour& Runtime = *FVantorRuntimeBehaviour::GetInstance();
	FVirtualCameraBehaviour::GetInstance()->ApplicationMode = EUApplicationMode::Simulcam;
	// Asks directly instead of running a frame; the handler answers within the broadcast.
	FVantorRuntimeDelegates::OnGetIsValidSimulcam.Broadcast();
	// Shows that the handler was bound and answered true. Without this the checks after the reset
	// could pass with nothing ever having been connected.
	ASSERT_TRUE(Runtime.IsSimulcamSetupValid());

	FVirtualCameraBehaviour::ResetInstance();
	// IsBound is false only when no handler is left at all, so these lines also require that
	// nothing else listens to the three events.
	EXPECT_FALSE(FVantorRuntimeDelegates::OnGetIsValidSimulcam.IsBound());
	EXPECT_FALSE(FVantorRuntimeDelegates::OnSimulcamChromaUpdated.IsBound());
	EXPECT_FALSE(FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.IsBound());
	// A handler still bound would read the freed behaviour here.
	Runtime.SetIsSimulcamSetupValid(false);
	// The flag was just cleared while the alpha setting and the compositing actor are still in
	// place, so a handler left behind could set it to true again, as it did above.
	FVantorRuntimeDelegates::OnGetIsValidSimulcam.Broadcast();
	FVantorRuntimeDelegates::OnSimulcamChromaUpdated.Broadcast(true);
	// Lets the runtime ask by its own route as well, at the end of its tick, besides the
	// broadcasts made by hand.
	Frame->Run(0.1f);
	EXPECT_FALSE(Runtime.IsSimulcamSetupValid());
}
