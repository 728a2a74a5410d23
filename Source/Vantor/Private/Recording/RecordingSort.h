// The take list's sorts: each orders a copy of the ids by one property that it reads from the
// core at every comparison, and hands the order back in SortedRecordings.
#pragma once

#include "CoreMinimal.h"
#include "Records/VantorIdentifierStructs.h"

// A to Z, a name's versions in rising order; false reverses both.
void SortRecordingsByName(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);
// Highest rating first, ties from Z to A; false reverses both.
void SortRecordingsByRating(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);
// Oldest take first by timestamp, then by date text, then A to Z; false reverses all three.
void SortRecordingsByDate(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);
// Highest frame rate first, ties (or rates that are no number) from Z to A; false reverses both.
void SortRecordingsByFrameRate(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);
// Longest take first, ties (or durations that are no number) from Z to A; false reverses both.
void SortRecordingsByDuration(TArray<FVantorIdentifier> Recordings, bool SortAscending, TArray<FVantorIdentifier>& SortedRecordings);
