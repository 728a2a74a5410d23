// FPlatformApplicationMisc: the clipboard. Headless it is a process-wide text.
#pragma once

#include "CoreMinimal.h"

struct INPUTCORE_API FPlatformApplicationMisc
{
	static void ClipboardCopy(const TCHAR* Str);
	static void ClipboardPaste(FString& Dest);
};
