// ConstructorHelpers: finding content from a class's constructor. A path without an object name
// ("/Game/Icons/Icon") names the object of the same name in that package.
#pragma once

#include "UObject/UObjectGlobals.h"

namespace ConstructorHelpers
{
	// Reports content a constructor could not find.
	COREUOBJECT_API void FailedToFind(const TCHAR* ObjectToFind);
	COREUOBJECT_API FString ObjectPathOf(const TCHAR* ObjectToFind);

	// Looks the object up on the first Get, once.
	template <typename T>
	class FObjectFinderOptional
	{
	public:
		explicit FObjectFinderOptional(const TCHAR* InObjectToFind) : ObjectToFind(InObjectToFind) {}

		T* Get()
		{
			if (!bSearched)
			{
				bSearched = true;
				Object = LoadObject<T>(nullptr, *ObjectPathOf(*ObjectToFind));
				if (!Object) FailedToFind(*ObjectToFind);
			}
			return Object;
		}

	private:
		FString ObjectToFind;
		T* Object = nullptr;
		bool bSearched = false;
	};
}
