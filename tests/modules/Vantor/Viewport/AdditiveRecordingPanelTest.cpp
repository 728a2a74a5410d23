// The additive-recording panel over the plug-in viewport: per channel whether the reviewed take is
// kept and live data added, the additive pre-roll, Cancel back to review and Record.
#include "Viewport/PluginViewportSession.h"

#include "Records/VantorRecordingStructs.h"
#include "Records/VantorOutputStructs.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SSpinBox.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/UemuApi.h"

namespace
{
	// In the panel's row order: the index here is the channel number Box takes, so 2 is Focus
	// Distance and 4 is F-Stop.
	const TCHAR* const Channels[] = {TEXT("Location"), TEXT("Rotation"), TEXT("Focus Distance"), TEXT("Focal Length"), TEXT("F-Stop")};

	// SetUp records a take, puts it under review and turns additive mode on, so each test starts
	// with the panel showing. The tests work the panel through Slate clicks and typing, then read
	// the result from the plug-in's settings, the core's state or the settings file. A channel's
	// setting is two bits, 1 for Keep and 2 for Add: 0 is neither and 3 is both.
	class FAdditiveRecordingPanel : public FPluginViewportSession
	{
	protected:
		void SetUp() override
		{
			FPluginViewportSession::SetUp();
			Pane = OpenPane();
			ASSERT_TRUE(Pane);
			ASSERT_TRUE(UVantorFunctions::StartRecording(false));
			// Waits up to 100 frames for the recording to begin; the 30 frames after that give the
			// take about one second.
			for (int32 Frames = 0; Frames < 100 && !UVantorFunctions::IsRecording(); ++Frames) Run();
			Run(30);
			Take = UVantorFunctions::StopRecording(false);
			ASSERT_NE(Take.Identifier, 0u);
			Run();
			// The take under review, as the operator window's review page selects it.
			FVantorRuntimeDelegates::OnSetReviewMode.Broadcast(true);
			ASSERT_TRUE(FVantorRuntimeBehaviour::GetInstance()->ReviewTools.NotifySelectionChange({Take}, false));
			Run();
			// Additive mode is entered from review, so review is checked first.
			ASSERT_TRUE(UVantorFunctions::IsUIInReviewMode());
			ASSERT_TRUE(UVantorFunctions::SetAdditiveRecordingMode(true));
			Run();
		}

		void TearDown() override
		{
			// A test that fails in the middle of a take leaves the core recording. The flag below
			// is reset as well, because one test sets it and the core refuses takes while it is
			// set.
			if (Tessaly::API::REC_IsRecording()) Tessaly::API::REC_StopRecording();
			Tessaly::API::UEMU_SetIsRecording(false);
			// The pane goes before the session it was opened in.
			Pane.Reset();
			FPluginViewportSession::TearDown();
		}

		void Run(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index) Frame->Run(1.0f / 30.0f);
		}

		// Null when the panel is missing and also when there is more than one, so a duplicate does
		// not pass for the panel.
		TSharedPtr<SWidget> Panel() const
		{
			const TArray<TSharedRef<SWidget>> Found = SlateTest::FindWidgetsOfType(Pane.ToSharedRef(), TEXT("SAdditiveRecordingSettings"));
			return Found.Num() == 1 ? Found[0].ToSharedPtr() : nullptr;
		}
		// Visibility is read from the parent widget, since the panel can stay in the widget tree
		// while it is hidden.
		bool PanelShows() const { return Panel() && Panel()->GetParentWidget()->GetVisibility() == EVisibility::Visible; }

