// Finding live objects by outer and by class.
#pragma once

#include "UObject/Class.h"
#include "Templates/Function.h"

class UPackage;

// The live objects directly in Outer (and in those, with bIncludeNestedObjects).
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true);
// The live objects in the package (directly in it, or at any depth with bIncludeNestedObjects),
// less those with one of the exclusion flags.
COREUOBJECT_API void GetObjectsWithPackage(const UPackage* Package, TArray<UObject*>& Results, bool bIncludeNestedObjects = true,
	EObjectFlags ExclusionFlags = RF_ClassDefaultObject);
// Every live object of the class (or of a class derived from it) that is not a class default object.
COREUOBJECT_API void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunctionRef<void(UObject*)> Operation, bool bIncludeDerivedClasses = true);
// The classes of the loaded modules derived from ClassToLookFor (at any depth with bRecursive).
COREUOBJECT_API void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);
