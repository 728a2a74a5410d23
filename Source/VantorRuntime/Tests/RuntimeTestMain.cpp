#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

// The module tests run against the real core: each run gets its own home, so the core's
// per-user folder never points at the real one, and its own project folder. The project folder
// must be known before the runtime module's static initialisers run, so the program runs itself
// again as a child with the folders in its environment.
int main(int argc, char** argv)
{
	if (std::getenv("UE_PROJECT_DIR"))
	{
		testing::InitGoogleTest(&argc, argv);
		return RUN_ALL_TESTS();
	}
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
	setenv("UE_PROJECT_DIR", ((Home / "Project").string() + "/").c_str(), 1);
	int Result = 2;
	if (const pid_t Child = fork(); Child == 0)
	{
		execv("/proc/self/exe", argv);
		_exit(127);
	}
	else if (int Status = 0; Child > 0 && waitpid(Child, &Status, 0) == Child)
	{
		Result = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
	}
	std::error_code Ignored;
	std::filesystem::remove_all(Home, Ignored);
	return Result;
}
