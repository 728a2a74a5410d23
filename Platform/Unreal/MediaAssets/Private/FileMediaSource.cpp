#include "FileMediaSource.h"

#include "Misc/Paths.h"

FString UFileMediaSource::GetFullPath() const
{
	if (!FPaths::IsRelative(FilePath)) return FilePath;
	if (FilePath.StartsWith(TEXT("./"))) return FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir(), FilePath.RightChop(2));
	return FPaths::ConvertRelativePathToFull(FilePath);
}

FString UFileMediaSource::GetUrl() const
{
	return FString(TEXT("file://")) + GetFullPath();
}

bool UFileMediaSource::Validate() const
{
	return !FilePath.IsEmpty() && FPaths::FileExists(GetFullPath());
}
