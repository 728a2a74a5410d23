// TMovieSceneChannelData: a channel's keys, times and values side by side in time order, as
// channels hand them out to be read and edited.
#pragma once

#include "Containers/Array.h"
#include "Misc/FrameNumber.h"

#include <algorithm>

template <typename ValueType>
class TMovieSceneChannelData
{
public:
	TMovieSceneChannelData(TArray<FFrameNumber>* InTimes, TArray<ValueType>* InValues) : Times(InTimes), Values(InValues) {}

	const TArray<FFrameNumber>& GetTimes() const { return *Times; }
	const TArray<ValueType>& GetValues() const { return *Values; }
	TArray<ValueType>& GetValues() { return *Values; }
	int32 Num() const { return Times->Num(); }

	// A key at a time that has one replaces it; otherwise it goes in time order. Its index. Keys
	// mostly come in time order, so one after the last is appended without a search.
	int32 UpdateOrAddKey(FFrameNumber Time, const ValueType& Value)
	{
		const int32 Index = Times->IsEmpty() || Times->Last() < Time
			? Times->Num()
			: static_cast<int32>(std::lower_bound(Times->begin(), Times->end(), Time) - Times->begin());
		if (Index < Times->Num() && (*Times)[Index] == Time)
		{
			(*Values)[Index] = Value;
			return Index;
		}
		Times->Insert(Time, Index);
		Values->Insert(Value, Index);
		return Index;
	}
	// Keys after the last one at the same time stay after it.
	int32 AddKey(FFrameNumber Time, const ValueType& Value)
	{
		const int32 Index = Times->IsEmpty() || !(Time < Times->Last())
			? Times->Num()
			: static_cast<int32>(std::upper_bound(Times->begin(), Times->end(), Time) - Times->begin());
		Times->Insert(Time, Index);
		Values->Insert(Value, Index);
		return Index;
	}
	void RemoveKey(int32 Index)
	{
		Times->RemoveAt(Index);
		Values->RemoveAt(Index);
	}
	// Moves every key by DeltaPosition.
	void Offset(FFrameNumber DeltaPosition)
	{
		for (FFrameNumber& Time : *Times) Time += DeltaPosition;
	}
	void Reset()
	{
		Times->Reset();
		Values->Reset();
	}

private:
	TArray<FFrameNumber>* Times;
	TArray<ValueType>* Values;
};
