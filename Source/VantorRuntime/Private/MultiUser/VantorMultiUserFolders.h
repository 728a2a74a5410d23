// The project's folders and files that multi-user sessions copy between editors.
#pragma once

#include "CoreMinimal.h"

namespace VantorMultiUserFolders
{
	FString ProjectFolder();
	FString Recordings();
	FString RecordingsBackup();
	FString Snapshots();
	FString SnapshotsBackup();
	FString ProjectSettingsFile();
	// Whether a received entry's path is one file directly in "Recordings/" or "Snapshots/":
	// relative, forward slashes only, no parent step, no drive, no sub-folder.
	bool IsSynchronisedPath(const FString& RelativePath);
}
