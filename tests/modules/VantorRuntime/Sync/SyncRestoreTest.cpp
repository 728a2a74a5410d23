/*
 * Checks across two editor processes that a confirmed sync choice outlives the editor that made
 * it. The outer test runs detection in Simulcam, then starts the inner test by its full name in a
 * second process and expects exit code 0. The inner test skips itself unless it is that second
 * editor, and finds both providers in place without starting a scan.
 */
#include "GenlockedFixedRateCustomTimeStep.h"
#include "SecondEditorProcess.h"
#include "SimulcamSyncSession.h"
#include "SystemTimeTimecodeProvider.h"

namespace
{
	class FSyncRestore : public FSimulcamSyncSession
	{
	};

	// Run by the test below in a second editor on its project; skipped on its own.
	class FSyncRestoreNextStart : public FEditorSession
	{
	};

	TEST_F(FSyncRestoreNextStart, RestoresTheConfirmedChoiceWithoutDetection)
	{
		if (!IsSecondEditor()) GTEST_SKIP() << "runs as the second editor of FSyncRestore";
		Tessaly::API::MAIN_SetApplicationMode(1);
		Behaviour();
		Frame->Run(0.016f);
		FVantorSyncManager& Sync = Behaviour().SyncManager;
		EXPECT_TRUE(Cast<USystemTimeTimecodeProvider>(GEngine->GetTimecodeProvider()) != nullptr);
		EXPECT_TRUE(Cast<UGenlockedFixedRateCustomTimeStep>(GEngine->GetCustomTimeStep()) != nullptr);
		EXPECT_EQ(Sync.GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Valid);
		EXPECT_EQ(Sync.GetTimestepAutodetectStatus(), EAutodetectSyncStatus::Valid);
		EXPECT_FALSE(Sync.IsInvalid());
		GEngine->SetTimecodeProvider(nullptr);
		GEngine->SetCustomTimeStep(nullptr);
		Tessaly::API::MAIN_SetApplicationMode(0);
	}

	TEST_F(FSyncRestore, TheNextEditorStartRestoresTheConfirmedChoice)
	{
		StartSimulcam();
		Sync().AutodetectTimecodeAndTimestepSynchronously();
		RunFor(20.0f, 0.25f);
		// Asserted, not expected: without a finished scan and a valid profile the second editor
		// would have nothing to restore.
		ASSERT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::NotScanning);
		ASSERT_TRUE(Profile()->bIsCurrentConfigurationValid);
		EXPECT_EQ(RunSecondEditor("FSyncRestoreNextStart.RestoresTheConfirmedChoiceWithoutDetection"), 0);
	}
}
