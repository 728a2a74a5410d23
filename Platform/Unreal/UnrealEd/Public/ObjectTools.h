// ObjectTools: the editor's object utilities.
#pragma once

#include "CoreMinimal.h"

class UObject;

namespace ObjectTools
{
	// Every character an object name cannot hold, among them "/" and ".", becomes "_".
	UNREALED_API FString SanitizeObjectName(const FString& InObjectName);
	// Deletes the assets and their package files without asking the user, unless a listener of the
	// delete check refuses; each deleted asset is removed from the asset registry. The number deleted.
	UNREALED_API int32 ForceDeleteObjects(const TArray<UObject*>& InObjectsToDelete, bool bShowConfirmation = true);
}
