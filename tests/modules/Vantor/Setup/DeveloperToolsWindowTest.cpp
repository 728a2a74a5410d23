// The developer settings tab, which nothing in the editor opens: the test gives it a spawner of
// its own. Its one switch is an undo step on the plug-in settings and, in Simulcam mode, puts
// the sample video on the media plate at once.
#include "CompositingElement.h"
#include "CompositingElements/CompositingElementInputs.h"
#include "DeveloperTools/DeveloperToolsWindow.h"
#include "EditorTransactions.h"
#include "MediaTexture.h"
#include "Setup/SetupWindowSession.h"
#include "Simulcam/SimulcamLevel.h"
#include "VirtualCameraPluginSettings.h"

#include "Tessaly/API/MainApi.h"

namespace
{
	using namespace SetupTest;

	const FName DeveloperToolsTabId(TEXT("VantorDeveloperToolsUnderTest"));

	// Drives the window through a tab of its own and can place the compositing actors the switch
	// works on. Plate, Video and Sample stay null until PlaceMediaPlate is called.
	class FDeveloperToolsTab : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void SetUp() override
		{
			TSetupWindowSession<FEditorModuleSession>::SetUp();
			// A raw binding does not keep the window alive. Window is a member of the fixture, so
			// the spawner has to be unregistered in TearDown before the fixture is destroyed.
			FGlobalTabmanager::Get()->RegisterNomadTabSpawner(DeveloperToolsTabId, FOnSpawnTab::CreateRaw(&Window, &FDeveloperToolsWindow::SpawnTab));
			// Drops the transactions recorded during set-up, so that a test counts its own alone.
			UE::StandIn::TakeTransactions();
		}

		void TearDown() override
		{
			// The live tab is closed first, while its spawner and the window that filled it still
			// exist.
			if (const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(DeveloperToolsTabId))) Tab->RequestCloseTab();
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(DeveloperToolsTabId);
			// The flag is on the settings' default object, which lasts for the whole process, and
			// the mode is in the core. Both would carry over into the next test.
			GetMutableDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed = false;
			Tessaly::API::MAIN_SetApplicationMode(0);
			if (Sample)
			{
				// RF_Standalone would keep the texture alive without any reference. Once it is
				// cleared and the object marked, the fixed package path is free for the next test.
				Sample->ClearFlags(RF_Standalone);
				Sample->MarkAsGarbage();
			}
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}

		void OpenDeveloperTab()
		{
			ASSERT_TRUE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(DeveloperToolsTabId)).IsValid());
			RunFrames(2);
		}

		// Simulcam's main composite with its media plate, and the plug-in's sample video.
		void PlaceMediaPlate()
		{
			UWorld* World = EditorWorld();
			ACompositingElement* Main = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Main->SetActorLabel(TEXT("VN_Compositing"));
			Plate = World->SpawnActor<ACompositingElement>(FVector::ZeroVector, FRotator::ZeroRotator);
			Plate->SetActorLabel(TEXT("VN_Composure_MediaPlate"));
			ASSERT_TRUE(Main->AttachAsChildLayer(Plate));
			// The input belongs to the plate and starts without a media source, so both tests can
			// see whether the switch gave it one.
			Video = NewObject<UMediaTextureCompositingInput>(Plate);
			Plate->Inputs.Add(Video);
			FVantorRuntimeBehaviour::GetInstance()->SetMainCompositingElement(Main);
			// The texture is never handed to the window. It takes the place of the plug-in's asset
			// by having its package path and name.
			Sample = NewObject<UMediaTexture>(CreatePackage(TEXT("/Vantor/Composure/Media/VN_MediaPlayer_Video")), TEXT("VN_MediaPlayer_Video"), RF_Public | RF_Standalone);
		}

		void ClickTheSwitch()
		{
			ASSERT_TRUE(SlateTest::Click(CheckBoxLabelled(TEXT("Show sample SDI Feed"))));
			RunFrames();
		}

		FDeveloperToolsWindow Window;
		ACompositingElement* Plate = nullptr;
		UMediaTextureCompositingInput* Video = nullptr;
		UMediaTexture* Sample = nullptr;
	};

	TEST_F(FDeveloperToolsTab, InVirtualCameraModeTheSwitchOnlySetsTheFlagInOneUndoStep)
	{
		PlaceMediaPlate();
		OpenDeveloperTab();
		Shown(TEXT("Vantor Developer Settings"));
		EXPECT_EQ(CheckBoxLabelled(TEXT("Show sample SDI Feed"))->GetCheckedState(), ECheckBoxState::Unchecked);
		ClickTheSwitch();
		const UVirtualCameraPluginSettings* Settings = GetDefault<UVirtualCameraPluginSettings>();
		EXPECT_TRUE(Settings->bShowSampleSDIFeed);
		const TArray<UE::StandIn::FRecordedTransaction> Transactions = UE::StandIn::TakeTransactions();
		ASSERT_EQ(Transactions.Num(), 1);
		EXPECT_EQ(Transactions[0].Title, FString(TEXT("Set Show Sample SDI Feed")));
		// Only the settings object may be in the undo step. In this mode no actor or input is
		// changed with it.
		EXPECT_EQ(Transactions[0].ModifiedObjects, TArray<FString>{Settings->GetPathName()});
		EXPECT_TRUE(Transactions[0].bEnded);
		EXPECT_EQ(Video->MediaSource, nullptr) << "virtual-camera mode leaves the plate alone";
		EXPECT_EQ(CheckBoxLabelled(TEXT("Show sample SDI Feed"))->GetCheckedState(), ECheckBoxState::Checked);
	}

	TEST_F(FDeveloperToolsTab, InSimulcamModeTheSwitchPutsTheSampleVideoOnTheMediaPlateAtOnce)
	{
		PlaceMediaPlate();
		Tessaly::API::MAIN_SetApplicationMode(1);
		OpenDeveloperTab();
		ClickTheSwitch();
		EXPECT_EQ(Video->MediaSource, Sample);
		EXPECT_TRUE(Video->bEnabled);
		EXPECT_TRUE(Plate->bAutoRun);
		// Taking the transactions also empties the record. One is expected here, although the
		// click changed the plate as well as the flag.
		ASSERT_EQ(UE::StandIn::TakeTransactions().Num(), 1);

		ClickTheSwitch();
		EXPECT_FALSE(GetDefault<UVirtualCameraPluginSettings>()->bShowSampleSDIFeed);
		// The check is that the sample is gone, not which source replaced it.
		EXPECT_NE(Video->MediaSource, Sample) << "off, the plate goes back to the SDI input";
	}
}
