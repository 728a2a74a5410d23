// The plug-in's folders as the engine's build tool takes them, and the plug-ins its descriptor
// declares for the modules its Build.cs files name.
#include "ModuleRules.h"
#include "StandInOnlyFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
	const std::filesystem::path Repository(VANTOR_SOURCE_DIR);

	std::string ReadFile(const std::filesystem::path& Path)
	{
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

	// Has to stay below Repository: objects at namespace scope in one file are initialised in the
	// order they are defined, and this one is built from the other.
	const std::filesystem::path Harness = Repository / "Platform/Unreal/Testing";

	// Builds rules straight from lists, without going through Build.cs text, and leaves the two
	// library lists empty.
	FBuildRules Naming(std::vector<std::string> Public, std::vector<std::string> Private)
	{
		FBuildRules Rules;
		Rules.PublicModules = std::move(Public);
		Rules.PrivateModules = std::move(Private);
		return Rules;
	}

	TEST(VantorPluginLayout, TheSourceFolderHoldsOnlyModuleFoldersOfModuleCode)
	{
		const std::vector<std::string> Findings = FindStandInOnlyFiles(Repository / "Source", Harness);
		EXPECT_TRUE(Findings.empty()) << Lines(Findings);
	}

	// Teardown order belongs to the modules' shut-down, which the engine runs before the process ends.
	TEST(VantorPluginLayout, NoModuleCodeRegistersAnExitHandler)
	{
		EXPECT_EQ(FindCallsOf(Repository / "Source", "std::atexit"), std::vector<std::string>{});
		// Searches fixtures known to hold a call, so that the empty result above cannot come from
		// a search that never finds anything.
		EXPECT_EQ(FindCallsOf(Repository / "tests/modules/ModuleRules/Fixtures/Source", "UE::StandIn::TakeShownDialogs"),
			std::vector<std::string>{"Source/Probe/Private/ProbeDialogs.cpp"});
	}

	TEST(VantorPluginLayout, TheGuardReportsEachKindOfStandInOnlyFileOnce)
	{
		// The lines stand in the sorted order of the paths, and the comparison is exact, so a
		// second finding for the same file would fail. Names begin with "Source/" because they are
		// relative to the parent of the folder searched. EditorFrame.h has no folder in front
		// because headers are named by their path below Harness.
		const std::vector<std::string> Expected = {
			"Source/Loose is not a module folder: it has no Loose.Build.cs",
			"Source/Probe/Private/ProbeDialogs.cpp calls into the stand-in's UE::StandIn namespace",
			"Source/Probe/Private/ProbeHarness.cpp includes the stand-in's test harness header EditorFrame.h",
			"Source/Probe/Private/ProbeTest.cpp includes the test framework's header gtest/gtest.h",
		};
		EXPECT_EQ(FindStandInOnlyFiles(Repository / "tests/modules/ModuleRules/Fixtures/Source", Harness), Expected);
	}

	TEST(VantorModuleRules, EveryBuildCsNamesEachModuleOnceAndTheDescriptorEnablesTheirPlugins)
	{
		const std::map<std::string, std::string> PluginOfModule = ReadPluginOfModule(Repository / "Platform/Unreal/Plugins");
		// A descriptor that could not be read would parse as empty text, and each engine plug-in's
		// module would then be reported as not listed.
		const std::vector<FDeclaredPlugin> Declared = ParseDeclaredPlugins(ReadFile(Repository / "Vantor.uplugin"));
		int32_t Modules = 0;
		for (const auto& Folder : std::filesystem::directory_iterator(Repository / "Source"))
		{
			// A folder Probe counts as a module when it holds Probe/Probe.Build.cs. Other entries
			// are passed over here; the layout test above is the one that reports them.
			const std::filesystem::path Rules = Folder.path() / (Folder.path().filename().string() + ".Build.cs");
			if (!std::filesystem::is_regular_file(Rules)) continue;
			++Modules;
			const std::vector<std::string> Problems = ComparePluginDependencies(Folder.path().filename().string(), ParseBuildRules(ReadFile(Rules)), PluginOfModule, Declared);
			EXPECT_TRUE(Problems.empty()) << Lines(Problems);
		}
		// Ties the test to the number of modules, so a renamed Build.cs cannot drop out of the
		// loop unnoticed. Adding or removing a module means changing this number.
		EXPECT_EQ(Modules, 4);
		// Every plug-in it declares is one the engine has, enabled.
		std::set<std::string> EnginePlugins;
		// Several modules can belong to one plug-in; the set keeps its name once.
		for (const auto& [Module, Plugin] : PluginOfModule) EnginePlugins.insert(Plugin);
		for (const FDeclaredPlugin& Plugin : Declared)
		{
			EXPECT_TRUE(EnginePlugins.count(Plugin.Name)) << Plugin.Name;
			EXPECT_TRUE(Plugin.bEnabled) << Plugin.Name;
		}
	}

	TEST(VantorModuleRules, SaysWhichModuleIsNamedTwiceAndWhichPluginTheDescriptorDoesNotEnable)
	{
		// Core and Slate are left out of the map on purpose: a module without a plug-in needs no
		// entry in the descriptor.
		const std::map<std::string, std::string> PluginOfModule = {{"Composure", "Composure"}, {"OpenColorIO", "OpenColorIO"}, {"LiveLink", "LiveLink"}};
		// Covers the three forms of an entry. LiveLink has no "Enabled" key, so bEnabled keeps its
		// default of false and the plug-in counts as not enabled.
		const std::vector<FDeclaredPlugin> Declared = ParseDeclaredPlugins(
			R"({"Plugins": [{"Name": "Composure", "Enabled": true}, {"Name": "OpenColorIO", "Enabled": false}, {"Name": "LiveLink"}]})");
		struct FCase
		{
			FBuildRules Rules;
			std::vector<std::string> Problems;
		};
		// Repeats are counted over both lists together: Composure once in public and once in
		// private makes 2 times. OpenColorIO is named twice as well, yet its plug-in is reported
		// once, after the line about the repeat.
		const FCase Cases[] = {
			{Naming({"Core", "Composure"}, {"Slate"}), {}},
			{Naming({"Core"}, {"OpenColorIO", "Slate", "OpenColorIO"}),
				{"Probe.Build.cs names OpenColorIO 2 times", "Probe.Build.cs names OpenColorIO of the plug-in OpenColorIO, which the descriptor lists as not enabled"}},
			{Naming({"Composure"}, {"Composure"}), {"Probe.Build.cs names Composure 2 times"}},
			{Naming({}, {"LiveLink"}), {"Probe.Build.cs names LiveLink of the plug-in LiveLink, which the descriptor lists as not enabled"}},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(ComparePluginDependencies("Probe", Case.Rules, PluginOfModule, Declared), Case.Problems) << Lines(Case.Problems);
		}
		// With an empty list the message differs: "does not list" is for a plug-in that is absent,
		// "lists as not enabled" for one that is present but off.
		EXPECT_EQ(ComparePluginDependencies("Probe", Naming({"Composure"}, {}), PluginOfModule, {}),
			std::vector<std::string>{"Probe.Build.cs names Composure of the plug-in Composure, which the descriptor does not list"});
	}
}
