// IDesktopPlatform: the platform's file and folder dialogs. Headless, a dialog never blocks: a
// test scripts its answers in advance (see DesktopPlatformModule.h), as message dialogs are.
#pragma once

#include "CoreMinimal.h"

class IDesktopPlatform
{
public:
	virtual ~IDesktopPlatform() = default;

	// True with the chosen folder in OutFolderName; false when cancelled, leaving it as it was.
	virtual bool OpenDirectoryDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) = 0;
};
