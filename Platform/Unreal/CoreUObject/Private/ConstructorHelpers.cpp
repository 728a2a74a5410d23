/*
 * Logs failed constructor lookups and completes object paths that lack an object name.
 */
#include "UObject/ConstructorHelpers.h"

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

void ConstructorHelpers::FailedToFind(const TCHAR* ObjectToFind)
{
	UE_LOG(LogUObjectGlobals, Error, TEXT("CDO Constructor: Failed to find %s"), ObjectToFind);
}

FString ConstructorHelpers::ObjectPathOf(const TCHAR* ObjectToFind)
{
	FString Path(ObjectToFind);
	if (Path.Contains(TEXT("."))) return Path;
	FString ShortName;
	Path.Split(TEXT("/"), nullptr, &ShortName, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	// "/Game/Props/Tree" becomes "/Game/Props/Tree.Tree", the asset named after its package.
	return Path + TEXT(".") + ShortName;
}
