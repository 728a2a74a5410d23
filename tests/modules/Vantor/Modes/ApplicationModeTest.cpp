// The editor's switch between virtual-camera and Simulcam mode: the first-time question, the
// camera options Simulcam resets, and the camera-mode set-up a plug-in viewport needs.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "EditorModuleSession.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "Framework/Docking/TabManager.h"
#include "LiveLink/LiveLinkTestSource.h"
#include "Misc/MessageDialog.h"
#include "Simulcam/SimulcamLevel.h"
#include "UnrealEdMisc.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Viewports/PluginViewport.h"
#include "Widgets/Docking/SDockTab.h"

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"

namespace
{
	// Camera options a virtual camera may have and Simulcam may not.
	void MoveAwayFromSimulcamOptions()
	{
		// Every value here differs from what a switch to Simulcam leaves: scale 1 in
		// LocalUpAligned space, speed 1 and no rotation offset. A test can therefore tell a reset
		// from an untouched option.
		UVantorFunctions::SetScalingSettings(FScalingSettings{EUSpace::Global, FVector(2.0, 3.0, 4.0)});
		UVantorFunctions::SetJoystickInputSpeed(2.5f);
		UVantorFunctions::SetRotationOffset(FRotator(10.0, 20.0, 30.0), EUSpace::Global);
		// The global and local offsets are separate values, so both are set and both are checked
		// after a switch.
		UVantorFunctions::SetRotationOffset(FRotator(5.0, 6.0, 7.0), EUSpace::Local);
	}
}

class FApplicationModes : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		// Discards restart requests and dialogs left from earlier, so the counts in a test are its
		// own.
		UE::StandIn::TakeEditorRestartRequests();
		UE::StandIn::TakeShownDialogs();
		Behaviour = FVirtualCameraBehaviour::GetInstance();
		// The handler captures the fixture, which is why TearDown removes it before the fixture is
		// destroyed.
		HudHandle = FVantorModule::OnVantorHUDConfigurationChanged.AddLambda([this] { ++HudBroadcasts; });
	}

	void TearDown() override
	{
		FVantorModule::OnVantorHUDConfigurationChanged.Remove(HudHandle);
		FEditorModuleSession::TearDown();
	}

	FVirtualCameraBehaviour* Behaviour = nullptr;
	int32 HudBroadcasts = 0;
	FDelegateHandle HudHandle;
};

TEST_F(FApplicationModes, SwitchingToTheCurrentModeChangesNothing)
{
	ASSERT_EQ(Behaviour->ApplicationMode, EUApplicationMode::VirtualCamera);
	// Writes mode 1 to the core directly while the behaviour still holds VirtualCamera, whose core
	// value is 0. If the switch below did any work, the core would read 0 again; it stays at 1
	// because the behaviour compares with its own mode first.
	Tessaly::API::MAIN_SetApplicationMode(1);
	MoveAwayFromSimulcamOptions();
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_EQ(Tessaly::API::MAIN_GetApplicationMode(), 1) << "the core is not written";
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 2.5f);
	EXPECT_TRUE(UE::StandIn::TakeShownDialogs().IsEmpty());
}

// Cancel leaves the core at 0, requests no restart and keeps the setting missing. OK writes 1 to
// the core, requests one restart and turns the setting on. In both cases the behaviour itself
// stays in VirtualCamera, so the core and the behaviour differ after OK.
TEST_F(FApplicationModes, SimulcamWithoutTheAlphaSettingAsksFirstAndNeverChangesTheBehavioursMode)
{
	struct FCase
	{
		EAppReturnType::Type Answer;
		uint8 CoreMode;
		int32 Restarts;
		bool bAlphaSettingMissing;
	};
	for (const FCase& Case : {FCase{EAppReturnType::Cancel, 0, 0, true}, FCase{EAppReturnType::Ok, 1, 1, false}})
	{
		SCOPED_TRACE(Case.Answer == EAppReturnType::Ok ? "OK" : "Cancel");
		// The setting and the core mode are put back on each pass, so no case depends on what the
		// one before it left.
		SwitchAlphaChannelSetting(false);
		Tessaly::API::MAIN_SetApplicationMode(0);
		// The answer has to be scripted before the switch, which shows its dialog within the call.
		UE::StandIn::ScriptDialogAnswer(Case.Answer);
		Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
		const TArray<UE::StandIn::FShownDialog> Dialogs = UE::StandIn::TakeShownDialogs();
		ASSERT_EQ(Dialogs.Num(), 1);
		EXPECT_EQ(Dialogs[0].Type, EAppMsgType::OkCancel);
		EXPECT_TRUE(Dialogs[0].Message.StartsWith(TEXT("To enable Simulcam mode for the first time, Vantor will automatically set up Composure.")));
		EXPECT_TRUE(Dialogs[0].Message.EndsWith(TEXT("first-time use.\n\nDo you want to enable Simulcam mode and restart Unreal Engine now?")));
		EXPECT_EQ(Tessaly::API::MAIN_GetApplicationMode(), Case.CoreMode);
		EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), Case.Restarts);
		EXPECT_EQ(FSimulcamSetup::Get().IsAlphaChannelSettingMissing(), Case.bAlphaSettingMissing);
		EXPECT_EQ(Behaviour->ApplicationMode, EUApplicationMode::VirtualCamera);
	}
}

