// An ini file: sections of "Key=Value" lines, kept in file order.
#pragma once

#include "CoreMinimal.h"

class FConfigFile
{
public:
	// Empty when the file does not exist or cannot be read.
	static FConfigFile Read(const FString& Path);
	// Whole, through a temporary file renamed into place.
	bool Write(const FString& Path) const;
	// Into the file as it is: a key already there gets its new value on its own line, a new key
	// goes to the end of its section, a new section to the end; every other line is kept.
	bool MergeInto(const FString& Path) const;
	bool IsEmpty() const { return Sections.IsEmpty(); }

	const FString* Find(const FString& Section, const FString& Key) const;
	void Set(const FString& Section, const FString& Key, const FString& Value);

private:
	TMap<FString, TMap<FString, FString>> Sections;
};
