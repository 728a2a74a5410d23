#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// The module tests run against the real core: each process gets its own home, so the core's
// per-user folder never points at the real one.
int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	std::string Pattern = (std::filesystem::temp_directory_path() / "VantorRuntimeTests-XXXXXX").string();
	if (!mkdtemp(Pattern.data()))
	{
		return 2;
	}
	const std::filesystem::path Home(Pattern);
	setenv("HOME", Home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (Home / "config").c_str(), 1);
	setenv("APPDATA", (Home / "appdata").c_str(), 1);
	unsetenv("appdata");
	const int Result = RUN_ALL_TESTS();
	std::error_code Ignored;
	std::filesystem::remove_all(Home, Ignored);
	return Result;
}
