/*
 * Translates between long package names and file paths by swapping a mounted root for its content
 * folder and back. Every conversion resolves its root from one shared table plus "/Game/", which
 * is handled apart because the table does not hold it. Names pass the validity check in both
 * directions, and the existence test is a conversion followed by a look at the disk.
 */
#include "Misc/PackageName.h"

#include "Containers/StringConv.h"
#include "Misc/Paths.h"

#include <filesystem>

namespace
{
	const FString GameRoot = TEXT("/Game/");
	// What the engine refuses in a package name, among them "." and the path separators of files.
	const FString InvalidCharacters = TEXT("\\:*?\"<>|' ,.&!~\n\r\t@#");

	struct FMountPoint
	{
		FString RootPath;
		FString ContentPath;
	};

	// The mounted roots besides "/Game/", in mounting order.
	TArray<FMountPoint>& MountPoints()
	{
		static TArray<FMountPoint> Mounted;
		return Mounted;
	}

	// The root a long package name starts with, with its content folder.
	bool FindMountPoint(const FString& LongPackageName, FMountPoint& OutMount)
	{
		// "/Game/" is tested first, so an entry registered under that same root is not found by
		// name.
		if (LongPackageName.StartsWith(GameRoot, ESearchCase::CaseSensitive))
		{
			OutMount = {GameRoot, FPaths::ProjectContentDir()};
			return true;
		}
		// The first match in mounting order wins, which matters when one root is a prefix of
		// another.
		for (const FMountPoint& Mount : MountPoints())
		{
			if (LongPackageName.StartsWith(Mount.RootPath, ESearchCase::CaseSensitive))
			{
				OutMount = Mount;
				return true;
			}
		}
		return false;
	}
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	// Removing first makes a repeated registration replace the folder, and moves the root to the
	// end of the search order.
	UnRegisterMountPoint(RootPath, ContentPath);
	MountPoints().Add({RootPath, ContentPath.EndsWith(TEXT("/")) ? ContentPath : ContentPath + TEXT("/")});
}

// The root alone identifies a mount; the content path is ignored.
void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString&)
{
	MountPoints().RemoveAll([&RootPath](const FMountPoint& Mount) { return Mount.RootPath.Equals(RootPath); });
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	FMountPoint Mount;
	// The lookup also accepts names below a root, hence the comparison: "/Game/Maps/" finds
	// "/Game/" but is not itself a mount.
	return FindMountPoint(RootPath, Mount) && Mount.RootPath.Equals(RootPath);
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension = TEXT(".uasset");
	return Extension;
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName)
{
	FMountPoint Mount;
	if (!FindMountPoint(InLongPackageName, Mount) || InLongPackageName.EndsWith(TEXT("/")) || InLongPackageName.Contains(TEXT("//")))
	{
		return false;
	}
	for (TCHAR Character : InLongPackageName.ToStdString())
	{
		if (InvalidCharacters.ToStdString().find(Character) != std::u16string::npos) return false;
	}
	return true;
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	FMountPoint Mount;
	if (!IsValidLongPackageName(InLongPackageName) || !FindMountPoint(InLongPackageName, Mount)) return false;
	// For "/Game/Maps/Town" the six characters of "/Game/" are cut, and "Maps/Town" goes between
	// the content folder and the extension. On failure OutFilename is left untouched.
	OutFilename = Mount.ContentPath + InLongPackageName.RightChop(Mount.RootPath.Len()) + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	// The result can be dropped, as Filename stays empty on failure.
	TryConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension);
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName)
{
	// A copy, so that "/Game/" can go in front without entering the shared table.
	TArray<FMountPoint> Mounts = MountPoints();
	Mounts.Insert({GameRoot, FPaths::ProjectContentDir()}, 0);
	for (const FMountPoint& Mount : Mounts)
	{
		if (!InFilename.StartsWith(Mount.ContentPath, ESearchCase::CaseSensitive)) continue;
		FString Relative = InFilename.RightChop(Mount.ContentPath.Len());
		if (Relative.EndsWith(GetAssetPackageExtension())) Relative = Relative.LeftChop(GetAssetPackageExtension().Len());
		OutPackageName = Mount.RootPath + Relative;
		// Another extension is not stripped, so its "." makes the name invalid. OutPackageName has
		// been written even when this returns false.
		return IsValidLongPackageName(OutPackageName);
	}
	return false;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName)
{
	FString Filename;
	std::error_code Error;
	// With the error code overload a file system error gives false instead of an exception.
	return TryConvertLongPackageNameToFilename(LongPackageName, Filename, GetAssetPackageExtension())
		&& std::filesystem::is_regular_file(TCHAR_TO_UTF8(*Filename), Error);
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	FString Path;
	// "/Game/Maps/Town" gives "/Game/Maps"; a name without a slash gives an empty string.
	return InLongPackageName.Split(TEXT("/"), &Path, nullptr, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? Path : FString();
}

FString FPackageName::GetShortName(const FString& LongName)
{
	FString Short;
	return LongName.Split(TEXT("/"), nullptr, &Short, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? Short : LongName;
}
