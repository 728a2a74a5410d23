#include "Misc/PackageName.h"

#include "Containers/StringConv.h"
#include "Misc/Paths.h"

#include <filesystem>

namespace
{
	const FString GameRoot = TEXT("/Game/");
	// What the engine refuses in a package name, among them "." and the path separators of files.
	const FString InvalidCharacters = TEXT("\\:*?\"<>|' ,.&!~\n\r\t@#");
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension = TEXT(".uasset");
	return Extension;
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName)
{
	if (!InLongPackageName.StartsWith(GameRoot, ESearchCase::CaseSensitive) || InLongPackageName.EndsWith(TEXT("/")) || InLongPackageName.Contains(TEXT("//")))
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
	if (!IsValidLongPackageName(InLongPackageName)) return false;
	OutFilename = FPaths::ProjectContentDir() + InLongPackageName.RightChop(GameRoot.Len()) + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	TryConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension);
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName)
{
	const FString ContentDir = FPaths::ProjectContentDir();
	if (!InFilename.StartsWith(ContentDir, ESearchCase::CaseSensitive)) return false;
	FString Relative = InFilename.RightChop(ContentDir.Len());
	if (Relative.EndsWith(GetAssetPackageExtension())) Relative = Relative.LeftChop(GetAssetPackageExtension().Len());
	OutPackageName = GameRoot + Relative;
	return IsValidLongPackageName(OutPackageName);
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName)
{
	FString Filename;
	std::error_code Error;
	return TryConvertLongPackageNameToFilename(LongPackageName, Filename, GetAssetPackageExtension())
		&& std::filesystem::is_regular_file(TCHAR_TO_UTF8(*Filename), Error);
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	FString Path;
	return InLongPackageName.Split(TEXT("/"), &Path, nullptr, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? Path : FString();
}

FString FPackageName::GetShortName(const FString& LongName)
{
	FString Short;
	return LongName.Split(TEXT("/"), nullptr, &Short, ESearchCase::CaseSensitive, ESearchDir::FromEnd) ? Short : LongName;
}
