/*
 * Checks a module's Build.cs against what CMake links and against the plug-ins its descriptor
 * lists. The parse functions turn text into lists and sets: string literals from the Build.cs,
 * lines of words from the link list, JSON from the descriptors. The two compare functions take
 * those results and return one sentence per mismatch, so an empty list means agreement. Text is
 * matched by pattern, not compiled, so just literal names inside Add and AddRange calls are seen.
 */
#include "ModuleRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
	// Cuts each line from its first // on, so that an Add call that is commented out does not
	// count.
	std::string WithoutComments(const std::string& Text)
	{
		return std::regex_replace(Text, std::regex(R"(//[^\n]*)"), "");
	}

	// The string literals inside every Name.Add(...) and Name.AddRange(...) call.
	std::vector<std::string> LiteralsAddedTo(const std::string& Text, const std::string& Name)
	{
		std::vector<std::string> Literals;
		// The word boundary keeps a longer identifier that merely ends in Name from matching.
		const std::regex Call("\\b" + Name + R"(\.Add(Range)?\s*\()");
		for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Call); It != std::sregex_iterator(); ++It)
		{
			size_t End = It->position() + It->length();
			// Counts parentheses to find the end of the call, so nested calls stay inside it: in
			// Add(Path.Combine(Dir, "libA.so")) the depth goes 1, 2, 1, 0. A call that is never
			// closed runs to the end of the text.
			for (int Depth = 1; End < Text.size() && Depth > 0; ++End)
			{
				Depth += Text[End] == '(' ? 1 : Text[End] == ')' ? -1 : 0;
			}
			const std::string Arguments = Text.substr(It->position() + It->length(), End - It->position() - It->length());
			const std::regex Literal(R"re("([^"]*)")re");
			for (auto Found = std::sregex_iterator(Arguments.begin(), Arguments.end(), Literal); Found != std::sregex_iterator(); ++Found)
			{
				Literals.push_back((*Found)[1]);
			}
		}
		return Literals;
	}

	bool EndsWith(const std::string& Text, const std::string& Suffix)
	{
		// The size is tested first, because the subtraction would wrap around for a text shorter
		// than the suffix.
		return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
	}

	bool AnyEndsWith(const std::vector<std::string>& Texts, const std::string& Suffix)
	{
		for (const std::string& Text : Texts)
		{
			if (EndsWith(Text, Suffix)) return true;
		}
		return false;
	}

	std::string Joined(const std::vector<std::string>& Names)
	{
		std::string Result;
		for (const std::string& Name : Names) Result += (Result.empty() ? "" : ", ") + Name;
		return Result;
	}
}

FBuildRules ParseBuildRules(const std::string& Text)
{
	const std::string Code = WithoutComments(Text);
	return {LiteralsAddedTo(Code, "PublicDependencyModuleNames"), LiteralsAddedTo(Code, "PrivateDependencyModuleNames"),
		LiteralsAddedTo(Code, "PublicAdditionalLibraries"), LiteralsAddedTo(Code, "RuntimeDependencies")};
}

// Each line is a kind followed by a name, split at whitespace; a line of another kind is skipped.
// For instance "standin LibA Core Engine" records that LibA stands for the modules Core and
// Engine. Repeated standin lines for one library add to its list, while a repeated rules or
// descriptor line replaces the earlier path.
FModuleLinks ParseModuleLinks(const std::string& Text)
{
	FModuleLinks Links;
	std::istringstream Lines(Text);
	for (std::string Line; std::getline(Lines, Line);)
	{
		std::istringstream Words(Line);
		std::string Kind, Name;
		Words >> Kind >> Name;
		if (Kind == "rules") Links.RulesPath = Name;
		else if (Kind == "descriptor") Links.DescriptorPath = Name;
		else if (Kind == "public") Links.PublicLinks.insert(Name);
		else if (Kind == "private") Links.PrivateLinks.insert(Name);
		else if (Kind == "external") Links.ExternalLinks.insert(Name);
		else if (Kind == "standin")
		{
			std::vector<std::string>& Modules = Links.StandIns[Name];
			for (std::string Module; Words >> Module;) Modules.push_back(Module);
		}
	}
	return Links;
}

