// The Setup tab's companion-app rows and the ARKit page's connect button, worked through the
// Slate application over the real core's companion-app server, with tablet.js as the app.
#include "Setup/SetupWindowSession.h"
#include "Stream/CompanionAppSession.h"

#include <regex>

namespace
{
	using namespace SetupTest;

	// Matches anywhere in the text. Patterns are regular expressions inside C++ literals, so their
	// backslashes are doubled.
	bool FileHas(const std::string& Text, const std::string& Pattern) { return std::regex_search(Text, std::regex(Pattern)); }

	class FSetupCompanionServer : public TSetupWindowSession<FCompanionAppSession>
	{
	protected:
		// Gtest runs this even when an ASSERT ends a test early, so tracking started by the ARKit
		// button doesn't outlive a test that failed before its abort. It is stopped before the
		// base takes the session down.
		void TearDown() override
		{
			UVantorFunctions::ShutdownTracking();
			TSetupWindowSession<FCompanionAppSession>::TearDown();
		}
	};

	// No companion app is started in this test, so tracking can get no further than Running, the
	// waiting state. The one button shows that state by its caption and colour: yellow "Abort"
	// while waiting, grey "Connect ARKit Tracking" once stopped.
	TEST_F(FSetupCompanionServer, TheARKitButtonWaitsForTheAppOnYellowAndAClickAborts)
	{
		ASSERT_TRUE(UVantorFunctions::SetTrackingMode(EUTrackingMode::ARKit));
		OpenSetupTab();
		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Connect ARKit Tracking"))));
		PointerOnto(TEXT("ARKit Tracking Settings"));
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Running);
		EXPECT_TRUE(HasButtonColor(TEXT("Abort"), FLinearColor(1.0f, 1.0f, 0.0f, 1.0f)));

		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Abort"))));
		PointerOnto(TEXT("ARKit Tracking Settings"));
		EXPECT_EQ(UVantorFunctions::GetTrackerConnectionState(), EUTrackerConnectionState::Stopped);
		EXPECT_TRUE(HasButtonColor(TEXT("Connect ARKit Tracking"), FLinearColor(0.2f, 0.2f, 0.2f, 1.0f)));
	}

	// Follows one server through stopped, waiting, connected and stopped again, checking the
	// stored settings, the button and the locking of the rows along the way.
	TEST_F(FSetupCompanionServer, TheRowsStoreTheServerSettingsAndStartRunsTheRealServer)
	{
		OpenSetupTab();
		Retype(TextBoxLabelled(TEXT("Server Name")), TEXT("Stage A"));
		// The session's own port, 47000 plus the process ID modulo 1000: process 12345 gets 47345.
		TypeInto(SpinBoxLabelled<int32>(TEXT("Port")), FString::FromInt(Port));
		Pick(TEXT("Companion Function"), 1);
		EXPECT_EQ(DropdownChoice(TEXT("Companion Function")), FString(TEXT("Control Only")));
		// Read before Start is clicked, so the rows must have stored their values as they were
		// edited.
		const std::string File = GlobalSettingsText();
		EXPECT_TRUE(FileHas(File, "\"ServerName\"\\s*:\\s*\"Stage A\"")) << File;
		// The closing \b demands that the number ends there: 47345 must not match 473451.
		EXPECT_TRUE(FileHas(File, "\"Port\"\\s*:\\s*" + std::to_string(Port) + "\\b")) << File;
		EXPECT_TRUE(FileHas(File, "\"Mode\"\\s*:\\s*1\\b")) << File;

		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Start"))));
		PointerOnto(TEXT("Companion App Connection"));
		// Running means that the server is up but no app has connected yet, hence the yellow
		// "Abort".
		EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Running);
		EXPECT_TRUE(HasButtonColor(TEXT("Abort"), FLinearColor(1.0f, 1.0f, 0.0f, 1.0f)));
		// The rows are locked while the server runs, and stopping it must unlock them again.
		EXPECT_FALSE(TextBoxLabelled(TEXT("Server Name"))->IsFrameEnabled());
		EXPECT_FALSE(SpinBoxLabelled<int32>(TEXT("Port"))->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Companion Function"))->IsFrameEnabled());
		EXPECT_FALSE(DropdownLabelled(TEXT("Stream Protocol"))->IsFrameEnabled());

		// Sends no packages: the connection alone turns the button from a yellow "Abort" into a
		// green "Stop".
		ASSERT_TRUE(ConnectTablet());
		PointerOnto(TEXT("Companion App Connection"));
		EXPECT_TRUE(HasButtonColor(TEXT("Stop"), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f)));
		ASSERT_TRUE(SlateTest::Click(ButtonCaptioned(TEXT("Stop"))));
		PointerOnto(TEXT("Companion App Connection"));
		EXPECT_EQ(UVantorFunctions::GetCompanionAppConnectionState(), EUCompanionAppConnectionState::Stopped);
		Shown(TEXT("Start"));
		EXPECT_TRUE(TextBoxLabelled(TEXT("Server Name"))->IsFrameEnabled());

		// A port past the last one stops at it.
		TypeInto(SpinBoxLabelled<int32>(TEXT("Port")), TEXT("70000"));
		// 65535 is the highest port a 16-bit number can hold; the 70000 typed above is stored as
		// that, not refused or wrapped round to 4464.
		EXPECT_TRUE(FileHas(GlobalSettingsText(), "\"Port\"\\s*:\\s*65535\\b"));
	}
}
