// The take list's sort as the review widget asks for it: each key's order, ties broken by name,
// and the order handed to the core for the companion app.
#include "Functions/VCamEditorSession.h"
#include "Editor.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <chrono>
#include <thread>

namespace
{
	// The takes here are really recorded, because the sort is given only identifiers and the
	// names, ratings and lengths have to exist in the core. Results are turned into plain id lists
	// before they are compared.
	class VCamSortRecordings : public FVCamEditorSession
	{
	protected:
		// A take of that many seconds, renamed and rated (the core gives every take its date text
		// and its rating as its first two custom properties).
		FVantorIdentifier Take(const TCHAR* Name, int32 Version, float Seconds = 1.0f, int32 Rating = 0)
		{
			Frame->Run(0.5f);
			ScriptNeverSavedLevelAnswers();
			// EXPECT is used because gtest's ASSERT returns without a value, which does not
			// compile in a function that returns one.
			EXPECT_TRUE(Tessaly::API::REC_StartRecording());
			// Time is fed in half-second frames: 1 second takes two of them, 30 seconds sixty. A
			// length that is not a multiple of 0.5 would be rounded up to the next one.
			for (float Elapsed = 0.0f; Elapsed < Seconds; Elapsed += 0.5f) Frame->Run(0.5f);
			FVantorIdentifier Id{Tessaly::API::REC_StopRecording()};
			Frame->Run(0.5f);
			EXPECT_TRUE(UVantorFunctions::SetRecordingName(Id, Name, Version));
			SetProperty(Id, 1, [Rating](FCustomFbxProperty& Property) { Property.IntValue = Rating; });
			return Id;
		}

		// Reads the property, lets the caller change the copy and writes the whole copy back, so
		// every field the caller leaves alone keeps its value.
		static void SetProperty(const FVantorIdentifier& Id, int32 Index, TFunction<void(FCustomFbxProperty&)> Change)
		{
			FCustomFbxProperty Property;
			ASSERT_TRUE(UVantorFunctions::GetCustomPropertyFromIndex(Id, Index, Property));
			Change(Property);
			ASSERT_TRUE(UVantorFunctions::UpdateCustomPropertyValue(Id, Property));
		}

		static TArray<FVantorIdentifier> Sorted(const TArray<FVantorIdentifier>& Takes, FRecordingProperties Key, bool bAscending)
		{
			// Starts with an id that belongs to none of the takes, so a sort that appended to the
			// output instead of replacing it would show up in the comparison.
			TArray<FVantorIdentifier> Result{FVantorIdentifier{999}};
			EXPECT_TRUE(UVCamFunctions::SortRecordings(Takes, Key, bAscending, Result));
			return Result;
		}

		static std::vector<uint32> Ids(const TArray<FVantorIdentifier>& Takes)
		{
			// Plain numbers in a standard vector can be compared with == and are printed by gtest
			// when a test fails.
			std::vector<uint32> Result;
			for (const FVantorIdentifier& Id : Takes) Result.push_back(Id.Identifier);
			return Result;
		}
	};

