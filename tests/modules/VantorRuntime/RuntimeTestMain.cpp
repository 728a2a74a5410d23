#include "Module/LeaveTheEditorRunning.h"
#include "VantorRuntimeBehaviour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The module tests run against the real core: each run gets its own home, so the core's
// per-user folder never points at the real one, and its own project folder, both set before
// anything reads them.
// A second editor of a test (SecondEditorProcess.h) is given its parent's home and leaves it.
int main(int argc, char** argv)
{
	const char* SharedHome = std::getenv("VANTOR_TEST_SHARED_HOME");
	std::string Pattern = SharedHome ? std::string(SharedHome) : (std::filesystem::temp_directory_path() / "VantorRuntimeTests-XXXXXX").string();
	if (!SharedHome && !mkdtemp(Pattern.data()))
	{
		return 2;
	}
	const std::filesystem::path Home(Pattern);
	setenv("HOME", Home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (Home / "config").c_str(), 1);
	setenv("APPDATA", (Home / "appdata").c_str(), 1);
	unsetenv("appdata");
	setenv("UE_PROJECT_DIR", ((Home / "Project").string() + "/").c_str(), 1);
	int Result = 0;
	if (argc == 2 && std::string_view(argv[1]) == LeaveTheEditorRunningFlag)
	{
		Result = LeaveTheEditorRunning();
	}
	else
	{
		testing::InitGoogleTest(&argc, argv);
		Result = RUN_ALL_TESTS();
	}
	// The behaviour goes while the events it unbinds from still exist, as the module's shut-down
	// destroys it in the engine.
	FVantorRuntimeBehaviour::ResetInstance();
	std::error_code Ignored;
	if (!SharedHome) std::filesystem::remove_all(Home, Ignored);
	return Result;
}
