// vantor-editor: a headless editor run. It boots the engine stand-in on a project folder, loads
// the plug-in's modules from their libraries as the engine loads a plug-in, runs editor frames at
// a fixed rate while the Custom tracker follows a scripted move, records a take through the
// function library's Blueprint nodes (called by name) with the viewport as its video, reviews it
// at its middle, exports it as an FBX, PNG frames and a level sequence, and prints what happened,
// the take's files, the snapshots of its opening framing and of where it ended (with its
// marker), the reviewed camera and where the operator window, set up for the next take through
// its controls, and the widget kit's demo window were pictured. Until the editor module does
// them itself, it also does that module's per-frame duties: it makes the runtime behaviour and
// drains the core's log (its debug levels only with --verbose).
#include "EditorDuties.h"
#include "SessionScript.h"
#include "TakeFrameRate.h"
#include "EditorFrame.h"
#include "FileHelpers.h"
#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "LevelEditor.h"
#include "Misc/CommandLine.h"
#include "Misc/OutputDevice.h"
#include "Modules/ModuleManager.h"
#include "ScriptedCameraPath.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include "Tessaly/API/CamApi.h"
#include "Tessaly/API/LogApi.h"
#include "Tessaly/API/MainApi.h"
#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/TrackApi.h"
#include "Tessaly/AnimationState.h"
#include "Tessaly/TrackerSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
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
		bool bVerbose = false;
		// With --script: a multi-user run driven by commands on standard input.
		bool bScript = false;
		FSessionScriptOptions Session;
	};

	// The core's levels from Verbose on are its debug lines (one per keyframe of a take).
	constexpr uint8_t FirstDebugLevel = 3;
	// The name the run saves its new level under, so that the take stores a saved level.
	const TCHAR* const LevelPackage = TEXT("/Game/VantorRun");
	// The countdown the operator types into the operator window before the take.
	constexpr float PreRollSeconds = 2.0f;

	bool ParseOptions(int argc, char** argv, FOptions& Options)
	{
		for (int Index = 1; Index < argc; ++Index)
		{
			const std::string Name = argv[Index];
			if (Name == "--verbose" || Name == "--script" || Name == "--operator" || Name == "--sync-viewport")
			{
				Options.bVerbose |= Name == "--verbose";
				Options.bScript |= Name == "--script";
				Options.Session.bOperator |= Name == "--operator";
				Options.Session.bSyncViewport |= Name == "--sync-viewport";
				continue;
			}
			if (Index + 1 >= argc) return false;
			const char* Value = argv[++Index];
			if (Name == "--project") Options.Project = Value;
			else if (Name == "--plugins") Options.Plugins = Value;
			else if (Name == "--seconds") Options.Seconds = std::atof(Value);
			else if (Name == "--rate") Options.FrameRate = std::atof(Value);
			else if (Name == "--session") Options.Session.Session = Value;
			else return false;
		}
		return !Options.Project.empty() && Options.Seconds > 0.0 && Options.FrameRate > 0.0;
	}

	// The program's console in place of the engine's: the core's lines the editor module
	// forwarded are shown and counted in the run's summary, every other line goes to stderr as
	// the engine's console writes it.
	class FForwardedCoreLines final : public FOutputDevice
	{
	public:
		FForwardedCoreLines()
		{
			GLog->RemoveOutputDevice(GLogConsole);
			GLog->AddOutputDevice(this);
		}
		~FForwardedCoreLines() override
		{
			GLog->RemoveOutputDevice(this);
			GLog->AddOutputDevice(GLogConsole);
		}
		FForwardedCoreLines(const FForwardedCoreLines&) = delete;
		FForwardedCoreLines& operator=(const FForwardedCoreLines&) = delete;

		void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			static const FString Prefix(TEXT("Core: "));
			const FString Line(Text);
			if (Category != FName(TEXT("VantorLog")) || !Line.StartsWith(Prefix, ESearchCase::CaseSensitive))
			{
				GLogConsole->Serialize(Text, Verbosity, Category);
				return;
			}
			std::printf("  [core] %s\n", TCHAR_TO_UTF8(*Line.RightChop(Prefix.Len())));
			++Lines;
		}

		int Lines = 0;
	};

	// One editor frame of a scripted length, for a duty that needs the editor's frame.
	// The editor duties' library and its functions, each looked up by name with its own type.
	class FDutyLibrary
	{
	public:
		explicit FDutyLibrary(const char* Path) : Handle(dlopen(Path, RTLD_NOW | RTLD_LOCAL))
		{
			if (!Handle) Missing = dlerror();
		}

		template <typename FunctionType>
		FunctionType* Find(const char* Name)
		{
			void* Found = Handle ? dlsym(Handle, Name) : nullptr;
			if (!Found && Missing.empty()) Missing = std::string("no ") + Name;
			return reinterpret_cast<FunctionType*>(Found);
		}

		bool AllFound() const { return Missing.empty(); }
		const std::string& Error() const { return Missing; }

	private:
		void* Handle;
		std::string Missing;
	};

	struct FFrameRun
	{
		FEditorFrame* Frame;
		float Delta;
	};

	void RunOneFrame(void* Context)
	{
		const FFrameRun* Run = static_cast<const FFrameRun*>(Context);
		Run->Frame->Run(Run->Delta);
	}

	// The lines the core queues after the editor module's last frame: they have no frame to be
	// forwarded in. Debug lines are shown only when asked for.
	int DrainCoreLog(bool bVerbose)
	{
		int Lines = 0;
		while (const uint32_t Size = Tessaly::API::LOG_GetNextMessageSize())
		{
			std::vector<char> Text(Size + 1, '\0');
			uint32_t Length = Size + 1;
			uint8_t Level = 0;
			if (!Tessaly::API::LOG_GetNextMessage(Text.data(), &Length, &Level)) break;
			if (bVerbose || Level < FirstDebugLevel) std::printf("  [core] %s\n", Text.data());
			++Lines;
		}
		return Lines;
	}

	// A node of the runtime module's function library, found by name as a Blueprint graph finds it.
	UFunction* LibraryNode(const TCHAR* Node)
	{
		UClass* Library = dynamic_cast<UClass*>(FindReflectedField(TEXT("/Script/VantorRuntime.VantorFunctions")));
		return Library ? Library->FindFunctionByName(Node) : nullptr;
	}

	// Runs the node with its parameters' defaults; its return value stays in the parameters.
	uint8* RunNode(UFunction* Node, FStructOnScope& Parms)
	{
		Node->GetOuterUClass()->GetDefaultObject()->ProcessEvent(Node, Parms.GetStructMemory());
		return Parms.GetStructMemory();
	}

	// The library's TakeSnapshot node: the new snapshot's id, 0 for none.
	uint32_t TakeSnapshotThroughLibrary()
	{
		UFunction* Take = LibraryNode(TEXT("TakeSnapshot"));
		if (!Take) return 0;
		FStructOnScope Parms(Take);
		uint8* Memory = RunNode(Take, Parms);
		const FStructProperty* Snapshot = CastField<FStructProperty>(Take->GetReturnProperty());
		const FProperty* Identifier = Snapshot ? Snapshot->Struct->FindPropertyByName(TEXT("Identifier")) : nullptr;
		return Identifier ? *Identifier->ContainerPtrToValuePtr<uint32_t>(Snapshot->ContainerPtrToValuePtr<void>(Memory)) : 0;
	}

	// Prints the files of the take and returns how many there are; bVideo tells whether one is its video.
	int PrintTakeFiles(const std::filesystem::path& Project, uint32_t Take, bool& bVideo)
	{
		const std::filesystem::path Recordings = Project / "Recordings";
		const std::string Prefix = std::to_string(Take) + "_";
		int Count = 0;
		std::error_code Error;
		for (const auto& Entry : std::filesystem::directory_iterator(Recordings, Error))
		{
			if (Entry.path().filename().string().rfind(Prefix, 0) != 0) continue;
			std::printf("  [editor] take %u: %s (%ju bytes)\n", Take, std::filesystem::relative(Entry.path(), Project).c_str(),
				static_cast<uintmax_t>(Entry.file_size(Error)));
			const std::string Extension = Entry.path().extension().string();
			bVideo = bVideo || Extension == ".mp4" || Extension == ".avi" || Extension == ".mov";
			++Count;
		}
		return Count;
	}

	std::string CommandLineOf(int argc, char** argv)
	{
		std::string Line;
		for (int Index = 0; Index < argc; ++Index) Line += (Index ? " " : "") + std::string(argv[Index]);
		return Line;
	}
}

