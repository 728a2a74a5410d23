/*
 * Builds the paths of the synchronised project files and checks received ones. The project folder
 * ends in a slash, so names are appended directly.
 */
#include "VantorMultiUserFolders.h"

#include "Misc/Paths.h"

namespace VantorMultiUserFolders
{
	FString ProjectFolder()
	{
		return FPaths::ProjectDir();
	}

	FString Recordings()
	{
		return ProjectFolder() + TEXT("Recordings");
	}

	FString RecordingsBackup()
	{
		return ProjectFolder() + TEXT("RecordingsBackup");
	}

	FString Snapshots()
	{
		return ProjectFolder() + TEXT("Snapshots");
	}

	FString SnapshotsBackup()
	{
		return ProjectFolder() + TEXT("SnapshotsBackup");
	}

	FString ProjectSettingsFile()
	{
		return ProjectFolder() + TEXT("ProjectSettings.cfg");
	}

	// Splits at the first slash: "Recordings/7_A.rec" passes, while "Recordings/a/b.rec" leaves
	// "a/b.rec" as the name and is refused, as is "recordings/7.rec" for its case.
	bool IsSynchronisedPath(const FString& RelativePath)
	{
		if (RelativePath.Contains(TEXT("\\")) || RelativePath.Contains(TEXT(":"))) return false;
		FString Folder;
		FString Name;
		if (!RelativePath.Split(TEXT("/"), &Folder, &Name, ESearchCase::CaseSensitive)) return false;
		const bool bKnownFolder = Folder.Equals(TEXT("Recordings"), ESearchCase::CaseSensitive) || Folder.Equals(TEXT("Snapshots"), ESearchCase::CaseSensitive);
		return bKnownFolder && !Name.IsEmpty() && !Name.Contains(TEXT("/")) && Name != TEXT("..") && Name != TEXT(".");
	}
}
