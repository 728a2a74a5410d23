// The engine's unstable sort: quicksort around the middle element, a selection pass for runs of
// at most eight elements, and heap sort for a run once 2 ln(n) partition levels are used up. It
// copes with a predicate that also holds for equal elements (such as <=), which callers rely on.
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Algo
{
	namespace IntroSortPrivate
	{
		template <typename T, typename PredicateType>
		void SiftDown(T* First, int32 Index, int32 Count, PredicateType& Predicate)
		{
			for (;;)
			{
				const int32 Left = Index * 2 + 1;
				if (Left >= Count) return;
				const int32 Right = Left + 1;
				const int32 Larger = Right < Count && Predicate(First[Left], First[Right]) ? Right : Left;
				if (!Predicate(First[Index], First[Larger])) return;
				std::swap(First[Index], First[Larger]);
				Index = Larger;
			}
		}

		template <typename T, typename PredicateType>
		void HeapSort(T* First, int32 Count, PredicateType& Predicate)
		{
			for (int32 Index = Count / 2 - 1; Index >= 0; --Index) SiftDown(First, Index, Count, Predicate);
			for (int32 End = Count - 1; End > 0; --End)
			{
				std::swap(First[0], First[End]);
				SiftDown(First, 0, End, Predicate);
			}
		}

		// Moves the largest element of the run to its end, then the next largest before it, ...
		template <typename T, typename PredicateType>
		void SelectionSort(T* First, int32 Count, PredicateType& Predicate)
		{
			for (T* Max = First + Count - 1; Max > First; --Max)
			{
				T* Largest = First;
				for (T* Item = First + 1; Item <= Max; ++Item)
				{
					if (Predicate(*Largest, *Item)) Largest = Item;
				}
				std::swap(*Largest, *Max);
			}
		}
	}

	template <typename T, typename PredicateType>
	void IntroSort(T* First, int32 Num, PredicateType Predicate)
	{
		if (Num < 2) return;
		struct FRun
		{
			T* Min;
			int32 Count;
			int32 DepthLeft;
		};
		// The smaller side is always the one deferred, so the stack never holds more runs than
		// there are bits in the count.
		FRun Stack[64];
		int32 StackSize = 0;
		FRun Current{First, Num, int32(2.0 * std::log(double(Num)))};
		for (;;)
		{
			if (Current.Count <= 8)
			{
				IntroSortPrivate::SelectionSort(Current.Min, Current.Count, Predicate);
			}
			else if (Current.DepthLeft <= 0)
			{
				IntroSortPrivate::HeapSort(Current.Min, Current.Count, Predicate);
			}
			else
			{
				T* const Min = Current.Min;
				T* const Max = Min + Current.Count - 1;
				std::swap(*Min, Min[Current.Count / 2]);
				T* Inner = Min;
				T* Outer = Max + 1;
				for (;;)
				{
					while (++Inner <= Max && !Predicate(*Min, *Inner)) {}
					while (--Outer > Min && !Predicate(*Outer, *Min)) {}
					if (Inner > Outer) break;
					std::swap(*Inner, *Outer);
				}
				std::swap(*Min, *Outer);
				// Elements between Outer and Inner equal the pivot and are in place.
				const FRun Lower{Min, int32(Outer - Min), Current.DepthLeft - 1};
				const FRun Upper{Inner, int32(Max + 1 - Inner), Current.DepthLeft - 1};
				const bool bLowerIsLarger = Lower.Count >= Upper.Count;
				const FRun& Larger = bLowerIsLarger ? Lower : Upper;
				const FRun& Smaller = bLowerIsLarger ? Upper : Lower;
				if (Smaller.Count > 1) Stack[StackSize++] = Smaller;
				Current = Larger;
				continue;
			}
			if (StackSize == 0) return;
			Current = Stack[--StackSize];
		}
	}

	template <typename T>
	void IntroSort(T* First, int32 Num)
	{
		IntroSort(First, Num, std::less<>());
	}
}
