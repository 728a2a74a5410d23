// Texts and identifiers between the core's 8-bit records and the engine's records. The core
// keeps 8-bit text: characters above 127 reach it as '?'.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/Object.h"

#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

inline FString CoreStringToFString(const String& Text)
{
	const char* Characters = Text.c_str();
	return Characters ? FString(ANSI_TO_TCHAR(Characters)) : FString();
}

inline String FStringToCoreString(const FString& Text)
{
	return String(TCHAR_TO_ANSI(*Text));
}

// Take names reach the core as UTF-8 from the companion app and the take files: read as such,
// an "é" stays one character.
inline FString Utf8CoreStringToFString(const String& Text)
{
	const char* Characters = Text.c_str();
	return Characters ? FString(UTF8_TO_TCHAR(Characters)) : FString();
}

// File paths cross as UTF-8, the file system's encoding here, so a folder name outside ASCII
// still names the same folder.
inline String FilePathToCoreString(const FString& Path)
{
	return String(TCHAR_TO_UTF8(*Path));
}

// The object path of a loaded asset, empty without one.
inline String ObjectPathToCoreString(const UObject* Object)
{
	return Object ? FStringToCoreString(Object->GetPathName()) : String();
}

inline Tessaly::AssetIdentifier ToCoreAssetIdentifier(const FVantorAssetIdentifier& Identifier)
{
	Tessaly::AssetIdentifier Result;
	Result.ID = Identifier.Identifier.Identifier;
	Result.AssetPath = FStringToCoreString(Identifier.AssetPath.ToString());
	return Result;
}

inline FVantorAssetIdentifier CoreAssetIdentifierToFVantorAssetIdentifier(const Tessaly::AssetIdentifier& Identifier)
{
	FVantorAssetIdentifier Result;
	Result.Identifier.Identifier = Identifier.ID;
	Result.AssetPath = FText::FromString(CoreStringToFString(Identifier.AssetPath));
	return Result;
}
