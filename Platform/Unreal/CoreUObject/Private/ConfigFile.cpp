#include "ConfigFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

FConfigFile FConfigFile::Read(const FString& Path)
{
	FConfigFile File;
	std::ifstream Stream(TCHAR_TO_UTF8(*Path));
	std::string Line;
	FString Section;
	while (std::getline(Stream, Line))
	{
		if (!Line.empty() && Line.back() == '\r') Line.pop_back();
		const FString Text = FString(UTF8_TO_TCHAR(Line.c_str())).TrimStartAndEnd();
		if (Text.IsEmpty() || Text.StartsWith(TEXT(";"))) continue;
		if (Text.StartsWith(TEXT("[")) && Text.EndsWith(TEXT("]")))
		{
			Section = Text.Mid(1, Text.Len() - 2);
			continue;
		}
		FString Key, Value;
		if (!Section.IsEmpty() && Text.Split(TEXT("="), &Key, &Value))
		{
			File.Set(Section, Key.TrimEnd(), Value.TrimStart());
		}
	}
	return File;
}

bool FConfigFile::Write(const FString& Path) const
{
	std::ostringstream Text;
	for (const auto& Section : Sections)
	{
		Text << '[' << TCHAR_TO_UTF8(*Section.Key) << "]\n";
		for (const auto& Entry : Section.Value)
		{
			Text << TCHAR_TO_UTF8(*Entry.Key) << '=' << TCHAR_TO_UTF8(*Entry.Value) << '\n';
		}
		Text << '\n';
	}
	const std::filesystem::path Target(TCHAR_TO_UTF8(*Path));
	std::filesystem::path Temporary = Target;
	Temporary += ".tmp";
	std::error_code Error;
	std::filesystem::create_directories(Target.parent_path(), Error);
	{
		std::ofstream Stream(Temporary, std::ios::binary | std::ios::trunc);
		Stream << Text.str();
		if (!Stream.flush()) return false;
	}
	std::filesystem::rename(Temporary, Target, Error);
	return !Error;
}

const FString* FConfigFile::Find(const FString& Section, const FString& Key) const
{
	const TMap<FString, FString>* Entries = Sections.Find(Section);
	return Entries ? Entries->Find(Key) : nullptr;
}

void FConfigFile::Set(const FString& Section, const FString& Key, const FString& Value)
{
	Sections.FindOrAdd(Section).Add(Key, Value);
}
