// What under a plug-in's Source folder the engine's build tool would take for module code but
// belongs to this build's stand-in or tests: a file that includes a GoogleTest or gmock header or
// a header of the stand-in's test harness, or calls into the UE::StandIn namespace, and a module
// folder without its Build.cs, Public/ or Private/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line per finding, naming the file or folder relative to SourceRoot's parent; empty when
// the tree holds only module code. HarnessRoot is the folder of the harness headers, included by
// their path below it.
std::vector<std::string> FindStandInOnlyFiles(const std::filesystem::path& SourceRoot, const std::filesystem::path& HarnessRoot);

// The code files below SourceRoot that call the function ("std::atexit"), named as above.
std::vector<std::string> FindCallsOf(const std::filesystem::path& SourceRoot, const std::string& Function);
