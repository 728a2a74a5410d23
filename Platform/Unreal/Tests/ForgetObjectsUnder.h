// Drops what a case left in memory under the package roots ("/Game/Events/"), kept alive or not,
// so that the next case of the program makes and loads its own objects of those names, as in a
// fresh process.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

inline void ForgetObjectsUnder(const TArray<FString>& Roots)
{
	TArray<UObject*> Left;
	for (TObjectIterator<UObject> It; It; ++It)
	{
		const FString Path = It->GetPathName();
		for (const FString& Root : Roots)
		{
			if (Path.StartsWith(Root))
			{
				Left.Add(*It);
				break;
			}
		}
	}
	for (UObject* Object : Left)
	{
		Object->ClearFlags(RF_Standalone);
		Object->MarkAsGarbage();
	}
	CollectGarbage();
}
