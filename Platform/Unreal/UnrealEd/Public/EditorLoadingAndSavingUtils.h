// UEditorLoadingAndSavingUtils: saving packages from editor code.
#pragma once

#include "CoreMinimal.h"

class UPackage;

class UNREALED_API UEditorLoadingAndSavingUtils
{
public:
	// Saves each package to its file (only the dirty ones with bOnlyDirty); false when any fails.
	static bool SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty);
};
