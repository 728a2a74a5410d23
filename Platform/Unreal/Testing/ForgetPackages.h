// Lets the packages below a folder leave memory, as after an editor restart: their objects are
// released and collected, their files stay, and the next load reads them from disk.
#pragma once

#include "CoreMinimal.h"

namespace PackageTest
{
	// Every package whose name starts with FolderPath ("/Game/Some/Folder/").
	void ForgetPackagesUnder(const FString& FolderPath);
}
