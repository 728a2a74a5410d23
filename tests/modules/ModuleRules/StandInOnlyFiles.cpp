#include "StandInOnlyFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{
	bool IsCode(const std::filesystem::path& Path)
	{
		// Compared with the dot and in exact case, so Build.cs files and other non-C++ files are
		// not searched.
		static const std::set<std::string> Extensions = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
		return Extensions.count(Path.extension().string()) > 0;
	}

	std::string CodeOf(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::stringstream Text;
		Text << File.rdbuf();
		// Cuts from // up to the line's end but keeps the newline, so a commented-out include or
		// call is not found and the following line stays separate.
		return std::regex_replace(Text.str(), std::regex(R"(//[^\n]*)"), "");
	}

	std::set<std::string> HarnessHeaders(const std::filesystem::path& HarnessRoot)
	{
		std::set<std::string> Headers;
		std::error_code Error;
		// Given an error code, the iterator starts at its end when the folder cannot be opened.
		// The set is then empty, and no include counts as a harness header.
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(HarnessRoot, Error))
		{
			if (Entry.is_regular_file() && Entry.path().extension() == ".h")
			{
				// Stored as an include would spell it, with forward slashes: Sub/Frame.h for a
				// header in the root's folder Sub. CheckFile looks headers up by exactly this
				// text.
				Headers.insert(Entry.path().lexically_relative(HarnessRoot).generic_string());
			}
		}
		return Headers;
	}

	void CheckFile(const std::filesystem::path& File, const std::string& Name, const std::set<std::string>& Harness, std::vector<std::string>& Findings)
	{
		const std::string Code = CodeOf(File);
		// Takes both the quoted and the angled form, with spaces allowed after the #. Group 1 is
		// the path between the delimiters.
		static const std::regex Include(R"re(#\s*include\s*[<"]([^>"]+)[>"])re");
		for (auto It = std::sregex_iterator(Code.begin(), Code.end(), Include); It != std::sregex_iterator(); ++It)
		{
			const std::string Header = (*It)[1];
			// rfind from position 0 can match only at the start, so this is a prefix test:
			// gtest/gtest.h matches, my/gtest/x.h does not.
			if (Header.rfind("gtest/", 0) == 0 || Header.rfind("gmock/", 0) == 0)
			{
				Findings.push_back(Name + " includes the test framework's header " + Header);
			}
			else if (Harness.count(Header))
			{
				Findings.push_back(Name + " includes the stand-in's test harness header " + Header);
			}
		}
		// Spaces around the :: are allowed, and the closing word boundary keeps a longer name such
		// as UE::StandInOther from matching. A file gets one line however often it uses the
		// namespace.
		if (std::regex_search(Code, std::regex(R"(\bUE\s*::\s*StandIn\b)")))
		{
			Findings.push_back(Name + " calls into the stand-in's UE::StandIn namespace");
		}
	}

	// Puts everything a folder lacks into one line, so a folder Loose with only Private/ reads "it
	// has no Loose.Build.cs, Public/".
	void CheckModuleFolder(const std::filesystem::path& Folder, const std::string& Name, std::vector<std::string>& Findings)
	{
		std::vector<std::string> Missing;
		const std::string Module = Folder.filename().string();
		if (!std::filesystem::is_regular_file(Folder / (Module + ".Build.cs"))) Missing.push_back(Module + ".Build.cs");
		if (!std::filesystem::is_directory(Folder / "Public")) Missing.push_back("Public/");
		if (!std::filesystem::is_directory(Folder / "Private")) Missing.push_back("Private/");
		if (Missing.empty()) return;
		std::string Line = Name + " is not a module folder: it has no ";
		for (size_t Index = 0; Index < Missing.size(); ++Index) Line += (Index ? ", " : "") + Missing[Index];
		Findings.push_back(Line);
	}
}

std::vector<std::string> FindStandInOnlyFiles(const std::filesystem::path& SourceRoot, const std::filesystem::path& HarnessRoot)
{
	std::vector<std::string> Findings;
	const std::set<std::string> Harness = HarnessHeaders(HarnessRoot);
	const std::filesystem::path Base = SourceRoot.parent_path();
	std::vector<std::filesystem::path> Entries;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(SourceRoot)) Entries.push_back(Entry.path());
	// Sorted, so the findings read the same on every file system.
	std::sort(Entries.begin(), Entries.end());
	for (const std::filesystem::path& Entry : Entries)
	{
		const std::string Name = Entry.lexically_relative(Base).generic_string();
		// Only direct children of the root have to be module folders; deeper folders are just
		// walked through. A code file lying directly in the root is still checked.
		if (std::filesystem::is_directory(Entry) && Entry.parent_path() == SourceRoot) CheckModuleFolder(Entry, Name, Findings);
		else if (std::filesystem::is_regular_file(Entry) && IsCode(Entry)) CheckFile(Entry, Name, Harness, Findings);
	}
	return Findings;
}

std::vector<std::string> FindCallsOf(const std::filesystem::path& SourceRoot, const std::string& Function)
{
	std::vector<std::string> Files;
	// "std::atexit" becomes \bstd\s*::\s*atexit\s*\(, which also finds "std :: atexit (" but not a
	// call written without std::. The name goes in unescaped, so it must hold no characters
	// special to a regular expression.
	const std::regex Call("\\b" + std::regex_replace(Function, std::regex("::"), "\\s*::\\s*") + "\\s*\\(");
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(SourceRoot))
	{
		if (Entry.is_regular_file() && IsCode(Entry.path()) && std::regex_search(CodeOf(Entry.path()), Call))
		{
			Files.push_back(Entry.path().lexically_relative(SourceRoot.parent_path()).generic_string());
		}
	}
	std::sort(Files.begin(), Files.end());
	return Files;
}
