// The one registry of live objects: slots with serial numbers for weak pointers, the lookup
// by outer and name, the root set and the garbage marks.
#pragma once

#include "UObject/UObjectGlobals.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The registry's lock, which also counts its takings: the count is odd while a thread holds it.
// A read of slots without the lock that saw the same even count before and after it saw them as
// they were while nobody held the lock, as a read under the lock would have; else it is made
// again under the lock.
class FRegistryMutex
{
public:
	void lock();
	void unlock();

	template <typename FRead>
	auto ReadConsistently(FRead&& Read)
	{
		const uint32 Before = Takings.load(std::memory_order_acquire);
		if ((Before & 1) == 0)
		{
			auto Result = Read();
			std::atomic_thread_fence(std::memory_order_acquire);
			if (Takings.load(std::memory_order_relaxed) == Before) return Result;
		}
		std::lock_guard Lock(*this);
		return Read();
	}

private:
	std::recursive_mutex Inner;
	// Held by Inner: only the outermost taking and giving back count.
	int32 Depth = 0;
	std::atomic<uint32> Takings = 0;
};

class FUObjectRegistry
{
public:
	// What weak pointers read without the lock is atomic: the object, its serial number and its
	// marks. Everything is written under the lock.
	struct FSlot
	{
		std::atomic<UObject*> Object = nullptr;
		std::atomic<int32> SerialNumber = 0;
		bool bRooted = false;
		std::atomic<bool> bGarbage = false;
		// Found unreachable by a collection, which destroys it next: no weak pointer gives it.
		std::atomic<bool> bUnreachable = false;
	};

	static FUObjectRegistry& Get();

	// The parameters of the object being constructed on this thread, read by UObject().
	static const FStaticConstructObjectParameters*& PendingConstruction();

	void Add(UObject* Object, const FStaticConstructObjectParameters& Params);
	void Remove(UObject* Object);
	void Rename(UObject* Object, const FName& NewName, UObject* NewOuter);
	UObject* FindFast(const UObject* Outer, const FName& Name) const;
	// The objects whose outer is Outer, and with bNested those inside them too, in the order of
	// their slots, as a walk of every slot would give them.
	std::vector<UObject*> ObjectsWithin(const UObject* Outer, bool bNested) const;

	FSlot& SlotOf(const UObject* Object) { return *SlotFor(Object->InternalIndex); }
	// Also without the lock (see FRegistryMutex): slots are made in chunks that never move.
	const FSlot* SlotAt(int32 Index) const { return Index >= 0 && Index < SlotCount.load(std::memory_order_acquire) ? SlotFor(Index) : nullptr; }
	int32 NumLive() const { return LiveCount; }

	template <typename Visitor>
	void ForEachObject(Visitor&& Visit) const
	{
		for (int32 Index = 0; Index < SlotCount.load(); ++Index)
		{
			const FSlot& Slot = *SlotFor(Index);
			if (UObject* Object = Slot.Object.load()) Visit(Object, Slot);
		}
	}

	static UObject* OuterOf(const UObject* Object) { return Object->OuterPrivate; }
	static int32 IndexOf(const UObject* Object) { return Object->InternalIndex; }

	// Guards the registry; weak pointers read it without the lock while nobody holds it.
	mutable FRegistryMutex Mutex;

private:
	struct FKey
	{
		const UObject* Outer;
		FName Name;
		bool operator==(const FKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
	};
	friend uint32 GetTypeHash(const FKey& Key) { return HashCombine(GetTypeHash(static_cast<const void*>(Key.Outer)), GetTypeHash(Key.Name)); }

	static constexpr int32 SlotsPerChunk = 64 * 1024;
	static constexpr int32 MaxChunks = 1024;

	FSlot* SlotFor(int32 Index) const { return Chunks[Index / SlotsPerChunk].load(std::memory_order_acquire) + Index % SlotsPerChunk; }
	// A new slot at the end, its chunk made first when it has none.
	int32 AppendSlot();
	// Takes the object out of its outer's entry in ByOuter.
	void ForgetOuter(UObject* Object);

	// Kept until the process ends, as the registry is.
	std::array<std::atomic<FSlot*>, MaxChunks> Chunks{};
	std::atomic<int32> SlotCount = 0;
	std::vector<int32> FreeSlots;
	TMap<FKey, UObject*> ByName;
	// The objects each outer holds directly: saving a package finds its objects without a walk of
	// every slot, which made saving thousands of packages take time by the square of their count.
	std::unordered_map<const UObject*, std::unordered_set<UObject*>> ByOuter;
	int32 NextSerialNumber = 1;
	int32 LiveCount = 0;
};

// Runs the generated registrations of the loaded modules not run yet, so that their types are
// objects before objects are looked up or iterated.
void RegisterPendingFields();
