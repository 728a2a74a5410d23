// FPaths: the engine's folders and path text. The project folder comes from the environment
// variable UE_PROJECT_DIR (the editor program and the tests set it before any module loads, so
// static initialisers see it), else the working folder; it always ends with "/". The engine
// folder is the stand-in's own (its Plugins folder holds the engine plug-ins' descriptors), or
// UE_ENGINE_DIR where that is set.
#pragma once

#include "Containers/UnrealString.h"

class CORE_API FPaths
{
public:
	static FString ProjectDir();
	static FString EngineDir();
	static FString EnginePluginsDir() { return EngineDir() + TEXT("Plugins/"); }
	static FString EngineContentDir() { return EngineDir() + TEXT("Content/"); }
	static FString ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
	// The folder of the project's own (Default*.ini) configuration files.
	static FString SourceConfigDir() { return ProjectConfigDir(); }
	static FString ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
	// Where the editor's screenshots go.
	static FString ScreenShotDir() { return ProjectSavedDir() + TEXT("Screenshots/LinuxEditor/"); }
	// Where the packages of "/Game/" are.
	static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
	// The per-platform folder the editor saves its config files in.
	static FString GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }

	// Relative paths are taken from the engine's base folder; "." and ".." are collapsed and a
	// trailing "/" is kept.
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	// Every run of slashes becomes one.
	static void RemoveDuplicateSlashes(FString& InPath);
	// The path made full, then relative to the engine's base folder (the program's folder), by
	// way of the root folder, as the engine writes the paths it stores: it starts with "../". The
	// editor program and the test programs start in their base folder, so the relative form names
	// the same file to the core.
	static void MakeStandardFilename(FString& InPath);
	static bool IsRelative(const FString& InPath) { return !InPath.StartsWith(TEXT("/")); }
	static bool FileExists(const FString& InPath);
	// What follows the last '.' of the file name ("rec" of "Recordings/1_Take.rec"); empty without one.
	// The folder part, without the last '/' ("a/b" of "a/b/c.txt"); empty without a folder.
	static FString GetPath(const FString& InPath);
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	static bool DirectoryExists(const FString& InPath);

	template <typename... PathTypes>
	static FString Combine(const FString& First, const PathTypes&... Rest)
	{
		FString Result = First;
		((Result = Result / FString(Rest)), ...);
		return Result;
	}
};
