// FPaths: the project's folders. The project folder is given to the process before it starts
// (UE_PROJECT_DIR), as the engine reads it from its command line before any module loads.
#pragma once

#include "Containers/UnrealString.h"

class CORE_API FPaths
{
public:
	// Ends with "/"; the working folder when none was given.
	static FString ProjectDir();
	static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
	// Joins with single separators.
	static FString Combine(const FString& A, const FString& B);
	static FString Combine(const FString& A, const FString& B, const FString& C) { return Combine(Combine(A, B), C); }
};
