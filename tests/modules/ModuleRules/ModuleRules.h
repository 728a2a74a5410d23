// What a plug-in module's Build.cs declares and what its CMake target links, and the
// differences between the two.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FBuildRules
{
	std::vector<std::string> PublicModules;
	std::vector<std::string> PrivateModules;
	// The string literals of the PublicAdditionalLibraries and RuntimeDependencies additions.
	std::vector<std::string> AdditionalLibraries;
	std::vector<std::string> RuntimeDependencies;
};

struct FModuleLinks
{
	std::string RulesPath;
	std::string DescriptorPath;
	// Each stand-in library with the engine modules it stands for.
	std::map<std::string, std::vector<std::string>> StandIns;
	std::set<std::string> PublicLinks;
	std::set<std::string> PrivateLinks;
	// File names of the other libraries linked ("libTessaly.so").
	std::set<std::string> ExternalLinks;
};

// A plug-in a descriptor's "Plugins" list names.
struct FDeclaredPlugin
{
	std::string Name;
	bool bEnabled = false;
};

FBuildRules ParseBuildRules(const std::string& Text);
FModuleLinks ParseModuleLinks(const std::string& Text);
// The "Plugins" list of a descriptor's text.
std::vector<FDeclaredPlugin> ParseDeclaredPlugins(const std::string& DescriptorText);
// Each module the engine plug-ins' descriptors below the folder list, with its plug-in.
std::map<std::string, std::string> ReadPluginOfModule(const std::filesystem::path& EnginePluginsDir);
// One line per module the Build.cs names twice, and per engine plug-in whose module it names that
// the plug-in's descriptor does not list as enabled; empty when there are none.
std::vector<std::string> ComparePluginDependencies(const std::string& Module, const FBuildRules& Rules,
	const std::map<std::string, std::string>& PluginOfModule, const std::vector<FDeclaredPlugin>& Declared);
// One line per difference, naming the module or library; empty when they agree.
std::vector<std::string> CompareModuleRules(const std::string& Module, const FBuildRules& Rules, const FModuleLinks& Links);
