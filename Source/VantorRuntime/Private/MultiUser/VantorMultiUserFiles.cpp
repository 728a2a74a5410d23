/*
 * Writes received bytes so that a reader of the target path finds either the old file or the new
 * one. The temporary's path passes from the first step to the second, and an empty path carries a
 * failure along, so the warning is given in one place.
 */
#include "VantorMultiUserFiles.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "VantorLog.h"

#include <atomic>

namespace VantorMultiUserFiles
{
	bool WriteWholeFile(const TArray<uint8>& Bytes, const FString& Path)
	{
		return MoveIntoPlace(WriteTemporaryBeside(Bytes, Path), Path);
	}

	FString WriteTemporaryBeside(const TArray<uint8>& Bytes, const FString& Path)
	{
		// Named as the core names its temporaries, so that its start-up sweep removes what a
		// killed editor left.
		static std::atomic<uint32> Written = 0;
		// The process id separates editors that share a folder, and the atomic counter separates
		// threads, e.g. 1.rec.tmp812-3.
		const FString Temporary = FString::Printf(TEXT("%s.tmp%u-%u"), *Path, FPlatformProcess::GetCurrentProcessId(), ++Written);
		FPlatformFileManager::Get().GetPlatformFile().CreateDirectoryTree(*FPaths::GetPath(Path));
		if (FFileHelper::SaveArrayToFile(Bytes, *Temporary)) return Temporary;
		IFileManager::Get().Delete(*Temporary);
		return FString();
	}

	bool MoveIntoPlace(const FString& Temporary, const FString& Path)
	{
		// Move takes the destination first; true allows it to replace an existing file.
		if (!Temporary.IsEmpty() && IFileManager::Get().Move(*Path, *Temporary, true)) return true;
		if (!Temporary.IsEmpty()) IFileManager::Get().Delete(*Temporary);
		UE_LOG(VantorLog, Warning, TEXT("[VantorMultiUser] Could not write the received file %s; the copy there is kept"), *Path);
		return false;
	}
}
