#include "Misc/Paths.h"

#include "HAL/PlatformProcess.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
	FString WithTrailingSlash(FString Path)
	{
		if (!Path.EndsWith(TEXT("/"))) Path += TEXT("/");
		return Path;
	}

	FString Collapse(const FString& Path)
	{
		TArray<FString> Parts;
		Path.ParseIntoArray(Parts, TEXT("/"), true);
		TArray<FString> Kept;
		for (const FString& Part : Parts)
		{
			if (Part == TEXT(".")) continue;
			if (Part == TEXT("..") && Kept.Num() > 0 && Kept.Last() != TEXT(".."))
			{
				Kept.RemoveAt(Kept.Num() - 1);
				continue;
			}
			Kept.Add(Part);
		}
		FString Result = Path.StartsWith(TEXT("/")) ? FString(TEXT("/")) : FString();
		for (int32 Index = 0; Index < Kept.Num(); ++Index)
		{
			if (Index > 0) Result += TEXT("/");
			Result += Kept[Index];
		}
		if (Path.EndsWith(TEXT("/")) && !Result.EndsWith(TEXT("/"))) Result += TEXT("/");
		return Result;
	}
}

FString FPaths::ProjectDir()
{
	if (const char* FromEnvironment = std::getenv("UE_PROJECT_DIR"); FromEnvironment && *FromEnvironment)
	{
		return WithTrailingSlash(FString(UTF8_TO_TCHAR(FromEnvironment)));
	}
	return WithTrailingSlash(FString(UTF8_TO_TCHAR(std::filesystem::current_path().c_str())));
}

FString FPaths::EngineDir()
{
	const char* FromEnvironment = std::getenv("UE_ENGINE_DIR");
	return WithTrailingSlash(FString(UTF8_TO_TCHAR(FromEnvironment && *FromEnvironment ? FromEnvironment : UE_STANDIN_ENGINE_DIR)));
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(FPlatformProcess::BaseDir(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	const FString Path = InPath.Replace(TEXT("\\"), TEXT("/"));
	return Collapse(IsRelative(Path) ? WithTrailingSlash(BasePath) + Path : Path);
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	while (InPath.Contains(TEXT("//"))) InPath.ReplaceInline(TEXT("//"), TEXT("/"));
}

void FPaths::MakeStandardFilename(FString& InPath)
{
	if (InPath.IsEmpty()) return;
	FString Standardized = ConvertRelativePathToFull(InPath);
	RemoveDuplicateSlashes(Standardized);
	// The root folder is "/": every full path lies below it, reached from the base folder by one
	// ".." per folder of the base folder.
	FString ToRoot;
	const FString Base = FPlatformProcess::BaseDir();
	for (int32 Index = 1; Index < Base.Len(); ++Index)
	{
		if (Base[Index] == TEXT('/')) ToRoot += TEXT("../");
	}
	InPath = ToRoot + Standardized.Mid(1);
}

bool FPaths::FileExists(const FString& InPath)
{
	std::error_code Ignored;
	return std::filesystem::is_regular_file(TCHAR_TO_UTF8(*InPath), Ignored);
}

FString FPaths::GetPath(const FString& InPath)
{
	const FString Path = InPath.Replace(TEXT("\\"), TEXT("/"));
	for (int32 Index = Path.Len() - 1; Index >= 0; --Index)
		if (Path[Index] == TCHAR('/')) return Path.Left(Index);
	return FString();
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	const FString Path = InPath.Replace(TEXT("\\"), TEXT("/"));
	int32 NameStart = Path.Len();
	while (NameStart > 0 && Path[NameStart - 1] != TCHAR('/')) --NameStart;
	int32 NameEnd = Path.Len();
	for (int32 Index = Path.Len() - 1; Index >= NameStart; --Index)
	{
		if (Path[Index] != TCHAR('.')) continue;
		NameEnd = Index;
		break;
	}
	const int32 Start = bRemovePath ? NameStart : 0;
	return Path.Mid(Start, NameEnd - Start);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Path = InPath.Replace(TEXT("\\"), TEXT("/"));
	int32 Dot = INDEX_NONE;
	for (int32 Index = Path.Len() - 1; Index >= 0 && Path[Index] != TCHAR('/'); --Index)
	{
		if (Path[Index] != TCHAR('.')) continue;
		Dot = Index;
		break;
	}
	if (Dot == INDEX_NONE) return FString();
	return Path.RightChop(bIncludeDot ? Dot : Dot + 1);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	std::error_code Ignored;
	return std::filesystem::is_directory(TCHAR_TO_UTF8(*InPath), Ignored);
}