std::vector<std::string> CompareModuleRules(const std::string& Module, const FBuildRules& Rules, const FModuleLinks& Links)
{
	const std::string BuildCs = Module + ".Build.cs";
	// StandIns turned round, from module to library; a module listed under two libraries ends up
	// with the last in map order.
	std::map<std::string, std::string> LibraryOfModule;
	for (const auto& [Library, Modules] : Links.StandIns)
	{
		for (const std::string& EngineModule : Modules) LibraryOfModule[EngineModule] = Library;
	}

	std::vector<std::string> Problems;
	// The libraries the Build.cs names, by the first module of each; public wins over private.
	std::map<std::string, std::string> PublicByRules, PrivateByRules;
	for (const auto& [Names, ByRules] : {std::pair(&Rules.PublicModules, &PublicByRules), std::pair(&Rules.PrivateModules, &PrivateByRules)})
	{
		for (const std::string& Name : *Names)
		{
			const auto Library = LibraryOfModule.find(Name);
			if (Library == LibraryOfModule.end()) Problems.push_back(BuildCs + " names " + Name + ", which no stand-in library stands for");
			else ByRules->emplace(Library->second, Name);
		}
	}
	for (const auto& Public : PublicByRules) PrivateByRules.erase(Public.first);

	const auto CheckNamed = [&](const std::map<std::string, std::string>& ByRules, const char* Kind, const std::set<std::string>& Same,
								const std::set<std::string>& Other, const char* OtherKind) {
		for (const auto& [Library, Name] : ByRules)
		{
			// Wrong visibility is tested before a missing link, so a library gets one message, not
			// two. If Core stands in LibA, is named private and LibA is linked public, the message
			// says private against public.
			if (Other.count(Library)) Problems.push_back(BuildCs + " names " + Name + " as " + Kind + " but CMake links " + Library + " as " + OtherKind);
			else if (!Same.count(Library)) Problems.push_back(BuildCs + " names " + Name + " but CMake does not link " + Library);
		}
	};
	CheckNamed(PublicByRules, "public", Links.PublicLinks, Links.PrivateLinks, "private");
	CheckNamed(PrivateByRules, "private", Links.PrivateLinks, Links.PublicLinks, "public");
	for (const std::set<std::string>* Linked : {&Links.PublicLinks, &Links.PrivateLinks})
	{
		for (const std::string& Library : *Linked)
		{
			// Either visibility will do here, since a mismatch between the two was already
			// reported above.
			if (PublicByRules.count(Library) || PrivateByRules.count(Library)) continue;
			const auto StandIn = Links.StandIns.find(Library);
			const std::string Modules = StandIn == Links.StandIns.end() ? std::string() : Joined(StandIn->second);
			Problems.push_back("CMake links " + Library + " (" + Modules + ") but " + BuildCs + " names none of its modules");
		}
	}

	for (const std::string& Library : Links.ExternalLinks)
	{
		// Compared by ending, because the Build.cs may put a folder before the file name:
		// "lib/libA.so" matches "libA.so".
		if (!AnyEndsWith(Rules.AdditionalLibraries, Library)) Problems.push_back("CMake links " + Library + " but " + BuildCs + " adds it to no PublicAdditionalLibraries");
		if (!AnyEndsWith(Rules.RuntimeDependencies, Library)) Problems.push_back("CMake links " + Library + " but " + BuildCs + " adds it to no RuntimeDependencies");
	}
	for (const std::string& Added : Rules.AdditionalLibraries)
	{
		// The way back covers shared libraries only; other entries are not compared with CMake's
		// links.
		if (!EndsWith(Added, ".so")) continue;
		bool bLinked = false;
		for (const std::string& Library : Links.ExternalLinks) bLinked |= EndsWith(Added, Library);
		if (!bLinked) Problems.push_back(BuildCs + " adds " + Added + " to PublicAdditionalLibraries but CMake does not link it");
	}
	return Problems;
}

