// The storage shared by TSet and TMap: elements in slots, iterated in slot order. A removal frees
// its slot and the next addition reuses the most recently freed one, as the engine's sparse array
// does, so order after a removal is not insertion order.
#pragma once

#include "Containers/Array.h"

#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace UE::Core::Private
{
	// Elements sit in a vector of slots, and Buckets maps a hash to slot indices. Indices stay
	// right when the vector grows, while pointers and references to elements do not. KeyOf
	// extracts the key from an element, which lets a set and a map share this code.
	template <typename ElementType, typename KeyType, typename KeyOf>
	class TSparseHash
	{
		// An empty Element marks a free slot. Hash is kept so that a removal can find its bucket
		// entry without hashing the key again.
		struct FSlot
		{
			std::optional<ElementType> Element;
			uint32 Hash = 0;
		};

	public:
		int32 Num() const { return Count; }

		// Different keys may share a hash, so each candidate is still compared with ==.
		int32 FindIndex(const KeyType& Key) const
		{
			const auto [First, Last] = Buckets.equal_range(GetTypeHash(Key));
			for (auto It = First; It != Last; ++It)
			{
				if (KeyOf::Get(*Slots[It->second].Element) == Key) return It->second;
			}
			return INDEX_NONE;
		}

		ElementType* Find(const KeyType& Key)
		{
			const int32 Index = FindIndex(Key);
			return Index == INDEX_NONE ? nullptr : &*Slots[Index].Element;
		}
		// The cast only reuses the lookup above, which changes nothing.
		const ElementType* Find(const KeyType& Key) const { return const_cast<TSparseHash*>(this)->Find(Key); }

		// Adds an element whose key is not present yet.
		ElementType& AddNew(ElementType&& Element)
		{
			int32 Index;
			if (!FreeSlots.empty())
			{
				// Last freed, first reused: with A, B and C in slots 0, 1 and 2, removing A and
				// then B sends the next element to slot 1, and the one after it to slot 0.
				Index = FreeSlots.back();
				FreeSlots.pop_back();
			}
			else
			{
				Index = static_cast<int32>(Slots.size());
				Slots.emplace_back();
			}
			FSlot& Slot = Slots[Index];
			Slot.Element.emplace(std::move(Element));
			// Hashed from the stored element, because the argument has been moved from by now.
			Slot.Hash = GetTypeHash(KeyOf::Get(*Slot.Element));
			Buckets.emplace(Slot.Hash, Index);
			++Count;
			return *Slot.Element;
		}

		int32 Remove(const KeyType& Key)
		{
			const int32 Index = FindIndex(Key);
			if (Index == INDEX_NONE) return 0;
			RemoveAtSlot(Index);
			return 1;
		}

		// Index must name an occupied slot. The slot stays in the vector, so other indices do not
		// shift.
		void RemoveAtSlot(int32 Index)
		{
			FSlot& Slot = Slots[Index];
			const auto [First, Last] = Buckets.equal_range(Slot.Hash);
			for (auto It = First; It != Last; ++It)
			{
				// Matches on the index, since other elements may have the same hash. Erasing
				// invalidates It, hence the break.
				if (It->second == Index) { Buckets.erase(It); break; }
			}
			Slot.Element.reset();
			FreeSlots.push_back(Index);
			--Count;
		}

		void Empty()
		{
			Slots.clear();
			FreeSlots.clear();
			Buckets.clear();
			Count = 0;
		}

		// SlotVector and Value carry the constness, so one template serves both kinds of
		// iteration.
		template <typename SlotVector, typename Value>
		class TIterator
		{
		public:
			using iterator_category = std::forward_iterator_tag;
			using value_type = Value;
			using difference_type = std::ptrdiff_t;
			using pointer = Value*;
			using reference = Value&;

			// Moves on to the first occupied slot, so begin() is right even when slot 0 is free,
			// and equals end() when no element is left.
			TIterator(SlotVector* InSlots, size_t InIndex) : SlotsPtr(InSlots), Index(InIndex) { Skip(); }
			Value& operator*() const { return *(*SlotsPtr)[Index].Element; }
			Value* operator->() const { return &**this; }
			TIterator& operator++() { ++Index; Skip(); return *this; }
			bool operator==(const TIterator& Other) const { return Index == Other.Index; }
			bool operator!=(const TIterator& Other) const { return Index != Other.Index; }

		private:
			// The bounds test comes first, as the index may already be one past the last slot.
			void Skip() { while (Index < SlotsPtr->size() && !(*SlotsPtr)[Index].Element) ++Index; }
			SlotVector* SlotsPtr;
			size_t Index;
		};

		using FIterator = TIterator<std::vector<FSlot>, ElementType>;
		using FConstIterator = TIterator<const std::vector<FSlot>, const ElementType>;

		FIterator begin() { return FIterator(&Slots, 0); }
		FIterator end() { return FIterator(&Slots, Slots.size()); }
		FConstIterator begin() const { return FConstIterator(&Slots, 0); }
		FConstIterator end() const { return FConstIterator(&Slots, Slots.size()); }

	private:
		std::vector<FSlot> Slots;
		std::vector<int32> FreeSlots;
		std::unordered_multimap<uint32, int32> Buckets;
		// Occupied slots, that is, the size of Slots less that of FreeSlots.
		int32 Count = 0;
	};
}
