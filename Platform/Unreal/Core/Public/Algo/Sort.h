// Algo::Sort: sorts a whole range (a TArray, a TArrayView, a C array) in place with the
// engine's unstable sort. The order of equal elements is unspecified.
#pragma once

#include "Algo/IntroSort.h"

#include <functional>
#include <iterator>

namespace Algo
{
	namespace SortPrivate
	{
		template <typename RangeType>
		auto* DataOf(RangeType& Range)
		{
			if constexpr (requires { Range.GetData(); }) return Range.GetData();
			else return std::data(Range);
		}

		template <typename RangeType>
		int32 NumOf(const RangeType& Range)
		{
			if constexpr (requires { Range.Num(); }) return Range.Num();
			else return int32(std::size(Range));
		}
	}

	template <typename RangeType, typename PredicateType>
	void Sort(RangeType&& Range, PredicateType Predicate)
	{
		IntroSort(SortPrivate::DataOf(Range), SortPrivate::NumOf(Range), std::move(Predicate));
	}

	template <typename RangeType>
	void Sort(RangeType&& Range)
	{
		Sort(Range, std::less<>());
	}
}
