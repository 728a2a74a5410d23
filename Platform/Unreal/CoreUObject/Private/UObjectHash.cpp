/*
 * Answers queries for objects by outer, package or class from the one object registry. Lookups by
 * outer use the registry's own index, and the package query filters their result by flags; the
 * class queries walk the live slots instead. Results are appended, so what the caller's array
 * already holds stays in it.
 */
#include "UObject/UObjectHash.h"

#include "UObject/Package.h"
#include "UObjectRegistry.h"

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	for (UObject* Object : Registry.ObjectsWithin(Outer, bIncludeNestedObjects))
	{
		if (!Registry.SlotOf(Object).bGarbage) Results.Add(Object);
	}
}

void GetObjectsWithPackage(const UPackage* Package, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags)
{
	// Gathered apart from Results, so the flag filter cannot touch entries the caller already had.
	TArray<UObject*> Found;
	GetObjectsWithOuter(Package, Found, bIncludeNestedObjects);
	for (UObject* Object : Found)
	{
		if (!Object->HasAnyFlags(ExclusionFlags)) Results.Add(Object);
	}
}

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	RegisterPendingFields();
	FUObjectRegistry::Get().ForEachObject([&](UObject* Object, const FUObjectRegistry::FSlot&) {
		UClass* Class = Cast<UClass>(Object);
		// IsChildOf also holds for the class itself, hence the separate test against
		// ClassToLookFor.
		if (Class && Class != ClassToLookFor && (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor))
		{
			Results.Add(Class);
		}
	});
}

void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunctionRef<void(UObject*)> Operation, bool bIncludeDerivedClasses)
{
	TArray<UObject*> Found;
	FUObjectRegistry::Get().ForEachObject([&](UObject* Object, const FUObjectRegistry::FSlot& Slot) {
		if (Slot.bGarbage || Object->HasAnyFlags(RF_ClassDefaultObject)) return;
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor) Found.Add(Object);
	});
	// The operation may make or destroy objects.
	for (UObject* Object : Found) Operation(Object);
}
