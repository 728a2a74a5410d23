// FPackageName: long package names ("/Game/Vantor/LensProfiles/Prime50") and their files. The
// "/Game/" root is the project's Content folder; other roots are mounted on a content folder
// (a plug-in's "/<Name>/" on its Content folder, which the plug-in manager mounts).
#pragma once

#include "Containers/UnrealString.h"

class COREUOBJECT_API FPackageName
{
public:
	static const FString& GetAssetPackageExtension();
	// A root ("/Vantor/", with both slashes) on the folder its packages are in. Mounting a root
	// again moves it to the new folder.
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static bool MountPointExists(const FString& RootPath);
	// False for a name outside "/Game/" and the mounted roots or with a character a package name
	// cannot hold.
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = FString());
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = FString());
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName);
	static bool DoesPackageExist(const FString& LongPackageName);
	static bool IsValidLongPackageName(const FString& InLongPackageName);
	// "/Game/A/B" of "/Game/A/B/C".
	static FString GetLongPackagePath(const FString& InLongPackageName);
	// "C" of "/Game/A/B/C".
	static FString GetShortName(const FString& LongName);
	// The name of the asset of a package named after it: "C" of "/Game/A/B/C".
	static FString GetLongPackageAssetName(const FString& InLongPackageName) { return GetShortName(InLongPackageName); }
};
