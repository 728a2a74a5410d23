#include "HAL/PlatformApplicationMisc.h"

namespace
{
	FString& ClipboardText()
	{
		static FString Text;
		return Text;
	}
}

void FPlatformApplicationMisc::ClipboardCopy(const TCHAR* Str)
{
	ClipboardText() = Str;
}

void FPlatformApplicationMisc::ClipboardPaste(FString& Dest)
{
	Dest = ClipboardText();
}
