// TIndirectArray: an array of owned elements held by pointer, so elements never move.
#pragma once

#include "CoreTypes.h"
#include "Templates/UniquePtr.h"

#include <vector>

// Stores unique pointers in a vector and dereferences them on access, so callers see plain T&.
// Growth moves the pointers alone, and a reference from Add stays good until that element is
// removed.
template <typename T>
class TIndirectArray
{
public:
	int32 Num() const { return static_cast<int32>(Items.size()); }
	T& operator[](int32 Index) { return *Items[Index]; }
	const T& operator[](int32 Index) const { return *Items[Index]; }
	// Takes ownership; Item must not be null. The reference is taken first because the move leaves
	// Item empty.
	T& Add(TUniquePtr<T> Item)
	{
		T& Added = *Item;
		Items.push_back(std::move(Item));
		return Added;
	}
	// Destroys the element and moves later ones down by one index.
	void RemoveAt(int32 Index) { Items.erase(Items.begin() + Index); }

	// Dereferences twice, through the vector's iterator and then the owning pointer.
	template <typename Inner>
	struct TIterator
	{
		Inner It;
		auto& operator*() const { return **It; }
		TIterator& operator++() { ++It; return *this; }
		bool operator!=(const TIterator& Other) const { return It != Other.It; }
	};
	auto begin() { return TIterator<decltype(Items.begin())>{Items.begin()}; }
	auto end() { return TIterator<decltype(Items.end())>{Items.end()}; }
	auto begin() const { return TIterator<decltype(Items.begin())>{Items.begin()}; }
	auto end() const { return TIterator<decltype(Items.end())>{Items.end()}; }

private:
	std::vector<TUniquePtr<T>> Items;
};
