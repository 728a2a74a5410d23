#include <benchmark/benchmark.h>

#include "Tessaly/API/MainApi.h"
#include "Tessaly/String.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The core runs for a fresh project in a temporary home. The engine log's echo goes to
// /dev/null, so that the figures measure the forwarding, not the terminal.
int main(int argc, char** argv)
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "vantor-editor-bench-XXXXXX").string();
	if (!mkdtemp(Pattern.data())) return 2;
	const std::filesystem::path Root(Pattern);
	setenv("HOME", Root.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (Root / "config").c_str(), 1);
	setenv("APPDATA", (Root / "appdata").c_str(), 1);
	setenv("UE_PROJECT_DIR", ((Root / "Project").string() + "/").c_str(), 1);
	if (!Tessaly::API::MAIN_Initialize(String("VantorBench"), String((Root / "Project").c_str()), String(Root.c_str()), 100.0f)) return 2;
	if (!std::freopen("/dev/null", "w", stderr)) return 2;
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	std::error_code Ignored;
	std::filesystem::remove_all(Root, Ignored);
	return 0;
}
