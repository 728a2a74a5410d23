#include "QuillTestEnvironment.h"

#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "VantorRuntimeBehaviour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Each run gets a project folder named for the program and a per-user home of its own, set
// before anything reads them (the editor module's shut-down saves the core's settings); the
// plug-in manager finds the staged plug-in, as the editor finds an installed one. The program
// works in its own folder, the engine's base folder, as the engine does: paths stored in
// standard form are relative to it.
int main(int argc, char** argv)
{
	std::error_code InBase;
	std::filesystem::current_path(TCHAR_TO_UTF8(FPlatformProcess::BaseDir()), InBase);
	if (InBase) return 2;
	const std::string Program = std::filesystem::path(argv[0]).filename().string();
	std::string Pattern = (std::filesystem::temp_directory_path() / (Program + "-XXXXXX")).string();
	if (!mkdtemp(Pattern.data())) return 2;
	const std::filesystem::path Project(Pattern);
	setenv("UE_PROJECT_DIR", (Project.string() + "/").c_str(), 1);
	setenv("HOME", (Project / "home").c_str(), 1);
	setenv("XDG_CONFIG_HOME", (Project / "home" / "config").c_str(), 1);
	setenv("APPDATA", (Project / "home" / "appdata").c_str(), 1);
	IPluginManager::Get().AddPluginSearchPath(QuillTest::StagedPluginDir());
	testing::InitGoogleTest(&argc, argv);
	const int Result = RUN_ALL_TESTS();
	// The runtime's behaviour goes while the events it unbinds from still exist, as the runtime
	// module's shut-down destroys it in the engine.
	FVantorRuntimeBehaviour::ResetInstance();
	std::error_code Ignored;
	std::filesystem::remove_all(Project, Ignored);
	return Result;
}