namespace
{
	// The main job's fresh project starts with the renderer's alpha-channel setting on, so its
	// Simulcam set-up is live in the same process; a project's own setting is kept.
	bool WriteSimulcamReadyEngineConfig(const std::filesystem::path& Project)
	{
		const std::filesystem::path Config = Project / "Config" / "DefaultEngine.ini";
		if (std::filesystem::exists(Config)) return true;
		std::filesystem::create_directories(Config.parent_path());
		const std::filesystem::path Written = Config.string() + ".tmp";
		{
			std::ofstream File(Written);
			File << "[/Script/Engine.RendererSettings]\nbEnableAlphaChannelInPostProcessing=AllowThroughTonemapper\n";
			if (!File) return false;
		}
		std::error_code Error;
		std::filesystem::rename(Written, Config, Error);
		if (Error) std::fprintf(stderr, "Could not write %s: %s\n", Config.c_str(), Error.message().c_str());
		return !Error;
	}
}

int main(int argc, char** argv)
{
	FOptions Options;
	if (!ParseOptions(argc, argv, Options))
	{
		std::fprintf(stderr, "usage: vantor-editor --project <folder> [--plugins <plug-in folder>] [--seconds 3] [--rate 30] [--verbose]\n"
			"       [--script [--session 127.0.0.1:<port>] [--operator] [--sync-viewport]]   commands on standard input\n");
		return 2;
	}
	std::filesystem::create_directories(Options.Project);
	const std::filesystem::path Project = std::filesystem::canonical(Options.Project);
	if (!Options.bScript && !WriteSimulcamReadyEngineConfig(Project)) return 1;
	// The engine works in its base folder, the program's: paths stored in standard form are
	// relative to it, for the core too. A plug-in folder given relative to the start is kept.
	Options.Plugins = std::filesystem::absolute(Options.Plugins);
	std::error_code InBase;
	std::filesystem::current_path(TCHAR_TO_UTF8(FPlatformProcess::BaseDir()), InBase);
	if (InBase)
	{
		std::fprintf(stderr, "Cannot work in the program's folder %s.\n", TCHAR_TO_UTF8(FPlatformProcess::BaseDir()));
		return 1;
	}
	// The engine knows its project before any module loads.
	setenv("UE_PROJECT_DIR", (Project.string() + "/").c_str(), 1);
	FCommandLine::Set(UTF8_TO_TCHAR(CommandLineOf(argc, argv).c_str()));
	IPluginManager::Get().AddPluginSearchPath(FString(UTF8_TO_TCHAR(Options.Plugins.c_str())));
	std::printf("Vantor editor: project %s, plug-in %s\n", Project.c_str(), Options.Plugins.c_str());

	int Result = 1;
	{
		FEditorFrame Frame;
		FForwardedCoreLines ForwardedLines;
		// The engine mounts a plug-in's content before it loads the plug-in's modules.
		if (!IPluginManager::Get().MountExplicitlyLoadedPlugin(TEXT("Vantor")))
		{
			std::fprintf(stderr, "Could not mount the plug-in in %s.\n", Options.Plugins.c_str());
			return 1;
		}
		// The plug-in's modules, phase by phase as its descriptor lists them: the rendering module,
		// then the runtime module and the editor module; the exit unloads them newest first.
		for (const ELoadingPhase::Type Phase : {ELoadingPhase::PostConfigInit, ELoadingPhase::PostEngineInit})
		{
			if (!IPluginManager::Get().LoadModulesForEnabledPlugins(Phase))
			{
				std::fprintf(stderr, "The plug-in's modules did not all load from %s.\n", Options.Plugins.c_str());
				return 1;
			}
		}
		if (!FModuleManager::Get().IsModuleLoaded(TEXT("VantorRuntime")) || !FModuleManager::Get().IsModuleLoaded(TEXT("VantorRendering"))
			|| !FModuleManager::Get().IsModuleLoaded(TEXT("Vantor")))
		{
			std::fprintf(stderr, "The plug-in's descriptor does not list the runtime, rendering and editor modules.\n");
			return 1;
		}
		std::printf("  [editor] editor module loaded after the runtime module\n");
		const bool bExpressions = FindReflectedField(TEXT("/Script/VantorRendering.VantorAnamorphicPreprocess")) &&
			FindReflectedField(TEXT("/Script/VantorRendering.VantorLensDistortion"));
		std::printf("  [editor] rendering module loaded, material expressions %s\n", bExpressions ? "VantorAnamorphicPreprocess and VantorLensDistortion registered" : "missing");
		// The editor module's duties it does not do yet: loaded after it, linking it.
		FDutyLibrary Duties(VANTOR_EDITOR_DUTIES_LIBRARY);
		const auto Begin = Duties.Find<decltype(VantorEditorDuties_Begin)>("VantorEditorDuties_Begin");
		const auto BuildStage = Duties.Find<decltype(VantorEditorDuties_BuildStage)>("VantorEditorDuties_BuildStage");
		const auto PictureStageView = Duties.Find<decltype(VantorEditorDuties_PictureStageView)>("VantorEditorDuties_PictureStageView");
		const auto PictureVantorViewport = Duties.Find<decltype(VantorEditorDuties_PictureVantorViewport)>("VantorEditorDuties_PictureVantorViewport");
		const auto DescribeCamera = Duties.Find<decltype(VantorEditorDuties_DescribeCamera)>("VantorEditorDuties_DescribeCamera");
		const auto SelectForReview = Duties.Find<decltype(VantorEditorDuties_SelectForReview)>("VantorEditorDuties_SelectForReview");
		const auto JumpReviewTo = Duties.Find<decltype(VantorEditorDuties_JumpReviewTo)>("VantorEditorDuties_JumpReviewTo");
		const auto DescribeSnapshotMarker = Duties.Find<decltype(VantorEditorDuties_DescribeSnapshotMarker)>("VantorEditorDuties_DescribeSnapshotMarker");
		const auto End = Duties.Find<decltype(VantorEditorDuties_End)>("VantorEditorDuties_End");
		const auto RecordInOperatorWindow = Duties.Find<decltype(VantorEditorDuties_RecordInOperatorWindow)>("VantorEditorDuties_RecordInOperatorWindow");
		const auto PicturePreRoll = Duties.Find<decltype(VantorEditorDuties_PicturePreRoll)>("VantorEditorDuties_PicturePreRoll");
		const auto StopInOperatorWindow = Duties.Find<decltype(VantorEditorDuties_StopInOperatorWindow)>("VantorEditorDuties_StopInOperatorWindow");
		const auto ExportTake = Duties.Find<decltype(VantorEditorDuties_ExportTake)>("VantorEditorDuties_ExportTake");
		const auto DescribeMultiUser = Duties.Find<decltype(VantorEditorDuties_DescribeMultiUser)>("VantorEditorDuties_DescribeMultiUser");
		const auto OpenWindows = Duties.Find<decltype(VantorEditorDuties_OpenWindows)>("VantorEditorDuties_OpenWindows");
		const auto PictureWindows = Duties.Find<decltype(VantorEditorDuties_PictureWindows)>("VantorEditorDuties_PictureWindows");
		if (!Duties.AllFound())
		{
			std::fprintf(stderr, "Could not load the editor duties: %s\n", Duties.Error().c_str());
			return 1;
		}
		// The behaviour ticks the core every frame; the plug-in viewport brings the camera actor.
		// The user opens it as in the editor: Shift+X on the focused level viewport.
		UE::StandIn::PressChordInFocusedLevelViewport(FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")), FInputChord(EModifierKey::Shift, EKeys::X));
		const bool bCameraInLevel = Begin(1920, 1080);
		std::printf("  [editor] plug-in viewport open in the viewport tab's 1920 x 1080 window, virtual camera actor %s\n", bCameraInLevel ? "in the level" : "missing");
		BuildStage();
		if (Options.bScript)
		{
			const float ScriptDelta = static_cast<float>(1.0 / Options.FrameRate);
			Options.Session.FrameDelta = ScriptDelta;
			const int ScriptResult = RunSessionScript(Options.Session, [&]() {
				Frame.Run(ScriptDelta);
			}, DescribeMultiUser);
			End();
			Frame.Exit();
			return ScriptResult;
		}

		Tessaly::TrackerSettings Tracker;
		Tessaly::API::TRACK_GetTrackerSettings(&Tracker);
		Tracker.TrackingMode = Tessaly::TrackerType::Custom;
		const bool bTrackerStarted = Tessaly::API::TRACK_SetTrackerSettings(&Tracker) && Tessaly::API::TRACK_Startup();
		std::printf("  [editor] Custom tracker %s\n", bTrackerStarted ? "started" : "refused");
		FFrameRun FrameRun{&Frame, static_cast<float>(1.0 / Options.FrameRate)};
		// The windows that show through the run (the kit's demo, the lens settings, the Setup tab
		// with the running tracker's page), pictured after its last frame.
		const bool bWindowsOpened = OpenWindows(&RunOneFrame, &FrameRun);

		Tessaly::AnimationState First;
		Tessaly::API::CAM_GetCameraState(&First);
		const double Delta = 1.0 / Options.FrameRate;
		const int Frames = static_cast<int>(Options.Seconds * Options.FrameRate);
		int LogLines = 0;
		// What a user does before a first take: the new level is saved under a name.
		UE::StandIn::ScriptSaveAsAnswer(LevelPackage);
		const bool bLevelSaved = FEditorFileUtils::SaveCurrentLevel();
		std::printf("  [editor] level %s %s\n", bLevelSaved ? "saved as" : "could not be saved as", TCHAR_TO_UTF8(LevelPackage));
		// A snapshot of the opening framing, beside the one of where the camera ends.
		const uint32_t OpeningSnapshot = TakeSnapshotThroughLibrary();
		std::printf("  [editor] snapshot %u of the opening framing\n", OpeningSnapshot);
		ChooseTakeFrameRate();
		ChooseViewportVideo();
		// The operator records from the operator window, after a pre-roll the toast counts down;
		// the scripted move starts with the take's first frame.
		const bool bTakeStarted = RecordInOperatorWindow(&RunOneFrame, &FrameRun, PreRollSeconds);
		std::printf("  [editor] take %s through the operator window's \"Record\" with a %.0f s pre-roll\n", bTakeStarted ? "started" : "refused", PreRollSeconds);
		char PreRollPicture[1024] = "";
		const bool bPreRollPictured = bTakeStarted && PicturePreRoll(PreRollPicture, sizeof(PreRollPicture));
		std::printf("  [editor] the pre-roll notification %s %s\n", bPreRollPictured ? "pictured in" : "could not be pictured in", PreRollPicture);
		// The countdown's frames, bounded in case the core never ends it.
		for (int PreRollFrame = 0; PreRollFrame < 10 * Options.FrameRate * PreRollSeconds && Tessaly::API::REC_IsPreRolling(nullptr); ++PreRollFrame)
		{
			Frame.Run(static_cast<float>(1.0 / Options.FrameRate));
		}
		for (int FrameIndex = 0; FrameIndex < Frames; ++FrameIndex)
		{
			Tessaly::Vector Position;
			Tessaly::Rotator Rotation;
			ScriptedCameraPath(FrameIndex * Delta, Position, Rotation);
			Tessaly::API::TRACK_UpdateCustomTracker(&Position, &Rotation, FrameIndex * Delta);
			Frame.Run(static_cast<float>(Delta));
		}
		char StageView[1024] = "";
		const bool bStagePictured = PictureStageView(StageView, sizeof(StageView));
		std::printf("  [editor] the camera's view of the stage at the end of the move %s %s\n", bStagePictured ? "pictured in" : "could not be pictured in", StageView);
		char VantorViewport[1024] = "";
		const bool bPanePictured = PictureVantorViewport(VantorViewport, sizeof(VantorViewport));
		std::printf("  [editor] the viewport tab with the plug-in viewport %s %s\n", bPanePictured ? "pictured in" : "could not be pictured in", VantorViewport);

		const uint32_t Take = StopInOperatorWindow();
		// The next update writes the take's files.
		Frame.Run(static_cast<float>(Delta));
		bool bTakeVideo = false;
		const int TakeFiles = Take ? PrintTakeFiles(Project, Take, bTakeVideo) : 0;

		Tessaly::AnimationState Last;
		Tessaly::API::CAM_GetCameraState(&Last);
		const bool bMoved = Last.Position.x != First.Position.x || Last.Position.y != First.Position.y || Last.Position.z != First.Position.z;
		std::printf("  [editor] %d frames at %.0f fps; camera at (%.1f, %.1f, %.1f), rotation (%.3f, %.3f, %.3f, %.3f), %.1f mm, f/%.1f\n",
			Frames, Options.FrameRate, Last.Position.x, Last.Position.y, Last.Position.z, Last.Rotation.x, Last.Rotation.y, Last.Rotation.z,
			Last.Rotation.w, Last.FocalLength, Last.FStop);
		char Camera[512] = "";
		const bool bCameraDescribed = DescribeCamera(Camera, sizeof(Camera));
		std::printf("  [editor] virtual camera actor: %s\n", bCameraDescribed ? Camera : "none");
		// A snapshot of where the camera ended, with its marker in the level.
		const uint32_t Snapshot = TakeSnapshotThroughLibrary();
		char Marker[512] = "";
		const bool bMarker = Snapshot != 0 && DescribeSnapshotMarker(Snapshot, Marker, sizeof(Marker));
		std::printf("  [editor] snapshot %u: %s\n", Snapshot, bMarker ? Marker : "no marker");
		// The take under review, its camera shown at the take's middle.
		bool bReviewed = false;
		if (Take != 0 && SelectForReview(Take))
		{
			Frame.Run(static_cast<float>(Delta));
			const double Duration = Tessaly::API::REV_GetDuration(static_cast<int32_t>(Take));
			const double Middle = JumpReviewTo(Duration / 2.0);
			Frame.Run(static_cast<float>(Delta));
			char Reviewed[512] = "";
			bReviewed = Middle > 0.0 && Middle < Duration && DescribeCamera(Reviewed, sizeof(Reviewed));
			std::printf("  [editor] take %u reviewed at %.3f s of %.3f s: %s\n", Take, Middle, Duration, bReviewed ? Reviewed : "no camera");
		}
		// The take exported as an FBX, as PNG frames and as a level sequence of the project.
		struct FRunExport
		{
			int Type;
			const char* Name;
			std::filesystem::path Folder;
			bool bDone = false;
		};
		FRunExport Exports[] = {{0, "FBX", Project.parent_path() / "Exports" / "FBX"}, {1, "PNG", Project.parent_path() / "Exports" / "PNG"},
			{3, "Native", Project / "Content" / "Takes"}};
		for (FRunExport& Export : Exports)
		{
			std::filesystem::create_directories(Export.Folder);
			char Described[512] = "";
			Export.bDone = Take != 0 && ExportTake(Take, Export.Type, static_cast<unsigned>(std::min(Frames, 30)), Export.Folder.c_str(), &RunOneFrame, &FrameRun,
				Described, sizeof(Described));
			int Written = 0;
			for (const auto& Entry : std::filesystem::recursive_directory_iterator(Export.Folder)) Written += Entry.is_regular_file() ? 1 : 0;
			Export.bDone = Export.bDone && Written > 0;
			std::printf("  [editor] take %u exported as %s into %s: %s; %d files there\n", Take, Export.Name, Export.Folder.c_str(), Described, Written);
		}
		const bool bExported = Exports[0].bDone && Exports[1].bDone && Exports[2].bDone;
		// The operator window set up for the next take, the windows shown through the run and the
		// plug-in viewport with the guides the operator chooses in its overlays menu, pictured.
		const bool bWindowsPictured = bWindowsOpened && PictureWindows(&RunOneFrame, &FrameRun, [](const char* Line) { std::printf("  [editor] %s\n", Line); });
		Tessaly::API::TRACK_Shutdown();
		End();
		Frame.Exit();
		LogLines += ForwardedLines.Lines + DrainCoreLog(Options.bVerbose);
		const bool bProjectWritten = std::filesystem::exists(Project / "ProjectSettings.cfg");
		std::printf("Vantor editor: tracker %s, camera %s, take %u with %d files%s%s%s, snapshot %u %s, %d core log lines, project settings %s\n",
			bTrackerStarted ? "started" : "refused", bMoved ? "moved" : "did not move", Take, TakeFiles, bTakeVideo ? " (its viewport video among them)" : " (no viewport video)",
			bReviewed ? ", reviewed" : ", not reviewed", bExported ? ", exported as FBX, PNG and Native" : ", not exported", Snapshot,
			bMarker ? "with its marker" : "without a marker", LogLines, bProjectWritten ? "written" : "missing");
		Result = bWindowsPictured && bPreRollPictured && bStagePictured && bPanePictured && bLevelSaved && bCameraInLevel && bCameraDescribed && bTrackerStarted && bMoved
			&& Take != 0 && TakeFiles > 0 && bTakeVideo && OpeningSnapshot != 0 && bMarker && bReviewed
			&& bExported && bProjectWritten ? 0 : 1;
	}
	return Result;
}
