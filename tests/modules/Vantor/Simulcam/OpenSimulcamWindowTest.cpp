// The Simulcam command does the first set-up step still missing, and only that; once Simulcam
// is set up it opens the Simulcam tab.
#include "CameraMode/Simulcam/SimulcamSetup.h"
#include "CompositingElement.h"
#include "EditorModuleSession.h"
#include "Engine/Level.h"
#include "Engine/RendererSettings.h"
#include "Engine/World.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "ISettingsEditorModule.h"
#include "LogCapture.h"
#include "Simulcam/SimulcamLevel.h"
#include "UnrealEdMisc.h"
#include "Vantor/VantorModule.h"
#include "VantorEditorConstants.h"
#include "Widgets/Docking/SDockTab.h"

#include <string>

class FOpenSimulcamWindow : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		UE::StandIn::TakeEditorRestartRequests();
		UE::StandIn::TakeApplicationRestartNotices();
	}

	void OpenSimulcamWindow()
	{
		const FVantorModule& Module = FModuleManager::GetModuleChecked<FVantorModule>(TEXT("Vantor"));
		ASSERT_TRUE(Module.GetPluginCommands()->TryExecuteAction(FInputBindingManager::Get().FindCommandInContext(TEXT("VirtualCamera"), TEXT("OpenSimulcamWindow")).ToSharedRef()));
	}
};

TEST_F(FOpenSimulcamWindow, WithTheAlphaSettingOffItOnlySwitchesItOnAndAsksForARestart)
{
	SwitchAlphaChannelSetting(false);
	OpenSimulcamWindow();
	EXPECT_FALSE(FSimulcamSetup::Get().IsAlphaChannelSettingMissing());
	EXPECT_TRUE(FSimulcamSetup::Get().IsRestartRequired());
	EXPECT_NE(ReadTextFile(FPaths::ProjectConfigDir() + TEXT("DefaultEngine.ini")).find("bEnableAlphaChannelInPostProcessing=AllowThroughTonemapper"), std::string::npos)
		<< "the project keeps the setting";
	EXPECT_EQ(UE::StandIn::TakeApplicationRestartNotices(), 1) << "the settings editor tells the user once";
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 0);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0);
	EXPECT_FALSE(IsSimulcamTabOpen());

	// The next one restarts the editor, and does nothing else.
	OpenSimulcamWindow();
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 1);
	EXPECT_EQ(UE::StandIn::TakeApplicationRestartNotices(), 0);
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 0);
	EXPECT_FALSE(IsSimulcamTabOpen());
	EXPECT_FALSE(FSimulcamSetup::Get().IsSimulcamSetUp()) << "a pending restart holds Simulcam back";
}

TEST_F(FOpenSimulcamWindow, WithTheSettingOnItSetsTheLevelUpThenOpensTheTab)
{
	SwitchAlphaChannelSetting(true);
	ASSERT_TRUE(FSimulcamSetup::Get().NeedsSetupInCurrentLevel());
	OpenSimulcamWindow();
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1);
	EXPECT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	EXPECT_FALSE(IsSimulcamTabOpen());

	OpenSimulcamWindow();
	EXPECT_TRUE(IsSimulcamTabOpen());
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1);
	EXPECT_EQ(UE::StandIn::TakeEditorRestartRequests(), 0);
}

TEST_F(FOpenSimulcamWindow, ACompositingActorLabelledInAnyCaseCountsAsTheSetUp)
{
	SwitchAlphaChannelSetting(true);
	EditorWorld()->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator)->SetActorLabel(TEXT("vn_compositing"));
	EXPECT_TRUE(FSimulcamSetup::Get().IsSimulcamSetUp());
	OpenSimulcamWindow();
	EXPECT_TRUE(IsSimulcamTabOpen());
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1);
}

TEST_F(FOpenSimulcamWindow, SettingUpALiveSimulcamOnlyWarns)
{
	SwitchAlphaChannelSetting(true);
	FSimulcamSetup::Get().Setup();
	FLogCapture Log;
	FSimulcamSetup::Get().Setup();
	EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Warning, TEXT("Couldn't setup Simulcam when it is already live.")));
	EXPECT_EQ(CompositingActorsInCurrentLevel(), 1);
}
