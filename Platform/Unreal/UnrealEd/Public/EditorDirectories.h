// FEditorDirectories: the folders the editor's file dialogs last used, one per kind of dialog.
// Headless they are kept for the session only; each starts at the project's content folder.
#pragma once

#include "CoreMinimal.h"

namespace ELastDirectory
{
	enum Type
	{
		UNR,
		BRUSH,
		FBX,
		FBX_ANIM,
		GENERIC_IMPORT,
		GENERIC_EXPORT,
		GENERIC_OPEN,
		GENERIC_SAVE,
		MESH_IMPORT_EXPORT,
		WORLD_ROOT,
		LEVEL,
		PROJECT,
		NEW_ASSET,
		MAX
	};
}

class UNREALED_API FEditorDirectories
{
public:
	static FEditorDirectories& Get();

	FString GetLastDirectory(const ELastDirectory::Type InLastDir) const;
	void SetLastDirectory(const ELastDirectory::Type InLastDir, const FString& InLastStr);

private:
	TMap<int32, FString> LastDirectories;
};
