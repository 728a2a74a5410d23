// FEditorFileUtils: the editor's save and load commands.
#pragma once

#include "CoreMinimal.h"

class UNREALED_API FEditorFileUtils
{
public:
	// Saves the editor world's level. A never-saved level ("/Temp/...") asks for a name in the
	// save dialog; false when that is cancelled or the save fails. Saving under a new name
	// moves the world into the new package.
	static bool SaveCurrentLevel();
	// Replaces the editor world with the level of a package name ("/Game/Maps/Stage") or of its
	// file under a content folder, broadcasting the map change. False, with an Error logged, for
	// a name that is neither.
	static bool LoadMap(const FString& Filename, bool LoadAsTemplate = false, bool bShowProgress = true);
	// The level picker: the user chooses a level to open. Headless it is only recorded.
	static void LoadMap();
	// Whether the object path ("/Game/Maps/Stage.Stage") or package name names a level's package.
	// Levels write no map file here, so a level counts once the editor opened or saved it, or
	// when its package is on disk.
	static bool IsMapPackageAsset(const FString& ObjectPath);
};

namespace UE::StandIn
{
	// The answer of the next save dialog: a package path ("/Game/Maps/Set"), or empty for Cancel.
	// A save dialog without a scripted answer is reported as unscripted and is cancelled.
	UNREALED_API void ScriptSaveAsAnswer(const FString& PackageName);
	UNREALED_API int32 GetNumSaveDialogsShown();
	UNREALED_API int32 GetNumLevelPickersShown();
	// The editor opened or saved a level in that package: what writing its map file records.
	UNREALED_API void NoteLevelPackage(const FString& PackageName);
}
