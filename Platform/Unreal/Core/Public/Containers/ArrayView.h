// TArrayView: a borrowed, fixed-size run of elements (of a TArray, a C array or a pointer and a
// count); it never owns them. TConstArrayView is a view of const elements.
#pragma once

#include "Containers/Array.h"

#include <initializer_list>
#include <type_traits>

// Keeps a pointer and a count and reads the elements through them, so a function can take any
// contiguous run without copying it. The constructors reduce each source to those two fields, and
// the searches all come down to IndexOfByPredicate. Constness of the view is shallow: a const view
// object still hands out writable elements unless ElementType itself is const. The source must
// outlive the view and must not reallocate meanwhile, since the pointer is taken once, at
// construction.
template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArrayView() = default;
	TArrayView(ElementType* InData, int32 InNum) : Data(InData), ArrayNum(InNum) { check(InNum >= 0); }
	// Comparing pointers to arrays lets a conversion add const but not change the element type.
	// TArray<int32> can become a view of const int32, while an array of a derived class cannot
	// become a view of its base, whose size, and so whose indexing step, may differ.
	template <typename OtherElementType, typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(TArray<OtherElementType>& Array) : Data(Array.GetData()), ArrayNum(Array.Num()) {}
	// A const array passes this test only when ElementType is const, so constness cannot be lost
	// through a view.
	template <typename OtherElementType, typename = std::enable_if_t<std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArray<OtherElementType>& Array) : Data(Array.GetData()), ArrayNum(Array.Num()) {}
	template <typename OtherElementType, typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArrayView<OtherElementType>& Other) : Data(Other.GetData()), ArrayNum(Other.Num()) {}
	// N counts the whole array, so a view of the literal "ab" has three elements, the terminating
	// zero included.
	template <typename OtherElementType, size_t N, typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(OtherElementType (&Array)[N]) : Data(Array), ArrayNum(int32(N)) {}
	// Only a const view may see an initialiser list. The list lives for the full expression, so
	// the view is for passing it to a call, which is all GCC's lifetime warning is about.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
#endif
	// T repeats ElementType as a parameter of the constructor, so a non-const view merely drops
	// this overload instead of failing to compile.
	template <typename T = ElementType, typename = std::enable_if_t<std::is_const_v<T>>>
	TArrayView(std::initializer_list<std::remove_const_t<T>> List) : Data(List.begin()), ArrayNum(int32(List.size())) {}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

	ElementType* GetData() const { return Data; }
	int32 Num() const { return ArrayNum; }
	bool IsEmpty() const { return ArrayNum == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
	static constexpr SIZE_T GetTypeSize() { return sizeof(ElementType); }

	ElementType& operator[](int32 Index) const { RangeCheck(Index); return Data[Index]; }
	// Counts back from the end: with five elements, Last(1) is index 3. On an empty view the index
	// comes to -1 and the check fails.
	ElementType& Last(int32 FromEnd = 0) const { RangeCheck(ArrayNum - 1 - FromEnd); return Data[ArrayNum - 1 - FromEnd]; }
	// Shares the same storage. Of five elements, Slice(2, 3) covers indices 2 to 4, and Slice(5,
	// 0) is a valid empty view.
	TArrayView Slice(int32 Index, int32 InNum) const
	{
		checkf(Index >= 0 && InNum >= 0 && Index + InNum <= ArrayNum, "Array view slice out of bounds");
		return TArrayView(Data + Index, InNum);
	}

	int32 Find(const std::remove_const_t<ElementType>& Item) const { return IndexOfByPredicate([&Item](const ElementType& Element) { return Element == Item; }); }
	bool Contains(const std::remove_const_t<ElementType>& Item) const { return Find(Item) != INDEX_NONE; }
	// Key may be of another type, as long as an element can be compared to it with ==.
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const { return IndexOfByPredicate([&Key](const ElementType& Element) { return Element == Key; }); }
	// Tests in index order and stops at the first match; an empty view gives INDEX_NONE.
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate&& Pred) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index) if (Pred(Data[Index])) return Index;
		return INDEX_NONE;
	}
	// The result points into the borrowed storage, so it lasts no longer than that does.
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate&& Pred) const { const int32 Index = IndexOfByPredicate(Pred); return Index == INDEX_NONE ? nullptr : Data + Index; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate&& Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }

	ElementType* begin() const { return Data; }
	ElementType* end() const { return Data + ArrayNum; }

private:
	void RangeCheck(int32 Index) const { checkf(Index >= 0 && Index < ArrayNum, "Array view index out of bounds"); }

	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
};

template <typename ElementType>
using TConstArrayView = TArrayView<const ElementType>;

template <typename ElementType>
TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Num) { return TArrayView<ElementType>(Data, Num); }
template <typename ElementType>
TArrayView<ElementType> MakeArrayView(TArray<ElementType>& Array) { return TArrayView<ElementType>(Array); }
template <typename ElementType>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType>& Array) { return TArrayView<const ElementType>(Array); }
