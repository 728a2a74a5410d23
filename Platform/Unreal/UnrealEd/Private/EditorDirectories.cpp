#include "EditorDirectories.h"

#include "Misc/Paths.h"

FEditorDirectories& FEditorDirectories::Get()
{
	static FEditorDirectories Directories;
	return Directories;
}

FString FEditorDirectories::GetLastDirectory(const ELastDirectory::Type InLastDir) const
{
	const FString* Remembered = LastDirectories.Find(InLastDir);
	return Remembered ? *Remembered : FPaths::ProjectContentDir();
}

void FEditorDirectories::SetLastDirectory(const ELastDirectory::Type InLastDir, const FString& InLastStr)
{
	if (InLastDir >= 0 && InLastDir < ELastDirectory::MAX) LastDirectories.Add(InLastDir, InLastStr);
}
