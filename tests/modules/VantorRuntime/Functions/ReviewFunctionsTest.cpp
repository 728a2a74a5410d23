/*
 * Checks the review side of the function library on takes that are really recorded. A helper
 * records a short take through the core, the tests edit its custom properties, metadata or the
 * export settings, and read them back, in part after a reload from the files. Several tests pass
 * an identifier that does not exist, or have nothing under review, to fix what a failed call does
 * with its output arguments.
 */
#include "../Behaviour/EditorSession.h"
#include "LogCapture.h"
#include "Misc/DateTime.h"
#include "VantorFunctions.h"

#include "UObject/GeneratedCppIncludes.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	class FReviewFunctions : public FEditorSession
	{
	protected:
		// Starts and stops in the core directly, not through the function library. EXPECT is used
		// since a gtest ASSERT can only stand in a function that returns void.
		FVantorIdentifier RecordTake()
		{
			Behaviour();
			ScriptNeverSavedLevelAnswers();
			EXPECT_TRUE(REC_StartRecording());
			for (int32 Frames = 0; Frames < 3; ++Frames) Frame->Run(0.016f);
			FVantorIdentifier Take;
			Take.Identifier = REC_StopRecording();
			Frame->Run(0.016f);
			return Take;
		}

		// Writes what is pending and reads every take again from its files.
		void Reload()
		{
			// The frame has to come before the reload, or changes not yet written would be missing
			// from what is read back.
			Frame->Run(0.016f);
			UVantorFunctions::ReloadRecordings();
		}

		// The private Date and Rating nodes, run by name as the review panel's graph does.
		static void RunTakeNode(const TCHAR* Node, FVantorIdentifier Take)
		{
			// The function is looked up by name at run time, so a renamed node shows up here as a
			// failed test and not as a build error.
			UFunction* Function = UVantorFunctions::StaticClass()->FindFunctionByName(Node);
			ASSERT_NE(Function, nullptr);
			// ProcessEvent takes the address of a block laid out like the function's parameters.
			// With one identifier as the only parameter, the address of Take is that block, so
			// this helper does not fit nodes with more parameters.
			UVantorFunctions::StaticClass()->GetDefaultObject()->ProcessEvent(Function, &Take);
		}

		// Returns the first property with the name, or a default one if there is none. Matches, if
		// given, receives how many carry the name, which shows duplicates.
		static FCustomFbxProperty PropertyNamed(FVantorIdentifier Take, const TCHAR* Name, int32* Matches = nullptr)
		{
			int32 Count = 0;
			UVantorFunctions::GetNumCustomProperties(Take, Count);
			FCustomFbxProperty Found;
			int32 Seen = 0;
			for (int32 Index = 0; Index < Count; ++Index)
			{
				FCustomFbxProperty Property;
				// Seen goes up only when the name matches, as the conditions before it stop the
				// evaluation. With two matches the first sees 0 and is kept, the second sees 1 and
				// is only counted.
				if (UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, Property) && Property.Name == FString(Name) && Seen++ == 0) Found = Property;
			}
			if (Matches) *Matches = Seen;
			return Found;
		}
	};

	TEST_F(FReviewFunctions, AStoppedTakeHasItsDateAndRatingHidden)
	{
		const FVantorIdentifier Take = RecordTake();
		// Starting at -1 shows a call that reports success but writes nothing.
		int32 Count = -1;
		int32 Visible = -1;
		ASSERT_TRUE(UVantorFunctions::GetNumCustomProperties(Take, Count));
		ASSERT_TRUE(UVantorFunctions::GetNumVisibleCustomProperties(Take, Visible));
		// The two are Date and Rating. They are counted, but neither is visible.
		EXPECT_EQ(Count, 2);
		EXPECT_EQ(Visible, 0);
	}

	TEST_F(FReviewFunctions, CustomPropertiesOfTheLibraryAreTheCoresAfterAReload)
	{
		const FVantorIdentifier Take = RecordTake();
		int32 Index = -1;
		ASSERT_TRUE(UVantorFunctions::AddCustomProperty(Take, Index));
		// The new property goes to the end: after Date and Rating at 0 and 1 it gets index 2.
		EXPECT_EQ(Index, 2);
		FCustomFbxProperty Property;
		// Read back first, so that the update carries the new property's own name and only type
		// and value differ.
		ASSERT_TRUE(UVantorFunctions::GetCustomPropertyFromIndex(Take, Index, Property));
		Property.Type = EUCustomFbxPropertyType::FloatType;
		Property.FloatValue = 2.5f;
		ASSERT_TRUE(UVantorFunctions::UpdateCustomPropertyValue(Take, Property));
		ASSERT_TRUE(UVantorFunctions::RenameCustomProperty(Take, Property.Name, TEXT("Wind")));
		Reload();

		const FCustomFbxProperty Wind = PropertyNamed(Take, TEXT("Wind"));
		EXPECT_EQ(Wind.Type, EUCustomFbxPropertyType::FloatType);
		EXPECT_FLOAT_EQ(Wind.FloatValue, 2.5f);
		int32 Visible = 0;
		UVantorFunctions::GetNumVisibleCustomProperties(Take, Visible);
		// Only the property added by hand is visible; Date and Rating stay hidden after the reload
		// too.
		EXPECT_EQ(Visible, 1);
		ASSERT_TRUE(UVantorFunctions::DeleteCustomProperty(Take, Wind));
		int32 Count = 0;
		UVantorFunctions::GetNumCustomProperties(Take, Count);
		EXPECT_EQ(Count, 2);
	}

	TEST_F(FReviewFunctions, ARatingOrDateNeverOverwritesTheTakesOwn)
	{
		const FVantorIdentifier Take = RecordTake();
		FCustomFbxProperty Rating = PropertyNamed(Take, TEXT("Rating"));
		// A rating of the take's own, which the node must leave as it is.
		Rating.IntValue = 5;
		ASSERT_TRUE(UVantorFunctions::UpdateCustomPropertyValue(Take, Rating));
		RunTakeNode(TEXT("AddRatingAsCustomProperty"), Take);
		int32 Ratings = 0;
		EXPECT_EQ(PropertyNamed(Take, TEXT("Rating"), &Ratings).IntValue, 5);
		EXPECT_EQ(Ratings, 1);
		int32 Count = 0;
		UVantorFunctions::GetNumCustomProperties(Take, Count);
		// There were 2 properties, and the node added a third. As only one of them is called
		// Rating, the new one has another name.
		EXPECT_EQ(Count, 3);

		// Without one of its own the take gets the date of today, unpadded.
		ASSERT_TRUE(UVantorFunctions::DeleteCustomProperty(Take, PropertyNamed(Take, TEXT("Date"))));
		RunTakeNode(TEXT("AddDateAsCustomProperty"), Take);
		const FDateTime Now = FDateTime::Now();
		const FCustomFbxProperty Date = PropertyNamed(Take, TEXT("Date"));
		EXPECT_EQ(Date.Type, EUCustomFbxPropertyType::StringType);
		// No leading zeros: month 3 and day 5 end the string as /3/5.
		EXPECT_EQ(Date.StringValue, FString::Printf(TEXT("%d/%d/%d"), Now.GetYear(), Now.GetMonth(), Now.GetDay()));
	}

	TEST_F(FReviewFunctions, MetadataForATakeTheCoreDoesNotHoldIsAWarning)
	{
		const FVantorIdentifier Take = RecordTake();
		FVantorIdentifier Unknown;
		// An offset from the only take made here, so that the identifier is not that of the take.
		Unknown.Identifier = Take.Identifier + 100;
		const TFunction<void()> Adds[] = {
			[&Unknown] { UVantorFunctions::AddMetadataToRecording(Unknown, TEXT("Stage"), TEXT("B")); },
			[&Unknown] { UVantorFunctions::AddMetadataVectorToRecording(Unknown, TEXT("Stage"), {TEXT("B")}); },
		};
		for (const TFunction<void()>& Add : Adds)
		{
			// A fresh capture for each call; otherwise the warning of the first would also satisfy
			// the check of the second.
			FLogCapture Captured;
			Add();
			EXPECT_TRUE(Captured.Contains(TEXT("VantorLog"), ELogVerbosity::Warning,
				FString::Printf(TEXT("The metadata Stage was not added to recording %u: the recording was not found."), Unknown.Identifier)));
		}
		FString Stage;
		EXPECT_FALSE(UVantorFunctions::GetMetadataFromRecording(Take, TEXT("Stage"), Stage)) << "nor to another take";
	}

	TEST_F(FReviewFunctions, MetadataOfTheLibraryIsTheCoresAfterAReload)
	{
		const FVantorIdentifier Take = RecordTake();
		UVantorFunctions::AddMetadataToRecording(Take, TEXT("Stage"), TEXT("B"));
		TArray<FString> Twenty;
		for (int32 Index = 0; Index < 20; ++Index) Twenty.Add(FString::FromInt(Index));
		UVantorFunctions::AddMetadataVectorToRecording(Take, TEXT("Crew"), Twenty);
		Reload();

		FString Stage = TEXT("unset");
		ASSERT_TRUE(UVantorFunctions::GetMetadataFromRecording(Take, TEXT("Stage"), Stage));
		EXPECT_EQ(Stage, FString(TEXT("B")));
		// A key that is not there returns false and leaves the caller's string alone.
		FString Missing = TEXT("kept");
		EXPECT_FALSE(UVantorFunctions::GetMetadataFromRecording(Take, TEXT("Nothing"), Missing));
		EXPECT_EQ(Missing, FString(TEXT("kept")));
		TArray<FString> Crew;
		ASSERT_TRUE(UVantorFunctions::GetMetadataVectorToRecording(Take, TEXT("Crew"), Crew));
		// Of the 20 values the first 16 are kept, 0 to 15, and the rest is dropped.
		ASSERT_EQ(Crew.Num(), 16);
		EXPECT_EQ(Crew[15], FString(TEXT("15")));
	}

	TEST_F(FReviewFunctions, StoringExportSettingsKeepsTheCoresThreadAndMemoryLimits)
	{
		Tessaly::ReviewExportSettings Saved;
		REV_GetExportSettings(&Saved);
		// The two limits are set in the core directly, and the checks below expect them to survive
		// a store from the engine side.
		Tessaly::ReviewExportSettings Limits = Saved;
		Limits.MaxNumExportThreads = 4;
		Limits.MaxExportRamUseMB = 512;
		Limits.Type = 3;
		REV_SetExportSettings(&Limits);

		FReviewExportSettings Settings = UVantorFunctions::GetReviewExportSettings();
		// The core's type 3 reads as Native, and PNG is stored as 1 further down.
		EXPECT_EQ(Settings.Type, EUReviewExportType::Native);
		Settings.Type = EUReviewExportType::PNG;
		Settings.FilePrefix = TEXT("Dailies");
		UVantorFunctions::SetReviewExportSettings(Settings);
		Tessaly::ReviewExportSettings Stored;
		REV_GetExportSettings(&Stored);
		EXPECT_EQ(Stored.MaxNumExportThreads, 4);
		EXPECT_EQ(Stored.MaxExportRamUseMB, 512u);
		EXPECT_EQ(Stored.Type, 1);
		EXPECT_STREQ(Stored.FilePrefix.c_str(), "Dailies");
		// The export settings belong to the shared core and the fixture does not restore them.
		REV_SetExportSettings(&Saved);
	}

	TEST_F(FReviewFunctions, NothingUnderReviewGivesNoStateAndWritesNothing)
	{
		Behaviour();
		EXPECT_EQ(UVantorFunctions::GetCurrentDisplayedRecording().Identifier, 0u);
		EXPECT_FALSE(UVantorFunctions::IsReviewingSequence());
		// Values no real state would have, so that the checks after the call can tell that nothing
		// was written.
		double Time = -1.0;
		FVector Location(7.0, 7.0, 7.0);
		FQuat Rotation = FQuat::Identity;
		float FocalLength = -1.0f, FStop = -1.0f, Focus = -1.0f, FieldOfView = -1.0f, Shutter = -1.0f, ND = -1.0f;
		int32 ISO = -1;
		EXPECT_FALSE(UVantorFunctions::GetCurrentDisplayedRecordingState(Time, Location, Rotation, FocalLength, FStop, Focus, FieldOfView, Shutter, ISO, ND));
		EXPECT_EQ(Time, -1.0);
		EXPECT_EQ(Location, FVector(7.0, 7.0, 7.0));
		EXPECT_EQ(ISO, -1);
	}

	TEST_F(FReviewFunctions, SamplesATakeInTheEnginesAxes)
	{
		const FVantorIdentifier Take = RecordTake();
		double Time = -1.0;
		FVector Location;
		FQuat Rotation;
		float FocalLength = 0.0f, FStop = 0.0f, Focus = 0.0f;
		EXPECT_TRUE(UVantorFunctions::SampleRecording(Take, 0.0, Time, Location, Rotation, FocalLength, FStop, Focus));
		EXPECT_GE(Time, 0.0);
		EXPECT_GT(FocalLength, 0.0f);
		FVantorIdentifier Unknown;
		Unknown.Identifier = 999999;
		// Unlike the displayed state above, a failed sample does write its outputs: the focal
		// length was greater than 0 after the first call and is 0 now.
		EXPECT_FALSE(UVantorFunctions::SampleRecording(Unknown, 0.0, Time, Location, Rotation, FocalLength, FStop, Focus));
		EXPECT_EQ(Location, FVector::ZeroVector);
		EXPECT_FLOAT_EQ(FocalLength, 0.0f);
	}
}
