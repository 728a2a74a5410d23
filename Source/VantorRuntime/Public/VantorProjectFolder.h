// FVantorProjectFolder: a folder of the open project, the engine's project folder followed by a
// fixed name. It is read once, when first used: modules initialise statically before the engine
// has settled its project (a test program sets it in main). It reads as the FString it holds.
#pragma once

#include "CoreMinimal.h"

#include <mutex>

class VANTORRUNTIME_API FVantorProjectFolder
{
public:
	explicit FVantorProjectFolder(const TCHAR* InName) : Name(InName) {}
	FVantorProjectFolder(const FVantorProjectFolder&) = delete;
	FVantorProjectFolder& operator=(const FVantorProjectFolder&) = delete;

	const FString& Get() const;
	operator const FString&() const { return Get(); }
	const TCHAR* operator*() const { return *Get(); }

	friend FString operator+(const FVantorProjectFolder& Folder, const TCHAR* Tail) { return Folder.Get() + Tail; }
	friend FString operator+(const FVantorProjectFolder& Folder, const FString& Tail) { return Folder.Get() + Tail; }
	friend FString operator/(const FVantorProjectFolder& Folder, const FString& Tail) { return Folder.Get() / Tail; }

private:
	const TCHAR* Name;
	mutable std::once_flag Once;
	mutable FString Path;
};
