// IDesktopPlatform: the platform's file and folder dialogs. Headless, a dialog never blocks: a
// test scripts its answers in advance (see DesktopPlatformModule.h), as message dialogs are.
#pragma once

#include "CoreMinimal.h"

namespace EFileDialogFlags
{
	enum Type
	{
		None = 0x00,
		// More than one file may be chosen.
		Multiple = 0x01,
	};
}

class IDesktopPlatform
{
public:
	virtual ~IDesktopPlatform() = default;

	// True with the chosen folder in OutFolderName; false when cancelled, leaving it as it was.
	virtual bool OpenDirectoryDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) = 0;
	// True with the chosen files in OutFilenames; false when cancelled. FileTypes is
	// "Description|*.ext" pairs joined by "|".
	virtual bool OpenFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) = 0;
	// True with the file to write in OutFilenames; false when cancelled. Arguments as OpenFileDialog's.
	virtual bool SaveFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) = 0;
};