TEST_F(FApplicationModes, SimulcamResetsScalingSpeedAndOffsetsAndVirtualCameraModeLeavesThem)
{
	// With the alpha setting present the switch asks no question and takes effect at once.
	SwitchAlphaChannelSetting(true);
	MoveAwayFromSimulcamOptions();
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(Behaviour->ApplicationMode, EUApplicationMode::Simulcam);
	EXPECT_EQ(Tessaly::API::MAIN_GetApplicationMode(), 1);
	const FScalingSettings Scaling = UVantorFunctions::GetScalingSettings();
	EXPECT_EQ(Scaling.Scaling, FVector(1.0, 1.0, 1.0));
	EXPECT_EQ(Scaling.Space, EUSpace::LocalUpAligned);
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 1.0f);
	// The offsets are compared with a tolerance, which leaves room for rounding in the rotation
	// values.
	EXPECT_TRUE(UVantorFunctions::GetRotationOffset(EUSpace::Global).IsNearlyZero(1.0e-3));
	EXPECT_TRUE(UVantorFunctions::GetRotationOffset(EUSpace::Local).IsNearlyZero(1.0e-3));

	// Sets the options again, since the switch to Simulcam has just reset them; otherwise the
	// switch back would have nothing to lose and the checks below would prove little.
	MoveAwayFromSimulcamOptions();
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_EQ(Tessaly::API::MAIN_GetApplicationMode(), 0);
	EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, FVector(2.0, 3.0, 4.0));
	EXPECT_EQ(UVantorFunctions::GetScalingSettings().Space, EUSpace::Global);
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 2.5f);
	EXPECT_FALSE(UVantorFunctions::GetRotationOffset(EUSpace::Global).IsNearlyZero(1.0e-3));
}

TEST_F(FApplicationModes, OnlyAPluginViewportGetsTheCameraModeSetUpAndTheHudsTold)
{
	SwitchAlphaChannelSetting(true);
	// The mode changes here without a plug-in viewport, so no compositing actor is spawned and the
	// HUDs hear nothing.
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0);
	EXPECT_EQ(HudBroadcasts, 0);
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);

	FPluginViewport Viewport;
	Viewport.Register();
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0) << "virtual-camera mode sets no Simulcam up";
	// With a viewport registered, each change of mode broadcasts once: the count goes to 1 on the
	// way into Simulcam and to 2 on the way out, while the compositing actors go from 0 to 1 and
	// back to 0.
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1);
	EXPECT_EQ(HudBroadcasts, 1);
	Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0) << "leaving Simulcam takes its set-up down";
	EXPECT_EQ(HudBroadcasts, 2);
	// The viewport is a local of this test, so it is taken out of the runtime behaviour's list
	// before it is destroyed.
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
}

TEST_F(FApplicationModes, LeavingCameraModeTakesSimulcamDownAndLeavesItsTabClosed)
{
	SwitchAlphaChannelSetting(true);
	FPluginViewport Viewport;
	Viewport.Register();
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	ASSERT_EQ(CompositingActorsInCurrentLevel(), 1);
	// The first pass leaves camera mode with the actor present and the tab closed, so it shows the
	// take-down and that no tab is opened by it. The second starts with the tab open and shows
	// that it gets closed.
	for (const bool bTabOpen : {false, true})
	{
		SCOPED_TRACE(bTabOpen ? "tab open" : "tab closed");
		if (bTabOpen) FGlobalTabmanager::Get()->TryInvokeTab(FTabId(VantorSimulcamTabId));
		ASSERT_EQ(IsSimulcamTabOpen(), bTabOpen);
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
		EXPECT_FALSE(IsSimulcamTabOpen());
		EXPECT_EQ(CompositingActorsInCurrentLevel(), 0);
	}
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
}

