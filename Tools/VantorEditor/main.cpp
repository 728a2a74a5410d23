// vantor-editor: a headless editor run. It boots the engine stand-in on a project folder, loads
// the plug-in's modules from their libraries as the engine loads a plug-in, runs editor frames at
// a fixed rate while the Custom tracker follows a scripted move, and prints what happened. Until
// the editor module exists it also does that module's per-frame duties: it makes the runtime
// behaviour and drains the core's log.
#include "EditorFrame.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/CommandLine.h"
#include "Modules/ModuleManager.h"
#include "ScriptedCameraPath.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/AnimationState.h"
#include "Tessaly/TrackerSettings.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	struct FOptions
	{
		std::filesystem::path Project;
		std::filesystem::path Plugins = VANTOR_PLUGIN_DIR;
		double Seconds = 3.0;
		double FrameRate = 30.0;
	};

	bool ParseOptions(int argc, char** argv, FOptions& Options)
	{
		for (int Index = 1; Index < argc; ++Index)
		{
			const std::string Name = argv[Index];
			if (Index + 1 >= argc) return false;
			const char* Value = argv[++Index];
			if (Name == "--project") Options.Project = Value;
			else if (Name == "--plugins") Options.Plugins = Value;
			else if (Name == "--seconds") Options.Seconds = std::atof(Value);
			else if (Name == "--rate") Options.FrameRate = std::atof(Value);
			else return false;
		}
		return !Options.Project.empty() && Options.Seconds > 0.0 && Options.FrameRate > 0.0;
	}

	// What the editor module will do each frame with the core's log: hand it to the engine's.
	int DrainCoreLog()
	{
		int Lines = 0;
		while (const uint32_t Size = Tessaly::API::LOG_GetNextMessageSize())
		{
			std::vector<char> Text(Size + 1, '\0');
			uint32_t Length = Size + 1;
			uint8_t Level = 0;
			if (!Tessaly::API::LOG_GetNextMessage(Text.data(), &Length, &Level)) break;
			std::printf("  [core] %s\n", Text.data());
			++Lines;
		}
		return Lines;
	}

	std::string CommandLineOf(int argc, char** argv)
	{
		std::string Line;
		for (int Index = 0; Index < argc; ++Index) Line += (Index ? " " : "") + std::string(argv[Index]);
		return Line;
	}
}

int main(int argc, char** argv)
{
	FOptions Options;
	if (!ParseOptions(argc, argv, Options))
	{
		std::fprintf(stderr, "usage: vantor-editor --project <folder> [--plugins <plug-in folder>] [--seconds 3] [--rate 30]\n");
		return 2;
	}
	std::filesystem::create_directories(Options.Project);
	const std::filesystem::path Project = std::filesystem::canonical(Options.Project);
	// The engine knows its project before any module loads; the modules' static initialisers read it.
	setenv("UE_PROJECT_DIR", (Project.string() + "/").c_str(), 1);
	FCommandLine::Set(UTF8_TO_TCHAR(CommandLineOf(argc, argv).c_str()));
	IPluginManager::Get().AddPluginSearchPath(FString(UTF8_TO_TCHAR(Options.Plugins.c_str())));
	std::printf("Vantor editor: project %s, plug-in %s\n", Project.c_str(), Options.Plugins.c_str());

	int Result = 1;
	{
		FEditorFrame Frame;
		const std::filesystem::path RuntimeLibrary = Options.Plugins / "Binaries/Linux/libUnrealEditor-VantorRuntime.so";
		void* Runtime = dlopen(RuntimeLibrary.c_str(), RTLD_NOW | RTLD_GLOBAL);
		if (!Runtime)
		{
			std::fprintf(stderr, "Could not load the runtime module: %s\n", dlerror());
			return 1;
		}
		if (!FModuleManager::Get().LoadModule(TEXT("VantorRuntime")))
		{
			std::fprintf(stderr, "The runtime module did not start.\n");
			return 1;
		}
		// The editor module makes the behaviour with its first call; the behaviour then ticks
		// the core every frame.
		using FGetInstance = void* (*)();
		const auto GetBehaviour = reinterpret_cast<FGetInstance>(dlsym(Runtime, "_ZN23FVantorRuntimeBehaviour11GetInstanceEv"));
		if (!GetBehaviour || !GetBehaviour())
		{
			std::fprintf(stderr, "The runtime module has no behaviour to run.\n");
			return 1;
		}

		Tessaly::TrackerSettings Tracker;
		Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
		Tracker.TrackingMode = Tessaly::TrackerType::Custom;
		const bool bTrackerStarted = Tessaly::API::TRACK_SetTrackerSettings(&Tracker) && Tessaly::API::TRACK_Startup();
		std::printf("  [editor] Custom tracker %s\n", bTrackerStarted ? "started" : "refused");

		Tessaly::AnimationState First;
		Tessaly::API::CAM_GetCameraState(&First);
		const double Delta = 1.0 / Options.FrameRate;
		const int Frames = static_cast<int>(Options.Seconds * Options.FrameRate);
		int LogLines = DrainCoreLog();
		for (int FrameIndex = 0; FrameIndex < Frames; ++FrameIndex)
		{
			Tessaly::Vector Position;
			Tessaly::Rotator Rotation;
			ScriptedCameraPath(FrameIndex * Delta, Position, Rotation);
			Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, FrameIndex * Delta);
			Frame.Run(static_cast<float>(Delta));
			LogLines += DrainCoreLog();
		}

		Tessaly::AnimationState Last;
		Tessaly::API::CAM_GetCameraState(&Last);
		const bool bMoved = Last.Position.x != First.Position.x || Last.Position.y != First.Position.y || Last.Position.z != First.Position.z;
		std::printf("  [editor] %d frames at %.0f fps; camera at (%.1f, %.1f, %.1f), rotation (%.3f, %.3f, %.3f, %.3f), %.1f mm, f/%.1f\n",
			Frames, Options.FrameRate, Last.Position.x, Last.Position.y, Last.Position.z, Last.Rotation.x, Last.Rotation.y, Last.Rotation.z,
			Last.Rotation.w, Last.FocalLength, Last.FStop);
		Tessaly::API::TRACK_Shutdown();
		FModuleManager::Get().UnloadModulesAtShutdown();
		LogLines += DrainCoreLog();
		const bool bProjectWritten = std::filesystem::exists(Project / "ProjectSettings.cfg");
		std::printf("Vantor editor: tracker %s, camera %s, %d core log lines, project settings %s\n", bTrackerStarted ? "started" : "refused",
			bMoved ? "moved" : "did not move", LogLines, bProjectWritten ? "written" : "missing");
		Result = bTrackerStarted && bMoved && bProjectWritten ? 0 : 1;
	}
	return Result;
}
