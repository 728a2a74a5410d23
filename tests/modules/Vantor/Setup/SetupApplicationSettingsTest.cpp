// The Setup tab's "Vantor Application Settings" rows worked through the Slate application over the
// real core: the modes, the output colour space (also under a Simulcam composition), the time
// base row that follows the video-recording type, the two switches, and the rows a review locks.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Color/VantorOCIOConfig.h"
#include "CompositingElement.h"
#include "EngineUtils.h"
#include "Setup/SetupWindowSession.h"
#include "Simulcam/SimulcamLevel.h"
#include "Viewports/PluginViewport.h"
#include "VantorRuntimeBehaviour.h"
#include "VantorRuntimeDelegates.h"

#include "VantorBlueprintFunctionLibrary.h"

#include "Tessaly/API/RevApi.h"

#include <regex>

namespace
{
	using namespace SetupTest;

	// The two-line labels are drawn line by line; their second lines name them.
	const TCHAR* const SyncLabelLine = TEXT("Take Recorder");
	const TCHAR* const OverrideLabelLine = TEXT("from Metadata");

	// Works the rows through the shared Setup tab helpers and compares what a row shows with what
	// is stored. The tests change settings that outlast the fixture, so TearDown puts them back.
	class FSetupApplicationSettings : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void TearDown() override
		{
			// Leaving Simulcam comes first, so the colour space is put back in virtual-camera
			// mode, where the change builds no composition.
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
			UVantorFunctions::SetHUDSettings(FVantorHUDSettings());
			FColorProfileSettings First;
			// Takes the first entry of the list as the neutral state, so the list must not be
			// empty.
			First.ColorSpaceName = OutputNames()[0];
			UVantorFunctions::SetOutputColorSpace(First);
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}

		// The order is that of the dropdown: entry 0 here is what picking row 0 stores.
		static const TArray<FString>& OutputNames() { return VantorOCIOConfig::Get().GetOutputColorSpaceDisplayNames(); }

		// Gives the name exactly as stored, in its own case, where the dropdown shows the spelling
		// of the matching list entry.
		static FString StoredOutputColorSpace()
		{
			FColorProfileSettings Stored;
			UVantorFunctions::GetOutputColorSpace(Stored);
			return Stored.ColorSpaceName;
		}

