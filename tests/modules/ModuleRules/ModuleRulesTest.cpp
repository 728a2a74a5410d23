/*
 * Checks that the modules' Build.cs files and their CMake targets agree, first on the real modules
 * and then on made-up texts. The real check walks a folder of .links files, follows the paths in
 * them to a Build.cs and a descriptor, and compares the parsed results. The made-up check keeps
 * one links text and varies the Build.cs, which pins the wording and order of the problem lines
 * too. In both, an empty list of problems means agreement.
 */
#include "ModuleRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
	std::string ReadFile(const std::filesystem::path& Path)
	{
		// A file that does not open reads as empty text rather than failing, so callers that need
		// the file check for it first.
		std::ifstream File(Path);
		std::stringstream Text;
		Text << File.rdbuf();
		return Text.str();
	}

	std::string Lines(const std::vector<std::string>& Problems)
	{
		std::string Text;
		for (const std::string& Problem : Problems) Text += Problem + "\n";
		return Text;
	}

	TEST(VantorModuleRules, EveryModulesBuildCsNamesWhatItsCMakeTargetLinks)
	{
		int32_t Modules = 0;
		for (const auto& Entry : std::filesystem::directory_iterator(VANTOR_MODULE_RULES_DIR))
		{
			if (Entry.path().extension() != ".links") continue;
			++Modules;
			const FModuleLinks Links = ParseModuleLinks(ReadFile(Entry.path()));
			// Stops here on a wrong path, because ReadFile would give empty text and the
			// comparison would then report differences that do not exist.
			ASSERT_TRUE(std::filesystem::is_regular_file(Links.RulesPath)) << Links.RulesPath;
			const FBuildRules Rules = ParseBuildRules(ReadFile(Links.RulesPath));
			EXPECT_FALSE(Rules.PublicModules.empty()) << Links.RulesPath;
			// The links file is named after its module: Probe.links gives Probe.
			const std::string Module = Entry.path().stem().string();
			const std::vector<std::string> Problems = CompareModuleRules(Module, Rules, Links);
			EXPECT_TRUE(Problems.empty()) << Lines(Problems);
			// The engine loads only the modules the plug-in's descriptor lists.
			EXPECT_TRUE(std::regex_search(ReadFile(Links.DescriptorPath), std::regex("\"Name\"\\s*:\\s*\"" + Module + "\""))) << Module;
		}
		// Without this a folder holding no .links files would pass with nothing compared.
		EXPECT_GT(Modules, 0);
	}

	// A module linking the editor and the core; the editor library stands for two engine modules.
	const char* const Linked = "rules /x/Probe.Build.cs\n"
							   "standin UnrealCore Core\n"
							   "standin UnrealEd UnrealEd LevelEditor\n"
							   "standin UnrealConcert Concert\n"
							   "public UnrealCore\n"
							   "private UnrealEd\n"
							   "external libTessaly.so\n";

	// Public and Private are pasted in as C# source, so callers write the quotes themselves. Core
	// is the library literal and goes into both library lists. The commented-out line is in every
	// text: a parser that read it would add a module "Commented" and break each case below.
	std::string Rules(const std::string& Public, const std::string& Private, const std::string& Core = "\"libTessaly.so\"")
	{
		return "PublicDependencyModuleNames.AddRange(new string[] { " + Public + " });\n"
			   "// PrivateDependencyModuleNames.Add(\"Commented\");\n"
			   "PrivateDependencyModuleNames.AddRange(new string[] { " + Private + " });\n"
			   "PublicAdditionalLibraries.Add(Path.Combine(Dir, " + Core + "));\n"
			   "RuntimeDependencies.Add(Path.Combine(Dir, " + Core + "));\n";
	}

	TEST(VantorModuleRules, SaysWhichModuleOrLibraryDiffers)
	{
		struct FCase
		{
			std::string BuildCs;
			std::vector<std::string> Problems;
		};
		// The lists are compared whole, so the order of the lines counts. In the first case naming
		// both UnrealEd and LevelEditor is fine, since one library stands for the two, and the
		// unlinked UnrealConcert is no problem while Concert goes unnamed. In the last case
		// libOther.so replaces libTessaly.so in both lists and gives three lines: the extra
		// runtime dependency gets none of its own.
		const FCase Cases[] = {
			{Rules("\"Core\"", "\"UnrealEd\", \"LevelEditor\""), {}},
			{Rules("\"Core\"", "\"UnrealEd\", \"Slate\""), {"Probe.Build.cs names Slate, which no stand-in library stands for"}},
			{Rules("\"Core\"", "\"UnrealEd\", \"Concert\""), {"Probe.Build.cs names Concert but CMake does not link UnrealConcert"}},
			{Rules("\"Core\"", ""), {"CMake links UnrealEd (UnrealEd, LevelEditor) but Probe.Build.cs names none of its modules"}},
			{Rules("\"Core\", \"LevelEditor\"", "\"UnrealEd\""), {"Probe.Build.cs names LevelEditor as public but CMake links UnrealEd as private"}},
			{Rules("", "\"Core\", \"UnrealEd\""), {"Probe.Build.cs names Core as private but CMake links UnrealCore as public"}},
			{Rules("\"Core\"", "\"UnrealEd\"", "\"libOther.so\""),
				{"CMake links libTessaly.so but Probe.Build.cs adds it to no PublicAdditionalLibraries",
					"CMake links libTessaly.so but Probe.Build.cs adds it to no RuntimeDependencies",
					"Probe.Build.cs adds libOther.so to PublicAdditionalLibraries but CMake does not link it"}},
		};
		const FModuleLinks Links = ParseModuleLinks(Linked);
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(CompareModuleRules("Probe", ParseBuildRules(Case.BuildCs), Links), Case.Problems) << Case.BuildCs;
		}
	}
}
