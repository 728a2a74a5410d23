// TSet: unique elements, found by GetTypeHash and ==, iterated in slot order (see SparseHash.h).
#pragma once

#include "Containers/SparseHash.h"

// Uses the element as its own key in a TSparseHash, so Add can look for an equal element before it
// takes a slot. The set's size and order come straight from that storage.
template <typename ElementType>
class TSet
{
	struct FKeyOf
	{
		static const ElementType& Get(const ElementType& Element) { return Element; }
	};
	using FStorage = UE::Core::Private::TSparseHash<ElementType, ElementType, FKeyOf>;

public:
	TSet() = default;
	TSet(std::initializer_list<ElementType> List) { for (const ElementType& Item : List) Add(Item); }

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Num() == 0; }
	// An equal element is overwritten, not kept: where == ignores case, adding "ABC" to a set
	// holding "abc" leaves "ABC". The optional flag reports whether one was there before the call.
	void Add(const ElementType& Item, bool* bIsAlreadyInSet = nullptr)
	{
		ElementType* Existing = Storage.Find(Item);
		if (bIsAlreadyInSet) *bIsAlreadyInSet = Existing != nullptr;
		if (Existing) *Existing = Item;
		else Storage.AddNew(ElementType(Item));
	}
	bool Contains(const ElementType& Item) const { return Storage.Find(Item) != nullptr; }
	const ElementType* Find(const ElementType& Item) const { return Storage.Find(Item); }
	int32 Remove(const ElementType& Item) { return Storage.Remove(Item); }
	void Empty() { Storage.Empty(); }
	void Reset() { Storage.Empty(); }
	// A copy in slot order, which later changes to the set do not affect.
	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		for (const ElementType& Item : Storage) Result.Add(Item);
		return Result;
	}

	auto begin() { return Storage.begin(); }
	auto end() { return Storage.end(); }
	auto begin() const { return Storage.begin(); }
	auto end() const { return Storage.end(); }

private:
	FStorage Storage;
};