		// The Keep and Add boxes of each channel, in row order.
		TSharedRef<SCheckBox> Box(int32 Channel, bool bAdd) const
		{
			const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Panel().ToSharedRef(), TEXT("SCheckBox"));
			// Five channels with two boxes each. Index 2 with Add gives 2 * 2 + 1, box 5. The
			// panel has to exist, as ToSharedRef does not accept null.
			check(Boxes.Num() == 10);
			return StaticCastSharedRef<SCheckBox>(Boxes[Channel * 2 + (bAdd ? 1 : 0)]);
		}

		// The frame after the click lets the plug-in and the panel take up the change before the
		// test looks.
		void Click(const TSharedRef<SWidget>& Widget)
		{
			ASSERT_TRUE(SlateTest::Click(Widget));
			Run();
		}
		void Click(const FString& Text)
		{
			const TSharedPtr<SWidget> Shown = SlateTest::FindWidgetShowingText(Text);
			ASSERT_TRUE(Shown) << TCHAR_TO_UTF8(*Text);
			Click(Shown.ToSharedRef());
		}

		TSharedRef<SSpinBox<float>> PreRoll() const
		{
			const TArray<TSharedRef<SWidget>> Boxes = SlateTest::FindWidgetsOfType(Panel().ToSharedRef(), TEXT("SSpinBox<T>"));
			// The pre-roll is the panel's only spin box. The cast is static and unchecked, so the
			// value type must stay float.
			check(Boxes.Num() == 1);
			return StaticCastSharedRef<SSpinBox<float>>(Boxes[0]);
		}

		void TypePreRoll(const FString& Text)
		{
			ASSERT_TRUE(SlateTest::Click(PreRoll()));
			SlateTest::Type(Text);
			// Enter commits the typed text; the limits are checked on the committed value.
			SlateTest::PressKey(EKeys::Enter);
			Run();
		}

		static nlohmann::json StoredSettings()
		{
			// The core's settings files are waited for first, so that the read does not meet an
			// older or half-written one.
			TessalyTest::AwaitCoreSettingsFiles();
			std::ifstream Stream(std::filesystem::path(std::getenv("APPDATA")) / "Corvel" / "Vantor" / "GlobalSettings.cfg");
			return nlohmann::json::parse(Stream, nullptr, false)["AdditiveRecordingSettings"];
		}

		static void FollowTakeRecorder(bool bFollow)
		{
			// Only the one flag is changed; the other HUD settings go back as they were read.
			FVantorHUDSettings HUD = UVantorFunctions::GetHUDSettings();
			HUD.bSyncWithTakeRecorder = bFollow;
			UVantorFunctions::SetHUDSettings(HUD);
		}

		TSharedPtr<SVirtualCameraLevelViewport> Pane;
		FVantorIdentifier Take;
	};
}

TEST_F(FAdditiveRecordingPanel, AFreshInstallationKeepsEveryChannelAndEachBoxWritesOnlyItsOwnBit)
{
	ASSERT_TRUE(PanelShows());
	EXPECT_TRUE(SlateTest::FindWidgetShowingText(TEXT("Additive Recording Settings")));
	for (int32 Channel = 0; Channel < 5; ++Channel)
	{
		EXPECT_TRUE(SlateTest::FindWidgetShowingText(Channels[Channel])) << TCHAR_TO_UTF8(Channels[Channel]);
		EXPECT_TRUE(Box(Channel, false)->IsChecked()) << TCHAR_TO_UTF8(Channels[Channel]);
		EXPECT_FALSE(Box(Channel, true)->IsChecked()) << TCHAR_TO_UTF8(Channels[Channel]);
	}
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().PreRollSeconds, 0.0f);

	Click(Box(2, true));
	const FAdditiveRecordingSettings Stored = UVantorFunctions::GetAdditiveRecordingSettings();
	// Keep was already on, so Add turns 1 into 3, and the other four channels stay at 1.
	EXPECT_EQ(Stored.FocusDistance, 3);
	EXPECT_EQ(Stored.Location, 1);
	EXPECT_EQ(Stored.Rotation, 1);
	EXPECT_EQ(Stored.FocalLength, 1);
	EXPECT_EQ(Stored.FStop, 1);
	EXPECT_EQ(Stored.PreRollSeconds, 0.0f);
	EXPECT_TRUE(Box(2, true)->IsChecked());
	Run();
	const nlohmann::json File = StoredSettings();
	EXPECT_EQ(File["FocusDistance"], 3);
	EXPECT_EQ(File["Location"], 1);
	EXPECT_EQ(File["FStop"], 1);

	// Keep on a channel that only adds, then each bit off again.
	Click(Box(0, false));
	// Location goes from 1 to 0 as Keep is cleared, to 2 with Add, to 3 with Keep again, and back
	// to 1 without Add. Each click flips one bit and leaves the other.
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().Location, 0);
	Click(Box(0, true));
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().Location, 2);
	Click(Box(0, false));
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().Location, 3);
	Click(Box(0, true));
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().Location, 1);
	// The Focus Distance choice made earlier survives all four clicks on Location.
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().FocusDistance, 3);
}

