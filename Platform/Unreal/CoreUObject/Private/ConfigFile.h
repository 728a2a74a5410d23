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

	const FString* Find(const FString& Section, const FString& Key) const;
	void Set(const FString& Section, const FString& Key, const FString& Value);

private:
	TMap<FString, TMap<FString, FString>> Sections;
};