		static ACompositingElement* PlacedComposition()
		{
			for (TActorIterator<ACompositingElement> It(EditorWorld()); It; ++It)
			{
				// An actor already destroyed may still turn up in the iteration, so validity is
				// checked before the label. The label is compared without regard to case, and null
				// means that no composition is placed.
				if (IsValid(*It) && It->GetActorLabel().Equals(TEXT("VN_Compositing"), ESearchCase::IgnoreCase)) return *It;
			}
			return nullptr;
		}
	};

	TEST_F(FSetupApplicationSettings, ExposureAndOutputColorSpaceAreChosenAndAStoredNameInAnotherCaseSelectsItsEntry)
	{
		ASSERT_GE(OutputNames().Num(), 2) << "the configuration offers a choice";
		// The last entry is used because a dropdown that failed to match the name could easily
		// show the first one, and that must not pass for a match.
		const FString Last = OutputNames().Last();
		FColorProfileSettings Shouted;
		// Stored in capitals, the name matches the entry only if case is ignored.
		Shouted.ColorSpaceName = Last.ToUpper();
		UVantorFunctions::SetOutputColorSpace(Shouted);
		OpenSetupTab();
		Shown(TEXT("Vantor Application Settings"));
		EXPECT_EQ(DropdownChoice(TEXT("Camera Mode")), FString(TEXT("Virtual Camera")));
		EXPECT_EQ(DropdownChoice(TEXT("Output Color Space")), Last);
		EXPECT_EQ(StoredOutputColorSpace(), Last.ToUpper()) << "showing changes nothing";

		Pick(TEXT("Exposure Mode"), 1);
		EXPECT_EQ(UVantorFunctions::GetExposureMode(), EUExposureMode::Physical);
		EXPECT_EQ(DropdownChoice(TEXT("Exposure Mode")), FString(TEXT("Physical Simulation")));
		Pick(TEXT("Output Color Space"), 0);
		EXPECT_EQ(StoredOutputColorSpace(), OutputNames()[0]);

		// A pick the list does not hold names no colour space and changes nothing.
		FVirtualCameraBehaviour::GetInstance()->SetupWindow.OnOutputColorSpaceSelected(-1);
		// The number of entries is the first index past the end. Together with -1 it covers both
		// sides of the valid range.
		FVirtualCameraBehaviour::GetInstance()->SetupWindow.OnOutputColorSpaceSelected(OutputNames().Num());
		EXPECT_EQ(StoredOutputColorSpace(), OutputNames()[0]);
	}

	TEST_F(FSetupApplicationSettings, AColorSpaceChosenUnderASimulcamCompositionBuildsTheCompositionAgain)
	{
		// The alpha channel setting and a registered viewport are put in place before the mode is
		// switched, and the mode is then asserted, since the rest of the test needs a composition.
		SwitchAlphaChannelSetting(true);
		FPluginViewport Viewport;
		Viewport.Register();
		FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
		ASSERT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::Simulcam);
		// A weak pointer turns invalid when the actor is destroyed, so the old composition can be
		// told from one built again under the same label.
		const TWeakObjectPtr<ACompositingElement> Before = PlacedComposition();
		ASSERT_TRUE(Before.IsValid());
		OpenSetupTab();
		EXPECT_EQ(DropdownChoice(TEXT("Camera Mode")), FString()) << "Simulcam is not among the camera mode options";

		// Row 1, since TearDown leaves row 0 stored: the pick has to be a real change of colour
		// space.
		Pick(TEXT("Output Color Space"), 1);
		EXPECT_EQ(StoredOutputColorSpace(), OutputNames()[1]);
		EXPECT_FALSE(Before.IsValid()) << "torn down";
		EXPECT_NE(PlacedComposition(), nullptr) << "and built again";

		// Choosing "Virtual Camera" leaves Simulcam and its composition.
		Pick(TEXT("Camera Mode"), 0);
		EXPECT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::VirtualCamera);
		EXPECT_EQ(PlacedComposition(), nullptr);
		Pick(TEXT("Output Color Space"), 0);
		EXPECT_EQ(PlacedComposition(), nullptr) << "virtual-camera mode builds no composition";
		FVantorRuntimeDelegates::OnExitCameraMode.Broadcast();
		// The viewport is a local object, so the runtime lets go of it before it leaves scope.
		FVantorRuntimeBehaviour::GetInstance()->RemoveVantorViewport(0);
	}

	TEST_F(FSetupApplicationSettings, TakeRecorderSyncZeroesThePreRollAndTheTimebaseRowFollowsTheRecordingType)
	{
		FRecordingSettings Recording = UVantorFunctions::GetRecordingSettings();
		// Starts from a pre-roll other than zero, so that the zero after the click can come from
		// the switch alone.
		Recording.PreRollSeconds = 4.0f;
		ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Recording, false));
		FVideoRecordingSettings Video = UVantorFunctions::GetVideoRecordingSettings();
		Video.Type = ERecordingType::ANIMATION_SEQUENCE;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		OpenSetupTab();

		EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Project Timebase"))) << "collapsed without a viewport stream";
		Video.Type = ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		// The tab is already open, so the row has to appear by following the setting and not by
		// being built anew.
		RunFrames(2);
		Shown(TEXT("Project Timebase"));
		// The row's index is the enumeration's value here: row 4 stores the time base numbered 4.
		Pick(TEXT("Project Timebase"), 4);
		EXPECT_EQ(UVantorFunctions::GetProjectTimebase(), EUProjectTimebase(4));
		Video.Type = ERecordingType::ANIMATION_SEQUENCE;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		RunFrames(2);
		EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Project Timebase")));

		ASSERT_TRUE(SlateTest::Click(CheckBoxLabelled(SyncLabelLine)));
		RunFrames();
		EXPECT_TRUE(UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder);
		EXPECT_EQ(UVantorFunctions::GetRecordingSettings().PreRollSeconds, 0.0f);
		// The zero has to reach the settings text as well as the value in memory. It may be
		// written as 0 or as 0.0.
		EXPECT_TRUE(std::regex_search(GlobalSettingsText(), std::regex("\"PreRollSeconds\"\\s*:\\s*0(\\.0+)?\\b")));
		Recording = UVantorFunctions::GetRecordingSettings();
		// Set while the sync is still on, so the next click tests the switching off by itself. If
		// that click zeroed the pre-roll too, 2.5 would be lost.
		Recording.PreRollSeconds = 2.5f;
		ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Recording, false));
		ASSERT_TRUE(SlateTest::Click(CheckBoxLabelled(SyncLabelLine)));
		RunFrames();
		EXPECT_FALSE(UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder);
		EXPECT_EQ(UVantorFunctions::GetRecordingSettings().PreRollSeconds, 2.5f) << "switching off leaves the pre-roll";

		ASSERT_TRUE(SlateTest::Click(CheckBoxLabelled(OverrideLabelLine)));
		RunFrames();
		const FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
		EXPECT_TRUE(HUD.bOverrideVantorViewport);
		// Both switches are fields of the same settings structure, so setting one must write back
		// the other unchanged.
		EXPECT_FALSE(HUD.bSyncWithTakeRecorder);
	}

	TEST_F(FSetupApplicationSettings, WhileATakeIsReviewedTheModeAndColorSpaceRowsAreLocked)
	{
		FVideoRecordingSettings Video = UVantorFunctions::GetVideoRecordingSettings();
		// The viewport stream type is needed for the time base row to be shown at all, and that
		// row is checked further down as one that stays usable.
		Video.Type = ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		Frame->Run(0.1f);
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		RunFrames(5);
		const uint32 Take = Tessaly::API::REC_StopRecording();
		ASSERT_NE(Take, 0u);
		RunFrames();
		// Review mode is entered first, then the core is told the take, then the tools are told of
		// the selection. The assertion that follows makes sure that a sequence really is under
		// review before the rows are judged.
		ASSERT_TRUE(UVCamFunctions::SetReviewMode(true));
		Tessaly::API::REV_SetReviewRecordingID(static_cast<int32>(Take));
		ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({FVantorIdentifier{Take}}, false));
		ASSERT_TRUE(UVantorFunctions::IsReviewingSequence());
		OpenSetupTab();

		for (const TCHAR* Locked : {TEXT("Camera Mode"), TEXT("Exposure Mode"), TEXT("Output Color Space")})
		{
			EXPECT_FALSE(DropdownLabelled(Locked)->IsFrameEnabled()) << TCHAR_TO_UTF8(Locked);
		}
		// The lock covers the three rows above and no more: the time base and both switches stay
		// usable during a review.
		EXPECT_TRUE(DropdownLabelled(TEXT("Project Timebase"))->IsFrameEnabled());
		EXPECT_TRUE(CheckBoxLabelled(OverrideLabelLine)->IsFrameEnabled());
		EXPECT_TRUE(CheckBoxLabelled(SyncLabelLine)->IsFrameEnabled());

		ASSERT_TRUE(UVCamFunctions::SetReviewMode(false));
		Video.Type = ERecordingType::ANIMATION_SEQUENCE;
		UVantorFunctions::SetVideoRecordingSettings(Video);
		RunFrames();
		// The tab stayed open throughout, so the row has to unlock by itself once the review ends.
		EXPECT_TRUE(DropdownLabelled(TEXT("Camera Mode"))->IsFrameEnabled());
	}
}