// Text that is not JSON, or has no Plugins array, gives an empty list, and entries without a
// string name are skipped. An entry that says nothing of Enabled counts as not enabled.
std::vector<FDeclaredPlugin> ParseDeclaredPlugins(const std::string& DescriptorText)
{
	std::vector<FDeclaredPlugin> Plugins;
	const nlohmann::json Descriptor = nlohmann::json::parse(DescriptorText, nullptr, false);
	if (!Descriptor.is_object() || !Descriptor.contains("Plugins") || !Descriptor["Plugins"].is_array()) return Plugins;
	for (const nlohmann::json& Entry : Descriptor["Plugins"])
	{
		if (!Entry.is_object() || !Entry.contains("Name") || !Entry["Name"].is_string()) continue;
		Plugins.push_back({Entry["Name"].get<std::string>(), Entry.value("Enabled", false)});
	}
	return Plugins;
}

// Searches the folder with its subfolders and takes the plug-in's name from the file name: a
// module listed in Foo.uplugin maps to Foo. Descriptors that do not parse are passed over, but a
// folder that does not exist throws.
std::map<std::string, std::string> ReadPluginOfModule(const std::filesystem::path& EnginePluginsDir)
{
	std::map<std::string, std::string> PluginOfModule;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(EnginePluginsDir))
	{
		if (Entry.path().extension() != ".uplugin") continue;
		std::ifstream File(Entry.path());
		const nlohmann::json Descriptor = nlohmann::json::parse(File, nullptr, false);
		if (!Descriptor.is_object() || !Descriptor.contains("Modules") || !Descriptor["Modules"].is_array()) continue;
		for (const nlohmann::json& Module : Descriptor["Modules"])
		{
			if (Module.is_object() && Module.contains("Name") && Module["Name"].is_string())
			{
				PluginOfModule[Module["Name"].get<std::string>()] = Entry.path().stem().string();
			}
		}
	}
	return PluginOfModule;
}

// Reports modules named more than once, and modules whose plug-in the descriptor leaves out or
// does not enable. Public and private names are counted together, so one public and one private
// mention make "2 times".
std::vector<std::string> ComparePluginDependencies(const std::string& Module, const FBuildRules& Rules,
	const std::map<std::string, std::string>& PluginOfModule, const std::vector<FDeclaredPlugin>& Declared)
{
	const std::string BuildCs = Module + ".Build.cs";
	std::vector<std::string> Problems;
	std::map<std::string, int> Times;
	std::vector<std::string> Named;
	for (const std::vector<std::string>* Names : {&Rules.PublicModules, &Rules.PrivateModules})
	{
		for (const std::string& Name : *Names)
		{
			// The count before the increment is 0 only at the first mention, so Named holds each
			// module once, in the order of the Build.cs lists.
			if (Times[Name]++ == 0) Named.push_back(Name);
		}
	}
	for (const std::string& Name : Named)
	{
		if (Times[Name] > 1) Problems.push_back(BuildCs + " names " + Name + " " + std::to_string(Times[Name]) + " times");
		const auto Plugin = PluginOfModule.find(Name);
		// A module found in no plug-in needs no descriptor entry, so only its count is checked.
		if (Plugin == PluginOfModule.end()) continue;
		const auto Entry = std::find_if(Declared.begin(), Declared.end(), [&](const FDeclaredPlugin& Candidate) { return Candidate.Name == Plugin->second; });
		if (Entry == Declared.end()) Problems.push_back(BuildCs + " names " + Name + " of the plug-in " + Plugin->second + ", which the descriptor does not list");
		else if (!Entry->bEnabled) Problems.push_back(BuildCs + " names " + Name + " of the plug-in " + Plugin->second + ", which the descriptor lists as not enabled");
	}
	return Problems;
}