	TEST_F(VCamSortRecordings, NamesRunAToZWithTheirVersionsAndBack)
	{
		// "Shot" and "shot" differ only in case and count as the same name, so the version
		// decides: 1 before 2 going up, 2 before 1 going down.
		const FVantorIdentifier ShotTwo = Take(TEXT("Shot"), 2);
		const FVantorIdentifier ShotOne = Take(TEXT("shot"), 1);
		const FVantorIdentifier Alpha = Take(TEXT("Alpha"), 1);
		const TArray<FVantorIdentifier> Takes{ShotTwo, ShotOne, Alpha};
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Name, true)), Ids({Alpha, ShotOne, ShotTwo}));
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Name, false)), Ids({ShotTwo, ShotOne, Alpha}));
		// The sort writes to its output only; the list passed in keeps its order.
		EXPECT_EQ(Ids(Takes), Ids({ShotTwo, ShotOne, Alpha}));
	}

	TEST_F(VCamSortRecordings, RatingsRunHighestFirstWithTiesFromZToA)
	{
		const FVantorIdentifier Three = Take(TEXT("C"), 1, 1.0f, 3);
		const FVantorIdentifier FiveA = Take(TEXT("A"), 1, 1.0f, 5);
		const FVantorIdentifier FiveB = Take(TEXT("B"), 1, 1.0f, 5);
		const TArray<FVantorIdentifier> Takes{Three, FiveA, FiveB};
		// For ratings the ascending flag means highest first, and the two fives run from B to A.
		// Clearing the flag reverses the whole list, ties included: 3, then A, then B.
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Rating, true)), Ids({FiveB, FiveA, Three}));
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Rating, false)), Ids({Three, FiveA, FiveB}));
	}

	TEST_F(VCamSortRecordings, DurationsRunLongestFirst)
	{
		// The lengths tell number order from text order: by number, longest first is 30, 10, 2,
		// while as text it would be 30, 2, 10.
		const FVantorIdentifier Ten = Take(TEXT("Ten"), 1, 10.0f);
		const FVantorIdentifier Two = Take(TEXT("Two"), 1, 2.0f);
		const FVantorIdentifier Thirty = Take(TEXT("Thirty"), 1, 30.0f);
		const TArray<FVantorIdentifier> Takes{Ten, Two, Thirty};
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Duration, true)), Ids({Thirty, Ten, Two}));
		EXPECT_EQ(Ids(Sorted(Takes, FRecordingProperties::Duration, false)), Ids({Two, Ten, Thirty}));
	}

	// A date text edited against the timestamps leaves the takes in the timestamps' order, the
	// same from any start. The core stamps a take with the wall clock's second, so the takes are
	// a second apart.
	TEST_F(VCamSortRecordings, DatesRunByTimestampThenDateTextThenName)
	{
		const FVantorIdentifier First = Take(TEXT("First"), 1);
		std::this_thread::sleep_for(std::chrono::milliseconds(1100));
		const FVantorIdentifier Second = Take(TEXT("Second"), 1);
		std::this_thread::sleep_for(std::chrono::milliseconds(1100));
		const FVantorIdentifier Third = Take(TEXT("Third"), 1);
		// The edited text is far older than the other two dates. If the text ruled, Second would
		// come first when ascending; the timestamps keep it in the middle.
		SetProperty(Second, 0, [](FCustomFbxProperty& Property) { Property.StringValue = TEXT("2000/1/1"); });
		for (const TArray<FVantorIdentifier>& Start : {TArray<FVantorIdentifier>{Third, Second, First}, TArray<FVantorIdentifier>{First, Second, Third},
				 TArray<FVantorIdentifier>{Second, Third, First}})
		{
			// Unlike ratings and durations, dates put the lowest value first when the ascending
			// flag is set: the oldest take leads.
			EXPECT_EQ(Ids(Sorted(Start, FRecordingProperties::Date, true)), Ids({First, Second, Third}));
			EXPECT_EQ(Ids(Sorted(Start, FRecordingProperties::Date, false)), Ids({Third, Second, First}));
		}
	}

	TEST_F(VCamSortRecordings, AKeyOutsideTheFiveIsRefusedAndLeavesTheOutputAlone)
	{
		const FVantorIdentifier Only = Take(TEXT("Only"), 1);
		TArray<FVantorIdentifier> Output{FVantorIdentifier{42}};
		// The cast makes a key that is none of the five. The call returns false and the 42 placed
		// in the output must still be there.
		EXPECT_FALSE(UVCamFunctions::SortRecordings({Only}, static_cast<FRecordingProperties>(5), true, Output));
		EXPECT_EQ(Ids(Output), std::vector<uint32>{42});
		TArray<FVantorIdentifier> Empty{FVantorIdentifier{42}};
		// An empty list is valid input, not a refusal: the call returns true and clears the 42 out
		// of the output.
		EXPECT_TRUE(UVCamFunctions::SortRecordings({}, FRecordingProperties::Name, true, Empty));
		EXPECT_TRUE(Empty.IsEmpty());
	}
}
