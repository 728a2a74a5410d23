// How the multi-user integration writes a received file: whole to a temporary file beside it,
// then moved over it, so that a write cut short leaves the older copy in place.
#pragma once

#include "CoreMinimal.h"

namespace VantorMultiUserFiles
{
	// False with a warning when the file could not be written; the file at Path is then unchanged.
	bool WriteWholeFile(const TArray<uint8>& Bytes, const FString& Path);
	// The two halves of WriteWholeFile, for files written side by side and put in place in order.
	// The temporary file written beside Path, or empty when it could not be (none is left then);
	// safe on any thread.
	FString WriteTemporaryBeside(const TArray<uint8>& Bytes, const FString& Path);
	// Moves what WriteTemporaryBeside wrote over Path; false with WriteWholeFile's warning.
	bool MoveIntoPlace(const FString& Temporary, const FString& Path);
}
