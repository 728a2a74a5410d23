#include "SessionScript.h"

#include "FileHelpers.h"
#include "IMultiUserClientModule.h"
#include "Async/TaskGraphInterfaces.h"
#include "TakeFrameRate.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/SnapApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/AnimationState.h"
#include "Tessaly/TrackerSettings.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
	UClass* ScriptClass(const TCHAR* Path)
	{
		return dynamic_cast<UClass*>(FindReflectedField(Path));
	}

	void SetConfigFlag(const TCHAR* Name, bool bValue)
	{
		UClass* Config = ScriptClass(TEXT("/Script/VantorRuntime.VantorConfig"));
		const FBoolProperty* Flag = Config ? CastField<FBoolProperty>(Config->FindPropertyByName(Name)) : nullptr;
		if (Flag) Flag->SetPropertyValue_InContainer(Config->GetDefaultObject(), bValue);
	}

	// The return value as the engine's text form; "none" without one, "missing" for an unknown node.
	std::string RunLibraryNode(const std::string& Name)
	{
		UClass* Library = ScriptClass(TEXT("/Script/VantorRuntime.VantorFunctions"));
		UFunction* Node = Library ? Library->FindFunctionByName(FName(UTF8_TO_TCHAR(Name.c_str()))) : nullptr;
		if (!Node) return "missing";
		FStructOnScope Parms(Node);
		Library->GetDefaultObject()->ProcessEvent(Node, Parms.GetStructMemory());
		const FProperty* Return = Node->GetReturnProperty();
		if (!Return) return "none";
		FString Text;
		Return->ExportText_InContainer(0, Text, Parms.GetStructMemory(), nullptr, nullptr, 0);
		return TCHAR_TO_UTF8(*Text);
	}

	// The Custom tracker, started on first use; like a device, it sends its pose every frame.
	struct FScriptTracker
	{
		bool bStarted = false;
		Tessaly::Vector Position;
		double Seconds = 0.0;

		bool MoveTo(float X, float Y, float Z)
		{
			if (!bStarted)
			{
				Tessaly::TrackerSettings Tracker;
				Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
				Tracker.TrackingMode = Tessaly::TrackerType::Custom;
				bStarted = Tessaly::API::TRACK_SetTrackerSettings(&Tracker) && Tessaly::API::TRACK_Startup();
			}
			Position.x = X;
			Position.y = Y;
			Position.z = Z;
			return bStarted;
		}

		void SendPose(double Delta)
		{
			if (!bStarted) return;
			Seconds += Delta;
			Tessaly::Rotator Rotation;
			Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, Seconds);
		}
	};

	// Other editors' events arrive between frames, as between an editor's ticks.
	constexpr int MillisecondsBetweenFrames = 2;

	void WaitBeforeFrame()
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(MillisecondsBetweenFrames));
	}

	// Left alone, an editor waits for other editors' events before its next frame, and runs one at
	// least this often.
	constexpr auto IdleFrameInterval = std::chrono::milliseconds(100);

	bool LineCame()
	{
		pollfd Input{STDIN_FILENO, POLLIN, 0};
		return ::poll(&Input, 1, 0) != 0;
	}

	// Waits for work queued for the game thread, at most an idle frame's interval; false when a
	// line (or the input's end) came first.
	bool WaitForWorkUnlessLineCame(bool bWatchInput)
	{
		const auto Deadline = std::chrono::steady_clock::now() + IdleFrameInterval;
		while (std::chrono::steady_clock::now() < Deadline)
		{
			if (bWatchInput && LineCame()) return false;
			if (UE::StandIn::WaitForGameThreadTask(MillisecondsBetweenFrames / 1000.0)) return true;
		}
		return true;
	}

	std::string State(void (*Describe)(char*, std::size_t))
	{
		char MultiUser[256] = "";
		Describe(MultiUser, sizeof(MultiUser));
		std::ostringstream Line;
		Tessaly::AnimationState Camera;
		Tessaly::API::CAM_GetCameraState(&Camera);
		char Core[96];
		std::snprintf(Core, sizeof(Core), " core-camera=%.3f,%.3f,%.3f", Camera.Position.x, Camera.Position.y, Camera.Position.z);
		Line << "state " << MultiUser << Core << " core-recording=" << (Tessaly::API::REC_IsRecording() ? 1 : 0) << " snapshots=" << Tessaly::API::SNAP_GetNumSnapshots();
		return Line.str();
	}
}

