/*
 * Sorts recordings through one path: each public function hands SortBy a comparison, SortBy orders
 * the array it was given by value and then copies the result out, so the caller's input array
 * keeps its order. The comparisons hold no cached values; they ask the plugin's functions or the
 * core again for both takes each time, so a long list costs many lookups. Every comparison ends in
 * IsBeforeByName, which settles takes whose main value is equal.
 */
#include "Recording/RecordingSort.h"

#include "Algo/Sort.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RevApi.h"

#include <cmath>

namespace
{
	// Whether A goes before B by name, then version: rising when bUp, falling otherwise.
	bool IsBeforeByName(const FVantorIdentifier& A, const FVantorIdentifier& B, bool bUp)
	{
		FRecordingSettings First;
		FRecordingSettings Second;
		UVantorFunctions::GetRecordingConfiguration(A, First);
		UVantorFunctions::GetRecordingConfiguration(B, Second);
		// The version counts only between equal names: with bUp, version 2 of a name goes before
		// version 3 of it, and without bUp after it.
		if (First.RecordingName == Second.RecordingName) return bUp ? First.Version < Second.Version : First.Version > Second.Version;
		return bUp ? First.RecordingName < Second.RecordingName : Second.RecordingName < First.RecordingName;
	}

	// Highest value first when bHighestFirst; ties, and values that are no number, by name the
	// other way round.
	template <typename ValueType>
	bool IsBeforeByValue(const FVantorIdentifier& A, const FVantorIdentifier& B, bool bHighestFirst, ValueType (*ValueOf)(const FVantorIdentifier&))
	{
		// Ratings 5 and 3 with bHighestFirst put the 5 first; two takes rated 3 named Alpha and
		// Beta then come as Beta, Alpha, because the name order gets the flag negated.
		const ValueType First = ValueOf(A);
		const ValueType Second = ValueOf(B);
		// The cast lets one template serve whole numbers and floats; for an int32 rating the test
		// is always true.
		const bool bComparable = !std::isnan(static_cast<double>(First)) && !std::isnan(static_cast<double>(Second));
		if (!bComparable || First == Second) return IsBeforeByName(A, B, !bHighestFirst);
		return bHighestFirst ? First > Second : First < Second;
	}

	void SortBy(TArray<FVantorIdentifier>& Recordings, TArray<FVantorIdentifier>& SortedRecordings, TFunction<bool(const FVantorIdentifier&, const FVantorIdentifier&)> IsBefore)
	{
		// Algo::Sort is not stable, so takes that tie in everything compared may end in either
		// order. The reference to IsBefore holds because the sort finishes before this function
		// returns.
		Algo::Sort(Recordings, [&IsBefore](const FVantorIdentifier& A, const FVantorIdentifier& B) { return IsBefore(A, B); });
		SortedRecordings = Recordings;
	}

	FCustomFbxProperty CustomProperty(const FVantorIdentifier& Recording, int32 Index)
	{
		FCustomFbxProperty Property;
		UVantorFunctions::GetCustomPropertyFromIndex(Recording, Index, Property);
		return Property;
	}

	int32 RatingOf(const FVantorIdentifier& Recording)
	{
		// Custom property 1 carries the rating as a number; the date sort reads property 0 as
		// text.
		return CustomProperty(Recording, 1).IntValue;
	}

	float FrameRateOf(const FVantorIdentifier& Recording)
	{
		FFrameRatePreset Rate;
		UVantorFunctions::GetRecordingFrameRateSetting(Recording, Rate);
		return Rate.Value;
	}

	float DurationOf(const FVantorIdentifier& Recording)
	{
		return UVantorFunctions::GetRecordingDurationAsFloat(Recording);
	}

	// A take the core does not know counts as the oldest.
	uint64 TimestampOf(const FVantorIdentifier& Recording)
	{
		// Zero is the lowest uint64, so a take whose timestamp is not written sorts before all
		// dated ones in rising order.
		uint64_t Timestamp = 0;
		Tessaly::API::REV_GetTimestamp(static_cast<int32>(Recording.Identifier), &Timestamp);
		return Timestamp;
	}
}

void SortRecordingsByName(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	SortBy(Recordings, SortedRecordings, [SortAscending](const FVantorIdentifier& A, const FVantorIdentifier& B) { return IsBeforeByName(A, B, SortAscending); });
}

void SortRecordingsByRating(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	// The flag arrives as bHighestFirst, so true starts with the highest value, unlike the name
	// and date sorts, where true starts with the lowest.
	SortBy(Recordings, SortedRecordings, [SortAscending](const FVantorIdentifier& A, const FVantorIdentifier& B) { return IsBeforeByValue(A, B, SortAscending, &RatingOf); });
}

void SortRecordingsByDate(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	// A strict order: the timestamp, then the date text, then the name.
	SortBy(Recordings, SortedRecordings, [SortAscending](const FVantorIdentifier& A, const FVantorIdentifier& B) {
		const uint64 First = TimestampOf(A);
		const uint64 Second = TimestampOf(B);
		if (First != Second) return SortAscending ? First < Second : First > Second;
		// Compare gives a negative, zero or positive number, so falling order only needs the sign
		// test turned round.
		const int32 DateOrder = CustomProperty(A, 0).StringValue.Compare(CustomProperty(B, 0).StringValue, ESearchCase::IgnoreCase);
		if (DateOrder != 0) return SortAscending ? DateOrder < 0 : DateOrder > 0;
		return IsBeforeByName(A, B, SortAscending);
	});
}

void SortRecordingsByFrameRate(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	SortBy(Recordings, SortedRecordings, [SortAscending](const FVantorIdentifier& A, const FVantorIdentifier& B) { return IsBeforeByValue(A, B, SortAscending, &FrameRateOf); });
}

void SortRecordingsByDuration(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings)
{
	SortBy(Recordings, SortedRecordings, [SortAscending](const FVantorIdentifier& A, const FVantorIdentifier& B) { return IsBeforeByValue(A, B, SortAscending, &DurationOf); });
}
