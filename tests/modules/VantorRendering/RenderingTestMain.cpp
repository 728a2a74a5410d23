#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Each run saves its material packages under a project folder of its own, set before anything reads it.
int main(int argc, char** argv)
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "VantorRenderingTests-XXXXXX").string();
	if (!mkdtemp(Pattern.data())) return 2;
	const std::filesystem::path Project(Pattern);
	setenv("UE_PROJECT_DIR", (Project.string() + "/").c_str(), 1);
	testing::InitGoogleTest(&argc, argv);
	const int Result = RUN_ALL_TESTS();
	std::error_code Ignored;
	std::filesystem::remove_all(Project, Ignored);
	return Result;
}
