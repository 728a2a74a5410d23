// The one registry of live objects: slots with serial numbers for weak pointers, the lookup
// by outer and name, the root set and the garbage marks.
#pragma once

#include "UObject/UObjectGlobals.h"

#include <mutex>
#include <vector>

class FUObjectRegistry
{
public:
	struct FSlot
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
		bool bRooted = false;
		bool bGarbage = false;
	};

	static FUObjectRegistry& Get();

	// The parameters of the object being constructed on this thread, read by UObject().
	static const FStaticConstructObjectParameters*& PendingConstruction();

	void Add(UObject* Object, const FStaticConstructObjectParameters& Params);
	void Remove(UObject* Object);
	void Rename(UObject* Object, const FName& NewName, UObject* NewOuter);
	UObject* FindFast(const UObject* Outer, const FName& Name) const;

	FSlot& SlotOf(const UObject* Object) { return Slots[Object->InternalIndex]; }
	const FSlot* SlotAt(int32 Index) const { return Index >= 0 && Index < int32(Slots.size()) ? &Slots[Index] : nullptr; }
	int32 NumLive() const { return LiveCount; }

	template <typename Visitor>
	void ForEachObject(Visitor&& Visit) const
	{
		for (const FSlot& Slot : Slots) if (Slot.Object) Visit(Slot.Object, Slot);
	}

	static UObject* OuterOf(const UObject* Object) { return Object->OuterPrivate; }
	static void SetName(UObject* Object, const FName& Name) { Object->NamePrivate = Name; }
	static void SetOuter(UObject* Object, UObject* Outer) { Object->OuterPrivate = Outer; }
	static int32 IndexOf(const UObject* Object) { return Object->InternalIndex; }

	// Guards the registry against the render thread's weak pointer reads.
	mutable std::recursive_mutex Mutex;

private:
	struct FKey
	{
		const UObject* Outer;
		FName Name;
		bool operator==(const FKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};
	friend uint32 GetTypeHash(const FKey& Key) { return HashCombine(GetTypeHash(static_cast<const void*>(Key.Outer)), GetTypeHash(Key.Name)); }

	std::vector<FSlot> Slots;
	std::vector<int32> FreeSlots;
	TMap<FKey, UObject*> ByName;
	int32 NextSerialNumber = 1;
	int32 LiveCount = 0;
};

// Runs the generated registrations of the loaded modules not run yet, so that their types are
// objects before objects are looked up or iterated.
void RegisterPendingFields();
