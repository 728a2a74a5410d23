// TArray: a contiguous array with the engine's interface; every index is checked.
#pragma once

#include "Algo/IntroSort.h"
#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

enum class EAllowShrinking : uint8 { No, Yes };

namespace UE::StandIn
{
	// What an element made through SetNumUninitialized is constructed from.
	struct FUninitialisedElement
	{
		// Only for an assignment that a range insert at the end compiles and never runs.
		template <typename T>
		operator T() const { return T{}; }
	};

	// std::allocator, except that an element constructed from FUninitialisedElement is
	// default-initialised: a trivially constructible one is left as the memory had it, as the
	// engine's SetNumUninitialized leaves it. Every other construction value-initialises as before.
	template <typename T>
	struct TArrayElementAllocator : std::allocator<T>
	{
		template <typename U>
		struct rebind
		{
			using other = TArrayElementAllocator<U>;
		};

		TArrayElementAllocator() = default;
		template <typename U>
		TArrayElementAllocator(const TArrayElementAllocator<U>&) noexcept {}

		template <typename U, typename... Args>
			requires(!(std::is_same_v<std::remove_cvref_t<Args>, FUninitialisedElement> || ...))
		void construct(U* At, Args&&... Arguments) noexcept(std::is_nothrow_constructible_v<U, Args&&...>)
		{
			::new (static_cast<void*>(At)) U(std::forward<Args>(Arguments)...);
		}
		template <typename U>
		void construct(U* At, const FUninitialisedElement&) noexcept
		{
			static_assert(std::is_trivially_default_constructible_v<U>, "only trivially constructible elements are left uninitialised");
			::new (static_cast<void*>(At)) U;
		}
	};

	// Count FUninitialisedElement, for a range insert that grows an array without writing to it.
	struct FUninitialisedRun
	{
		using iterator_category = std::forward_iterator_tag;
		using value_type = FUninitialisedElement;
		using difference_type = std::ptrdiff_t;
		using pointer = const FUninitialisedElement*;
		using reference = const FUninitialisedElement&;

		reference operator*() const
		{
			static constexpr FUninitialisedElement Element{};
			return Element;
		}
		FUninitialisedRun& operator++() { ++Index; return *this; }
		FUninitialisedRun operator++(int) { FUninitialisedRun Before = *this; ++Index; return Before; }
		bool operator==(const FUninitialisedRun&) const = default;

		difference_type Index = 0;
	};
}

template <typename ElementType>
class TArray
{
	static_assert(!std::is_same_v<ElementType, bool>, "TArray<bool> is not supported by the stand-in");

public:
	using ElementT = ElementType;
	using SizeType = int32;

	TArray() = default;
	TArray(std::initializer_list<ElementType> List) : Items(List) {}
	TArray(const ElementType* Data, int32 Count) : Items(Data, Data + Count) {}