TEST_F(FApplicationModes, InPlayInEditorAPluginViewportHoldsVirtualCameraMode)
{
	SwitchAlphaChannelSetting(true);
	FPluginViewport Viewport;
	Viewport.Register();
	// The broadcast alone puts the runtime behaviour into its play-in-editor state; no play
	// session is started.
	FEditorDelegates::BeginPIE.Broadcast(false);
	ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->IsInPIE());
	MoveAwayFromSimulcamOptions();
	Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
	EXPECT_EQ(Behaviour->ApplicationMode, EUApplicationMode::VirtualCamera);
	EXPECT_EQ(Tessaly::API::MAIN_GetApplicationMode(), 0);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0);
	EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 2.5f) << "the Simulcam branch never ran";
	// Ends that state again, so that it does not carry over into later tests in the process.
	FEditorDelegates::EndPIE.Broadcast(false);
	FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
}

TEST_F(FApplicationModes, IntoSimulcamOnlyAConnectedLiveLinkTrackerKeepsTheCameraOffTheOrigin)
{
	FScopedLiveLinkClient LiveLink;
	const TSharedPtr<FLiveLinkTestSource> Source = LiveLink.AddSource(TEXT("Test Source"));
	FLiveLinkTrackingSettings Subject;
	Subject.TrackingSourceName = TEXT("Test Source");
	// The subject names its source by GUID as well as by name, so the text is taken from the
	// source just added, in the form of 32 hexadecimal digits without hyphens.
	Subject.TrackingSourceGUID = Source->GetGuid().ToString(EGuidFormats::Digits);
	Subject.SubjectName = TEXT("Camera");
	Subject.IsCameraRole = true;
	ASSERT_TRUE(UVantorFunctions::SetLiveLinkTrackingSettings(Subject));
	struct FCase
	{
		const char* Name;
		EUTrackingMode Mode;
		bool bConnect;
		bool bStays;
	};
	const FCase Cases[] = {
		{"LiveLink connected", EUTrackingMode::LiveLink, true, true},
		{"LiveLink not connected", EUTrackingMode::LiveLink, false, false},
		{"another tracker connected", EUTrackingMode::Custom, true, false},
	};
	SwitchAlphaChannelSetting(true);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case has to start outside Simulcam, because a switch to the current mode does
		// nothing and the previous case ended in Simulcam.
		Behaviour->SetApplicationMode(EUApplicationMode::VirtualCamera);
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(Case.Mode));
		if (Case.bConnect)
		{
			ASSERT_TRUE(UVantorFunctions::ConnectTracking());
			// The connection is not complete when ConnectTracking returns, so frames are run until
			// the state says so.
			ASSERT_TRUE(RunFramesUntil([] { return UVantorFunctions::GetTrackerConnectionState() == EUTrackerConnectionState::Connected; }));
		}
		const Tessaly::Vector Away{100.0f, 200.0f, 300.0f};
		const Tessaly::Quaternion Identity;
		// Puts the zero transform away from the origin, so that a reset by the switch can be seen.
		ASSERT_TRUE(Tessaly::API::TRACK_SetZeroTransform(&Away, &Identity));
		MoveAwayFromSimulcamOptions();
		Behaviour->SetApplicationMode(EUApplicationMode::Simulcam);
		Tessaly::Vector Zero;
		Tessaly::Quaternion Rotation;
		Tessaly::API::TRACK_GetZeroTransform(&Zero, &Rotation);
		// Only the first case keeps (100, 200, 300). LiveLink without a connection and Custom with
		// one both end at the origin, so neither the tracking mode nor the connection is enough
		// alone. Scaling and speed are reset in all three cases.
		const FVector Expected = Case.bStays ? FVector(100.0, 200.0, 300.0) : FVector::ZeroVector;
		EXPECT_TRUE(FVector(Zero.x, Zero.y, Zero.z).Equals(Expected, 1.0e-3)) << Zero.x << " " << Zero.y << " " << Zero.z;
		EXPECT_EQ(UVantorFunctions::GetScalingSettings().Scaling, FVector(1.0, 1.0, 1.0));
		EXPECT_EQ(UVantorFunctions::GetJoystickInputSpeed(), 1.0f);
		// Ends the connection before the next case; the second case depends on this, as it uses
		// LiveLink again and expects it not to be connected.
		UVantorFunctions::ShutdownTracking();
	}
	UVantorFunctions::SetLiveLinkTrackingSettings(FLiveLinkTrackingSettings());
	UVantorFunctions::SetTrackingMode(EUTrackingMode::None);
}
