// FPackageName: long package names ("/Game/Vantor/LensProfiles/Prime50") and their files. The
// "/Game/" root is the project's Content folder.
#pragma once

#include "Containers/UnrealString.h"

class COREUOBJECT_API FPackageName
{
public:
	static const FString& GetAssetPackageExtension();
	// False for a name outside "/Game/" or with a character a package name cannot hold.
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = FString());
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = FString());
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName);
	static bool DoesPackageExist(const FString& LongPackageName);
	static bool IsValidLongPackageName(const FString& InLongPackageName);
	// "/Game/A/B" of "/Game/A/B/C".
	static FString GetLongPackagePath(const FString& InLongPackageName);
	// "C" of "/Game/A/B/C".
	static FString GetShortName(const FString& LongName);
};
