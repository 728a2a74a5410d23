// Texts and identifiers between the core's records and the engine's records. The core keeps
// its bytes as given, as UTF-8, whatever the locale: paths, names and messages cross as UTF-8
// both ways, so a character outside ASCII reaches the file system, the take files and the
// companion app unchanged and comes back as the same character.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"
#include "UObject/Object.h"

#include "Tessaly/SceneRecords.h"
#include "Tessaly/String.h"

#include <cstring>
#include <string>

// A null text reads as empty.
inline FString CoreStringToFString(const ANSICHAR* Characters)
{
	return Characters ? FString(UTF8_TO_TCHAR(Characters)) : FString();
}

inline FString CoreStringToFString(const String& Text)
{
	return CoreStringToFString(Text.c_str());
}

// A fixed-size text field of a core record, read up to its terminator or its end.
template <int32 Size>
FString CoreTextFieldToFString(const ANSICHAR (&Field)[Size])
{
	return CoreStringToFString(std::string(Field, strnlen(Field, Size)).c_str());
}

inline String FStringToCoreString(const FString& Text)
{
	return String(TCHAR_TO_UTF8(*Text));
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