	int32 Num() const { return static_cast<int32>(Items.size()); }
	int32 Max() const { return static_cast<int32>(Items.capacity()); }
	bool IsEmpty() const { return Items.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	ElementType* GetData() { return Items.data(); }
	const ElementType* GetData() const { return Items.data(); }
	static constexpr SIZE_T GetTypeSize() { return sizeof(ElementType); }

	ElementType& operator[](int32 Index) { RangeCheck(Index); return Items[Index]; }
	const ElementType& operator[](int32 Index) const { RangeCheck(Index); return Items[Index]; }
	ElementType& Last(int32 FromEnd = 0) { RangeCheck(Num() - 1 - FromEnd); return Items[Num() - 1 - FromEnd]; }
	const ElementType& Last(int32 FromEnd = 0) const { RangeCheck(Num() - 1 - FromEnd); return Items[Num() - 1 - FromEnd]; }
	ElementType& Top() { return Last(); }

	int32 Add(const ElementType& Item) { Items.push_back(Item); return Num() - 1; }
	int32 Add(ElementType&& Item) { Items.push_back(std::move(Item)); return Num() - 1; }
	template <typename... Args>
	int32 Emplace(Args&&... Arguments) { Items.emplace_back(std::forward<Args>(Arguments)...); return Num() - 1; }
	template <typename... Args>
	ElementType& Emplace_GetRef(Args&&... Arguments) { return Items.emplace_back(std::forward<Args>(Arguments)...); }
	ElementType& Add_GetRef(const ElementType& Item) { Items.push_back(Item); return Items.back(); }
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	int32 AddDefaulted(int32 Count = 1) { const int32 First = Num(); Items.resize(Items.size() + Count); return First; }
	int32 AddZeroed(int32 Count = 1) { const int32 First = Num(); Items.resize(Items.size() + Count, ElementType{}); return First; }
	void Insert(const ElementType& Item, int32 Index) { check(Index >= 0 && Index <= Num()); Items.insert(Items.begin() + Index, Item); }
	void Insert(ElementType&& Item, int32 Index) { check(Index >= 0 && Index <= Num()); Items.insert(Items.begin() + Index, std::move(Item)); }
	void Append(const TArray& Other) { Items.insert(Items.end(), Other.Items.begin(), Other.Items.end()); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	void RemoveAt(int32 Index, int32 Count = 1, EAllowShrinking = EAllowShrinking::Yes)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Items.erase(Items.begin() + Index, Items.begin() + Index + Count);
	}
	void RemoveAtSwap(int32 Index, int32 Count = 1, EAllowShrinking Shrinking = EAllowShrinking::Yes) { RemoveAt(Index, Count, Shrinking); }
	int32 Remove(const ElementType& Item) { return RemoveAll([&Item](const ElementType& Element) { return Element == Item; }); }
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE) return 0;
		RemoveAt(Index);
		return 1;
	}
	template <typename Predicate>
	int32 RemoveAll(Predicate&& Pred)
	{
		const auto OldNum = Items.size();
		Items.erase(std::remove_if(Items.begin(), Items.end(), Pred), Items.end());
		return static_cast<int32>(OldNum - Items.size());
	}
	ElementType Pop(EAllowShrinking = EAllowShrinking::Yes) { ElementType Item = std::move(Last()); Items.pop_back(); return Item; }
	void Empty(int32 Slack = 0) { Items.clear(); Items.shrink_to_fit(); Items.reserve(Slack); }
	void Reset(int32 NewSize = 0) { Items.clear(); Items.reserve(NewSize); }
	void Reserve(int32 Number) { Items.reserve(Number); }
	void SetNum(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { check(NewNum >= 0); Items.resize(NewNum); }
	void SetNumZeroed(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { check(NewNum >= 0); Items.resize(NewNum, ElementType{}); }
	// Number copies of Element, in place of what it held.
	void Init(const ElementType& Element, int32 Number) { check(Number >= 0); Items.assign(Number, Element); }
	// Trivially constructible elements past the old end are left uninitialised, as the engine
	// leaves them; others are value-initialised.
	void SetNumUninitialized(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes)
	{
		check(NewNum >= 0);
		if constexpr (std::is_trivially_default_constructible_v<ElementType>)
		{
			if (NewNum > Num())
			{
				Items.insert(Items.end(), UE::StandIn::FUninitialisedRun{0}, UE::StandIn::FUninitialisedRun{NewNum - Num()});
				return;
			}
		}
		SetNum(NewNum);
	}

	int32 Find(const ElementType& Item) const
	{
		const auto It = std::find(Items.begin(), Items.end(), Item);
		return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
	}
	bool Find(const ElementType& Item, int32& Index) const { Index = Find(Item); return Index != INDEX_NONE; }
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		const auto It = std::find_if(Items.begin(), Items.end(), [&Key](const ElementType& Element) { return Element == Key; });
		return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
	}
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate&& Pred) const
	{
		const auto It = std::find_if(Items.begin(), Items.end(), Pred);
		return It == Items.end() ? INDEX_NONE : static_cast<int32>(It - Items.begin());
	}
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate&& Pred) { const int32 Index = IndexOfByPredicate(Pred); return Index == INDEX_NONE ? nullptr : &Items[Index]; }
	template <typename Predicate>
	const ElementType* FindByPredicate(Predicate&& Pred) const { const int32 Index = IndexOfByPredicate(Pred); return Index == INDEX_NONE ? nullptr : &Items[Index]; }
	bool Contains(const ElementType& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate&& Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }
	template <typename Predicate>
	TArray FilterByPredicate(Predicate&& Pred) const
	{
		TArray Result;
		for (const ElementType& Item : Items) if (Pred(Item)) Result.Add(Item);
		return Result;
	}

	// Sort is unstable, StableSort keeps equal elements in order. Both compare what an array of
	// pointers points to, as the engine's do.
	void Sort() { Sort(std::less<>()); }
	template <typename Predicate>
	void Sort(Predicate&& Pred) { Algo::IntroSort(GetData(), Num(), DereferencingPredicate(Pred)); }
	void StableSort() { StableSort(std::less<>()); }
	template <typename Predicate>
	void StableSort(Predicate&& Pred) { std::stable_sort(Items.begin(), Items.end(), DereferencingPredicate(Pred)); }
	void Swap(int32 A, int32 B) { RangeCheck(A); RangeCheck(B); std::swap(Items[A], Items[B]); }

	bool operator==(const TArray& Other) const { return Items == Other.Items; }
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	auto begin() { return Items.begin(); }
	auto end() { return Items.end(); }
	auto begin() const { return Items.begin(); }
	auto end() const { return Items.end(); }

private:
	void RangeCheck(int32 Index) const { checkf(Index >= 0 && Index < Num(), "Array index out of bounds"); }
	template <typename Predicate>
	static auto DereferencingPredicate(Predicate& Pred)
	{
		if constexpr (std::is_pointer_v<ElementType>)
		{
			return [&Pred](ElementType A, ElementType B) { return Pred(*A, *B); };
		}
		else
		{
			return [&Pred](const ElementType& A, const ElementType& B) { return Pred(A, B); };
		}
	}

	std::vector<ElementType, UE::StandIn::TArrayElementAllocator<ElementType>> Items;
};

template <typename T>
uint32 GetTypeHash(const TArray<T>& Array)
{
	uint32 Hash = 0;
	for (const T& Item : Array) Hash = HashCombine(Hash, GetTypeHash(Item));
	return Hash;
}