int RunSessionScript(const FSessionScriptOptions& Options, const std::function<void()>& Frame, void (*Describe)(char*, std::size_t))
{
	FScriptTracker Tracker;
	SetConfigFlag(TEXT("bIsCameraOperatorAndServer"), Options.bOperator);
	SetConfigFlag(TEXT("bSyncViewportState"), Options.bSyncViewport);
	IConcertClient& Client = *IMultiUserClientModule::Get().GetClient()->GetConcertClient();
	const auto Join = [&Client](const std::string& Address) { return Client.JoinSession(UTF8_TO_TCHAR(Address.c_str()), TEXT("Vantor")); };
	const auto RunFrame = [&]() {
		Tracker.SendPose(Options.FrameDelta);
		Frame();
	};
	bool bJoined = Options.Session.empty() || Join(Options.Session);
	// A take needs a saved level: the run saves its new one under a name first, as a user does.
	UE::StandIn::ScriptSaveAsAnswer(TEXT("/Game/VantorSession"));
	FEditorFileUtils::SaveCurrentLevel();
	ChooseTakeFrameRate();
	std::printf("ready %s\n", Options.Session.empty() ? "alone" : bJoined ? "joined" : "refused");
	std::fflush(stdout);
	std::string Line;
	while (std::getline(std::cin, Line))
	{
		std::istringstream Words(Line);
		std::string Command;
		Words >> Command;
		if (Command == "frames")
		{
			int Count = 1;
			Words >> Count;
			for (int Index = 0; Index < Count; ++Index)
			{
				WaitBeforeFrame();
				RunFrame();
			}
			std::printf("frames done\n");
		}
		else if (Command == "serve")
		{
			std::printf("serving\n");
			std::fflush(stdout);
			while (WaitForWorkUnlessLineCame(true)) RunFrame();
			continue;
		}
		else if (Command == "until")
		{
			std::string Name, Expected;
			Words >> Name >> Expected;
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
			bool bMet = RunLibraryNode(Name) == Expected;
			while (!bMet && std::chrono::steady_clock::now() < Deadline)
			{
				WaitForWorkUnlessLineCame(false);
				RunFrame();
				bMet = RunLibraryNode(Name) == Expected;
			}
			std::printf("until %s\n", bMet ? "met" : "timeout");
		}
		else if (Command == "join")
		{
			std::string Address;
			Words >> Address;
			bJoined = Join(Address);
			std::printf("join %s\n", bJoined ? "joined" : "refused");
		}
		else if (Command == "node")
		{
			std::string Name;
			Words >> Name;
			std::printf("node %s %s\n", Name.c_str(), RunLibraryNode(Name).c_str());
		}
		else if (Command == "tracker")
		{
			float X = 0.0f, Y = 0.0f, Z = 0.0f;
			Words >> X >> Y >> Z;
			std::printf("tracker %s\n", Tracker.MoveTo(X, Y, Z) ? "moved" : "refused");
		}
		else if (Command == "state")
		{
			std::printf("%s\n", State(Describe).c_str());
		}
		else if (Command == "leave")
		{
			Client.LeaveSession();
			std::printf("left\n");
		}
		else if (Command == "quit")
		{
			break;
		}
		else
		{
			std::printf("unknown command %s\n", Command.c_str());
		}
		std::fflush(stdout);
	}
	Client.LeaveSession();
	return bJoined ? 0 : 1;
}
