/*
 * Parses ini text into a map of sections and writes it back, either whole or merged into the lines
 * already in a file. Read keeps only sections and entries, so MergeInto works on the raw lines
 * instead to preserve comments and layout. Both ways of writing end in WriteConfigText.
 */
#include "ConfigFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

FConfigFile FConfigFile::Read(const FString& Path)
{
	FConfigFile File;
	std::ifstream Stream(TCHAR_TO_UTF8(*Path));
	std::string Line;
	FString Section;
	while (std::getline(Stream, Line))
	{
		// getline strips only the line feed, so CRLF files leave a carriage return here.
		if (!Line.empty() && Line.back() == '\r') Line.pop_back();
		const FString Text = FString(UTF8_TO_TCHAR(Line.c_str())).TrimStartAndEnd();
		if (Text.IsEmpty() || Text.StartsWith(TEXT(";"))) continue;
		if (Text.StartsWith(TEXT("[")) && Text.EndsWith(TEXT("]")))
		{
			// "[Core]" has length 6, so Mid(1, 4) gives "Core".
			Section = Text.Mid(1, Text.Len() - 2);
			continue;
		}
		FString Key, Value;
		// Entries above the first section header are dropped. The split is at the first equals
		// sign: "A=B=C" gives key "A" and value "B=C".
		if (!Section.IsEmpty() && Text.Split(TEXT("="), &Key, &Value))
		{
			File.Set(Section, Key.TrimEnd(), Value.TrimStart());
		}
	}
	return File;
}

namespace
{
	bool WriteConfigText(const FString& Path, const std::string& Text);

	std::string ConfigEntryLine(const FString& Key, const FString& Value)
	{
		return std::string(TCHAR_TO_UTF8(*Key)) + '=' + TCHAR_TO_UTF8(*Value);
	}
}

bool FConfigFile::Write(const FString& Path) const
{
	std::ostringstream Text;
	for (const auto& Section : Sections)
	{
		Text << '[' << TCHAR_TO_UTF8(*Section.Key) << "]\n";
		for (const auto& Entry : Section.Value)
		{
			Text << ConfigEntryLine(Entry.Key, Entry.Value) << '\n';
		}
		Text << '\n';
	}
	return WriteConfigText(Path, Text.str());
}

bool FConfigFile::MergeInto(const FString& Path) const
{
	std::vector<std::string> Lines;
	{
		// The inner scope closes this stream before the file is replaced. A missing file gives no
		// lines, so the merge then writes just the pending entries.
		std::ifstream Stream(TCHAR_TO_UTF8(*Path));
		std::string Line;
		while (std::getline(Stream, Line))
		{
			if (!Line.empty() && Line.back() == '\r') Line.pop_back();
			Lines.push_back(Line);
		}
	}
	// A working copy: entries leave it as they are written, so what remains after the last line
	// belongs to sections the file lacks.
	TMap<FString, TMap<FString, FString>> Pending = Sections;
	// Where each section's last entry is, so that its new keys follow it.
	auto FlushSection = [&](const FString& Section, std::vector<std::string>& Out) {
		if (TMap<FString, FString>* Entries = Pending.Find(Section))
		{
			// Steps back over trailing blank lines. With Out holding "[A]", "X=1" and "", At goes
			// from 3 to 2 and new keys land right under "X=1".
			size_t At = Out.size();
			while (At > 0 && FString(UTF8_TO_TCHAR(Out[At - 1].c_str())).TrimStartAndEnd().IsEmpty()) --At;
			std::vector<std::string> Added;
			for (const auto& Entry : *Entries) Added.push_back(ConfigEntryLine(Entry.Key, Entry.Value));
			Out.insert(Out.begin() + static_cast<std::ptrdiff_t>(At), Added.begin(), Added.end());
			Pending.Remove(Section);
		}
	};
	std::vector<std::string> Out;
	FString Section;
	for (const std::string& Line : Lines)
	{
		const FString Text = FString(UTF8_TO_TCHAR(Line.c_str())).TrimStartAndEnd();
		if (Text.StartsWith(TEXT("[")) && Text.EndsWith(TEXT("]")))
		{
			// Must run before the new header is pushed, or the old section's new keys would end up
			// below it.
			FlushSection(Section, Out);
			Section = Text.Mid(1, Text.Len() - 2);
			Out.push_back(Line);
			continue;
		}
		FString Key, Value;
		TMap<FString, FString>* Entries = Pending.Find(Section);
		if (Entries && !Text.StartsWith(TEXT(";")) && Text.Split(TEXT("="), &Key, &Value))
		{
			if (const FString* NewValue = Entries->Find(Key.TrimEnd()))
			{
				Out.push_back(ConfigEntryLine(Key.TrimEnd(), *NewValue));
				// Removed so that FlushSection does not add the key a second time.
				Entries->Remove(Key.TrimEnd());
				continue;
			}
		}
		Out.push_back(Line);
	}
	FlushSection(Section, Out);
	for (const auto& Rest : Pending)
	{
		if (!Out.empty() && !Out.back().empty()) Out.push_back(std::string());
		Out.push_back('[' + std::string(TCHAR_TO_UTF8(*Rest.Key)) + ']');
		for (const auto& Entry : Rest.Value) Out.push_back(ConfigEntryLine(Entry.Key, Entry.Value));
	}
	std::string Text;
	for (const std::string& Line : Out) Text += Line + '\n';
	return WriteConfigText(Path, Text);
}

namespace
{
bool WriteConfigText(const FString& Path, const std::string& Text)
{
	const std::filesystem::path Target(TCHAR_TO_UTF8(*Path));
	std::filesystem::path Temporary = Target;
	Temporary += ".tmp";
	std::error_code Error;
	// The result is not checked here: if the folder is missing, the stream below fails and false
	// is returned.
	std::filesystem::create_directories(Target.parent_path(), Error);
	{
		std::ofstream Stream(Temporary, std::ios::binary | std::ios::trunc);
		Stream << Text;
		// Flushed before the rename so that a failed write leaves the target untouched.
		if (!Stream.flush()) return false;
	}
	std::filesystem::rename(Temporary, Target, Error);
	return !Error;
}
}

const FString* FConfigFile::Find(const FString& Section, const FString& Key) const
{
	const TMap<FString, FString>* Entries = Sections.Find(Section);
	// Points into this object's own map, so it must not be kept past a later Set or the object's
	// end.
	return Entries ? Entries->Find(Key) : nullptr;
}

void FConfigFile::Set(const FString& Section, const FString& Key, const FString& Value)
{
	Sections.FindOrAdd(Section).Add(Key, Value);
}
