// An editor with the core's companion-app server started on a port of its own and a companion app
// played by tests/interop/node/tablet.js that connects to it.
#pragma once

#include "ChildProcess.h"
#include "EditorModuleSession.h"
#include "VantorFunctions.h"

#include "support/PortWait.h"

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class FCompanionAppSession : public FEditorModuleSession
{
protected:
	void SetUp() override
	{
		FEditorModuleSession::SetUp();
		if (HasFatalFailure()) return;
		Saved = UVantorFunctions::GetCompanionAppSettings();
		ASSERT_TRUE(TessalyTest::WaitForFreePort(TessalyTest::CompanionDiscoveryPort));
		Port = 47000 + getpid() % 1000;
	}

	void TearDown() override
	{
		Tablet.Reset();
		UVantorFunctions::ShutdownCompanionAppServer();
		UVantorFunctions::SetCompanionAppSettings(Saved);
		FEditorModuleSession::TearDown();
	}

	void StartServer(EUCompanionAppMode Mode)
	{
		FCompanionAppSettings Settings = Saved;
		Settings.Port = Port;
		Settings.Mode = Mode;
		Settings.StreamMode = EUStreamMode::NDI;
		ASSERT_TRUE(UVantorFunctions::SetCompanionAppSettings(Settings));
		ASSERT_TRUE(UVantorFunctions::StartCompanionAppServer());
	}

	// A companion app that connects, sends Packages (tablet.js's --send list) and stays a while;
	// true once the core counts it.
	bool ConnectTablet(const std::string& Packages = {})
	{
		std::vector<std::string> Arguments{VANTOR_NODE_PATH, VANTOR_INTEROP_NODE_DIR "/tablet.js", "--result",
			std::string(TCHAR_TO_UTF8(*FPaths::ProjectDir())) + "tablet.json", "--port", std::to_string(Port), "--role", "0", "--linger", "20000"};
		if (!Packages.empty()) Arguments.insert(Arguments.end(), {"--send", Packages});
		Tablet = MakeUnique<FChildProcess>(Arguments);
		// Node starts in real time: frames until the core counts it, for up to a minute.
		return RunFramesInRealTimeUntil([] { return UVantorFunctions::GetCompanionAppConnectionState() == EUCompanionAppConnectionState::Connected; });
	}

	// Frames of a tenth of a second while the companion app takes its turns in real time; false
	// when the condition does not hold within the limit, in seconds of the wall clock (the
	// engine's clock goes by the frames).
	template <typename ConditionType>
	bool RunFramesInRealTimeUntil(ConditionType Condition, double LimitSeconds = 60.0)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(LimitSeconds);
		while (!Condition())
		{
			if (std::chrono::steady_clock::now() > Deadline) return false;
			Frame->Run(0.1f);
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return true;
	}

	FCompanionAppSettings Saved;
	int32 Port = 0;
	TUniquePtr<FChildProcess> Tablet;
};
