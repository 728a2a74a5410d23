/*
 * Gathers the objects of a class and its subclasses, garbage left out, so that callers iterate a
 * snapshot without holding the registry's lock.
 */
#include "UObject/UObjectIterator.h"

#include "UObjectRegistry.h"

TArray<UObject*> UE::ObjectIterator::GetObjectsOfClass(const UClass* Class)
{
	RegisterPendingFields();
	TArray<UObject*> Result;
	FUObjectRegistry& Registry = FUObjectRegistry::Get();
	std::lock_guard Lock(Registry.Mutex);
	Registry.ForEachObject([&](UObject* Object, const FUObjectRegistry::FSlot& Slot) {
		if (!Slot.bGarbage && Object->IsA(Class)) Result.Add(Object);
	});
	return Result;
}
