// The main of a benchmark program whose core runs for a fresh project in a temporary home, so a
// run never touches this machine's own settings and leaves nothing behind.
#pragma once

#include <benchmark/benchmark.h>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

struct FBenchProjectHome
{
	// The temporary folder's name, before its random part.
	const char* Name;
	// The core's base folder (its libraries); the temporary home when empty.
	std::string CoreFolder;
	// The engine stand-in reads the project folder from the environment.
	bool bEngineProject = false;
	// The engine log's echo goes to /dev/null, so that the figures measure the work, not the terminal.
	bool bQuietLog = false;
	// Run after the benchmarks, while the process's statics still exist: a program that made the
	// runtime's behaviour destroys it here, as the module's shut-down does in the engine.
	void (*TearDown)() = nullptr;
	// Run before the benchmarks, once the core runs in the temporary home: what every benchmark
	// of the program shares, such as an editor session, is made before any of them.
	void (*SetUp)() = nullptr;
};

inline int RunBenchmarksInProjectHome(int argc, char** argv, const FBenchProjectHome& Home)
{
	std::string Pattern = (std::filesystem::temp_directory_path() / (std::string(Home.Name) + "-XXXXXX")).string();
	if (!mkdtemp(Pattern.data())) return 2;
	const std::filesystem::path Root(Pattern);
	setenv("HOME", Root.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (Root / "config").c_str(), 1);
	setenv("APPDATA", (Root / "appdata").c_str(), 1);
	if (Home.bEngineProject) setenv("UE_PROJECT_DIR", ((Root / "Project").string() + "/").c_str(), 1);
	const std::string CoreFolder = Home.CoreFolder.empty() ? Root.string() : Home.CoreFolder;
	if (!Tessaly::API::MAIN_Initialize(String("VantorBench"), String((Root / "Project").c_str()), String(CoreFolder.c_str()), 100.0f)) return 2;
	if (Home.bQuietLog && !std::freopen("/dev/null", "w", stderr)) return 2;
	benchmark::Initialize(&argc, argv);
	if (Home.SetUp) Home.SetUp();
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	if (Home.TearDown) Home.TearDown();
	std::error_code Ignored;
	std::filesystem::remove_all(Root, Ignored);
	return 0;
}
