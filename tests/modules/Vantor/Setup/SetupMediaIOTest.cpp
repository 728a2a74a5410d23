// The Setup tab's "Media IO" section over the runtime's sync manager: shown in Simulcam mode only,
// and an auto-detection that locks the section's other controls until it is cancelled.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "Setup/SetupWindowSession.h"
#include "Simulcam/SimulcamLevel.h"
#include "Sync/VantorSyncManager.h"

namespace
{
	using namespace SetupTest;

	// Serves both as the exact caption to compare with and as the text by which the button is
	// found for its colour, so a lookup with it works only while a scan is running.
	const TCHAR* const Scanning = TEXT("Scanning providers (Press to cancel)");

	// Finds the two scan buttons by tooltip, because their captions cannot tell them apart: both
	// read "Auto-detect" at rest, and the caption changes during a scan.
	class FSetupMediaIO : public TSetupWindowSession<FEditorModuleSession>
	{
	protected:
		void SetUp() override
		{
			TSetupWindowSession<FEditorModuleSession>::SetUp();
			SwitchAlphaChannelSetting(true);
		}

		void TearDown() override
		{
			// Runs after a failed ASSERT too, which may leave a scan going or Simulcam mode on.
			// Both belong to singletons, so they are put back before the base session is torn
			// down.
			Sync().CancelAllScanningAndReset();
			FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
			TSetupWindowSession<FEditorModuleSession>::TearDown();
		}

		static FVantorSyncManager& Sync() { return FVantorRuntimeBehaviour::GetInstance()->SyncManager; }

		static TSharedRef<SButton> ButtonWithToolTip(const FString& ToolTip)
		{
			const TSharedPtr<SWidget> Button = SlateTest::FindWidgetWithToolTip(SetupTab(), TEXT("SButton"), ToolTip);
			EXPECT_TRUE(Button) << "no button's tooltip is " << TCHAR_TO_UTF8(*ToolTip);
			return StaticCastSharedRef<SButton>(Button ? Button.ToSharedRef() : SNullWidget::NullWidget);
		}
		static TSharedRef<SButton> TimecodeButton() { return ButtonWithToolTip(TEXT("Scans and sets the current timecode to the next valid provider")); }
		static TSharedRef<SButton> GenlockButton() { return ButtonWithToolTip(TEXT("Scans and sets the current genlock to the next valid provider")); }

		// The text the button shows.
		static FString Caption(const TSharedRef<SButton>& Button)
		{
			// Takes the first text block inside the button as its caption.
			return StaticCastSharedRef<STextBlock>(SlateTest::FindWidgetsOfType(Button, TEXT("STextBlock"))[0])->GetText().ToString();
		}
	};

	TEST_F(FSetupMediaIO, TheSectionShowsInSimulcamModeWithoutRebuildingAndAScanLocksTheOtherControls)
	{
		OpenSetupTab();
		EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Media IO"))) << "collapsed in virtual-camera mode";
		// Holding the shared pointer keeps the first dropdown alive, so a rebuilt one could not
		// reuse its address and pass the comparison below.
		const TSharedPtr<Quill::Dropdown> Built = FVirtualCameraBehaviour::GetInstance()->SyncManagerSection.TimecodeDropdown;
		ASSERT_TRUE(Built);

		FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::Simulcam);
		ASSERT_EQ(UVantorFunctions::GetApplicationMode(), EUApplicationMode::Simulcam);
		RunFrames(2);
		// Entering Simulcam mode scans once by itself; the operator's scan starts from rest.
		Sync().CancelAllScanningAndReset();
		RunFrames();
		Shown(TEXT("Media IO"));
		Shown(TEXT("Timecode Provider"));
		Shown(TEXT("Genlock Provider"));
		EXPECT_EQ(FVirtualCameraBehaviour::GetInstance()->SyncManagerSection.TimecodeDropdown, Built) << "not rebuilt";
		EXPECT_EQ(Caption(TimecodeButton()), FString(TEXT("Auto-detect")));
		EXPECT_EQ(Caption(GenlockButton()), FString(TEXT("Auto-detect")));
		EXPECT_TRUE(GenlockButton()->IsFrameEnabled());

		ASSERT_TRUE(SlateTest::Click(TimecodeButton()));
		RunFrames();
		ASSERT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Scanning);
		EXPECT_EQ(Caption(TimecodeButton()), FString(Scanning));
		// The click left the pointer on the button, where the hover highlight would alter the tint
		// that is read next.
		PointerOnto(TEXT("Media IO"));
		EXPECT_TRUE(HasButtonColor(Scanning, FLinearColor::Yellow));
		// The scanning button stays enabled because a second press on it is the way to cancel.
		EXPECT_TRUE(TimecodeButton()->IsFrameEnabled());
		EXPECT_FALSE(GenlockButton()->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Timecode Provider"))->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Genlock Provider"))->IsFrameEnabled());

		// The same tooltip still finds the button although its caption has changed, and this click
		// cancels the scan.
		ASSERT_TRUE(SlateTest::Click(TimecodeButton()));
		RunFrames();
		// Only the end of scanning is required here; which other status follows a cancel is left
		// open.
		EXPECT_NE(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Scanning);
		EXPECT_EQ(Caption(TimecodeButton()), FString(TEXT("Auto-detect")));
		EXPECT_TRUE(GenlockButton()->IsFrameEnabled());

		FVirtualCameraBehaviour::GetInstance()->SetApplicationMode(EUApplicationMode::VirtualCamera);
		RunFrames();
		EXPECT_FALSE(SlateTest::FindWidgetShowingText(TEXT("Media IO")));
	}
}
