// The pre-roll toast: one held notification for a take that pre-rolls, also for one a remote
// OSC message starts on the core's receive thread, made on the game thread and gone with the
// pre-roll.
#include "Behaviour/VirtualCameraBehaviour.h"
#include "ChildProcess.h"
#include "EditorModuleSession.h"
#include "SlateState.h"
#include "UnusedUdpPort.h"
#include "VantorFunctions.h"
#include "VantorRuntimeDelegates.h"
#include "Widgets/Notifications/INotificationWidget.h"

#include "Tessaly/API/NetApi.h"

#include <chrono>
#include <string>
#include <thread>

namespace
{
	void SetPreRollSeconds(float Seconds)
	{
		Tessaly::RecordingSettings Recording;
		Tessaly::API::REC_GetRecordingSettings(&Recording);
		Recording.PreRollSeconds = Seconds;
		ASSERT_TRUE(Tessaly::API::REC_SetRecordingSettings(&Recording, 0));
	}

	int32 ListedToasts()
	{
		return SlateTest::ListedNotifications().Num();
	}
}

class FPreRollNotification : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		// Longer than the toast's expiry, which must not end it.
		SetPreRollSeconds(7.0f);
		FVirtualCameraBehaviour::GetInstance();
	}

	void ExpectOneHeldPreRollToast()
	{
		ASSERT_EQ(ListedToasts(), 1);
		const FNotificationInfo& Info = SlateTest::ListedNotifications()[0]->GetInfo();
		EXPECT_EQ(Info.ExpireDuration, 5.0f);
		EXPECT_FALSE(Info.bFireAndForget);
		EXPECT_EQ(Info.FadeInDuration, 0.5f);
		EXPECT_EQ(Info.FadeOutDuration, 2.0f);
		EXPECT_EQ(Info.WidthOverride, TOptional<float>(320.0f));
		ASSERT_TRUE(Info.ContentWidget);
		EXPECT_EQ(Info.ContentWidget->AsWidget()->GetType(), FName(TEXT("SPreRollNotification")));
	}

	// Frame by frame through the pre-roll: the one toast stays up all along. The pre-roll ends as
	// a frame ends, and the next frame's Slate pass takes the toast down.
	void ExpectTheToastToLastAsLongAsThePreRoll()
	{
		for (int32 Frames = 0; Frames < 200 && UVantorFunctions::IsPreRolling(); ++Frames)
		{
			ASSERT_EQ(ListedToasts(), 1) << "after " << Frames << " frames";
			Frame->Run(0.1f);
		}
		ASSERT_FALSE(UVantorFunctions::IsPreRolling());
		EXPECT_TRUE(Tessaly::API::REC_IsRecording());
		Frame->Run(0.1f);
		EXPECT_EQ(ListedToasts(), 0);
	}
};

TEST_F(FPreRollNotification, ATakeWithPreRollShowsOneHeldToastUntilThePreRollIsOver)
{
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	ExpectOneHeldPreRollToast();
	ExpectTheToastToLastAsLongAsThePreRoll();
}

TEST_F(FPreRollNotification, ATakeWithoutPreRollShowsNoToast)
{
	SetPreRollSeconds(0.0f);
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	Frame->Run(0.1f);
	EXPECT_EQ(ListedToasts(), 0);
}

TEST_F(FPreRollNotification, ATakeStartedByOscShowsOneToast)
{
	const int32 Port = UnusedUdpPort();
	ASSERT_NE(Port, 0);
	ASSERT_TRUE(Tessaly::API::NET_StartOSCServer(Port));
	FChildProcess Sender({VANTOR_NODE_PATH, VANTOR_INTEROP_NODE_DIR "/send-osc.js", std::to_string(Port), R"([{"address": "/vantor_startrecording", "args": []}])"});
	ASSERT_EQ(Sender.CloseAndWait(), 0);
	// The receive thread starts the take in its own time.
	const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while (ListedToasts() == 0 && std::chrono::steady_clock::now() < GiveUp)
	{
		Frame->Run(0.0f);
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	ExpectOneHeldPreRollToast();
	ExpectTheToastToLastAsLongAsThePreRoll();
	Tessaly::API::NET_StopOSCServer();
}

TEST_F(FPreRollNotification, APreRollAnnouncedOnAnotherThreadIsShownOnTheGameThread)
{
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	ASSERT_EQ(ListedToasts(), 1);
	std::thread([] { FVantorRuntimeDelegates::OnVantorStartRecordingPreRoll.Broadcast(); }).join();
	EXPECT_EQ(ListedToasts(), 1) << "nothing is made off the game thread";
	Frame->Run(0.1f);
	EXPECT_EQ(ListedToasts(), 2);
}

TEST_F(FPreRollNotification, ANewBehaviourAfterAResetStillShowsOneToastPerPreRoll)
{
	FVirtualCameraBehaviour::ResetInstance();
	FVirtualCameraBehaviour::GetInstance();
	ASSERT_TRUE(Tessaly::API::REC_StartRecording());
	EXPECT_EQ(ListedToasts(), 1);
}