TEST_F(FAdditiveRecordingPanel, ThePreRollStopsAtZeroAndThirtySecondsWithTwoDecimals)
{
	TypePreRoll(TEXT("45"));
	// 45 is cut to 30 and -3 raised to 0, while 2.5 lies in the range and is kept as typed.
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().PreRollSeconds, 30.0f);
	TypePreRoll(TEXT("-3"));
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().PreRollSeconds, 0.0f);
	TypePreRoll(TEXT("2.5"));
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().PreRollSeconds, 2.5f);
	Run();
	// 2.5 has an exact binary form, so the float setting and the number in the file can be
	// compared without a tolerance.
	EXPECT_EQ(StoredSettings()["PreRollSeconds"], 2.5);
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().Location, 1) << "the channels stay";
	EXPECT_NE(UVantorFunctions::GetRecordingSettings().PreRollSeconds, 2.5f) << "apart from an ordinary take's pre-roll";
	TypePreRoll(TEXT("1.2345"));
	// This checks the text shown, not the stored value.
	EXPECT_EQ(PreRoll()->GetEditableText()->GetText().ToString(), TEXT("1.23 s"));
}

TEST_F(FAdditiveRecordingPanel, CancelReturnsToReviewAndKeepsTheChoices)
{
	Click(Box(4, true));
	Click(TEXT("Cancel"));
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode());
	// The editor and the core each keep their own additive state, and Cancel has to end both.
	EXPECT_FALSE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_FALSE(PanelShows());
	EXPECT_EQ(UVantorFunctions::GetAdditiveRecordingSettings().FStop, 3) << "Cancel undoes nothing";
}

TEST_F(FAdditiveRecordingPanel, RecordStartsTheAdditiveTakeAndThePanelGoes)
{
	Click(TEXT("Record"));
	EXPECT_TRUE(UVantorFunctions::IsAdditivelyRecording());
	EXPECT_FALSE(PanelShows());
	UVantorFunctions::StopRecording(false);
	// Two frames after the stop, the panel must not have come back with the end of the take.
	Run(2);
	EXPECT_FALSE(PanelShows());
}

TEST_F(FAdditiveRecordingPanel, FollowingTakeRecorderThePanelStaysUntilTakeRecorderStartsTheTake)
{
	FollowTakeRecorder(true);
	Run();
	// With the sync on, Record does not start the core itself, so nothing records until the call
	// further down.
	Click(TEXT("Record"));
	EXPECT_FALSE(Tessaly::API::REC_IsRecording());
	EXPECT_TRUE(PanelShows()) << "Take Recorder has not started yet";
	EXPECT_TRUE(FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode());

	// Take Recorder's start calls back into the plug-in.
	ASSERT_TRUE(UVantorFunctions::StartRecording(true));
	Run();
	EXPECT_TRUE(UVantorFunctions::IsAdditivelyRecording());
	EXPECT_FALSE(PanelShows());
	UVantorFunctions::StopRecording(true);
	// The HUD setting was changed for this test alone and is switched back.
	FollowTakeRecorder(false);
}

TEST_F(FAdditiveRecordingPanel, ATakeTheCoreRefusesEndsTheAdditivePreviewWithThePanel)
{
	// A frame rate the core does not know: it refuses the take, and the editor is back in review.
	const FRecordingSettings Before = UVantorFunctions::GetRecordingSettings();
	FRecordingSettings Unknown = Before;
	Unknown.FrameRatePreset.Identifier = 0x7fff1234;
	// The unknown rate is accepted as a setting, so the refusal can only come when Record asks for
	// the take.
	ASSERT_TRUE(UVantorFunctions::SetRecordingSettings(Unknown, false));
	Click(TEXT("Record"));
	EXPECT_FALSE(UVantorFunctions::IsAdditivelyRecording());
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode());
	EXPECT_FALSE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview());
	// The refused take leads back to review and not to the live camera.
	EXPECT_TRUE(UVantorFunctions::IsUIInReviewMode());
	EXPECT_FALSE(PanelShows());
}

TEST_F(FAdditiveRecordingPanel, ATakeRefusedWhileAnotherEditorRecordsEndsTheCoresAdditivePreviewToo)
{
	// Another editor of the multi-user session records: the core refuses, and the review page
	// (which would end the preview) is not asked for while a take runs.
	Tessaly::API::UEMU_SetIsRecording(true);
	// The flag set above is the only obstacle here, since the recording settings are left alone.
	Click(TEXT("Record"));
	EXPECT_FALSE(UVantorFunctions::IsAdditivelyRecording());
	EXPECT_FALSE(FVantorRuntimeBehaviour::GetInstance()->IsInAdditiveRecordingMode());
	EXPECT_FALSE(Tessaly::API::MAIN_GetAdditiveRecordingInPreview()) << "the core leaves its additive preview with the editor";
	EXPECT_FALSE(PanelShows());
}
