/*
 * Tests the take functions of UVantorFunctions against takes recorded on the spot. A test that
 * needs a take calls Behaviour(), has RecordTake run the session's frames between
 * REC_StartRecording and REC_StopRecording, and then reads, renames, shows or deletes the take by
 * the identifier it got back. Unknown supplies an identifier for the failure cases. Takes,
 * recording settings and the filter flag are reached through free or static functions rather than
 * the fixture, so tests look for their own take among those listed and put changed settings back.
 */
#include "../Behaviour/EditorSession.h"
#include "Editor.h"
#include "Misc/Paths.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"

#include <filesystem>
#include <string>

using namespace Tessaly::API;

namespace
{
	using FTakeList = FEditorSession;

	// A take of HalfSeconds frames of half a second each, in the level that is open.
	FVantorIdentifier RecordTake(FEditorFrame& Frame, int32 HalfSeconds)
	{
		ScriptNeverSavedLevelAnswers();
		// EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
		// and so can't be used in a function that returns one.
		EXPECT_TRUE(REC_StartRecording());
		for (int32 Step = 0; Step < HalfSeconds; ++Step) Frame.Run(0.5f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame.Run(0.016f);
		return Take;
	}

	FVantorIdentifier Unknown()
	{
		FVantorIdentifier Id;
		Id.Identifier = 999999;
		return Id;
	}

	TEST_F(FTakeList, ListsTheCoresTakesInItsOrder)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 1);
		// Zero stands for no take, as the lookup at index -1 below shows, so a zero here means
		// that the recording failed.
		ASSERT_NE(Take.Identifier, 0u);
		const int32 Count = UVantorFunctions::GetNumRecordings();
		ASSERT_GT(Count, 0);
		bool bListed = false;
		// Scans the whole list instead of expecting one position, since takes from elsewhere may
		// be listed too.
		for (int32 Index = 0; Index < Count; ++Index) bListed |= UVantorFunctions::GetRecordingIDFromIndex(Index).Identifier == Take.Identifier;
		EXPECT_TRUE(bListed);
		EXPECT_EQ(UVantorFunctions::GetRecordingIDFromIndex(-1).Identifier, 0u);
		EXPECT_EQ(UVantorFunctions::GetLastRecordingID().Identifier, Take.Identifier);
		ASSERT_TRUE(UVantorFunctions::DeleteRecording(Take));
		Frame->Run(0.016f);
		// The second delete must fail, which shows that the first one really removed the take.
		EXPECT_FALSE(UVantorFunctions::DeleteRecording(Take));
	}

	TEST_F(FTakeList, CountsATakesFramesAtItsOwnRateRoundingHalvesUp)
	{
		Behaviour();
		Tessaly::FrameRatePreset NtscRate;
		NtscRate.Name = "29.97";
		NtscRate.Numerator = 30000;
		NtscRate.Denominator = 1001;
		Tessaly::RecordingSettings Saved;
		REC_GetRecordingSettings(&Saved);
		// Works on a copy, so that Saved can put the former settings back once the take is made.
		Tessaly::RecordingSettings Recording = Saved;
		Recording.FrameRatePreset = PKG_SetFrameRatePreset(0, &NtscRate);
		ASSERT_TRUE(REC_SetRecordingSettings(&Recording, 0));
		// 20 steps of half a second make a take of 10 seconds.
		const FVantorIdentifier Take = RecordTake(*Frame, 20);
		// Restored before the take is queried, so the 30000/1001 read below has to come from the
		// take and not from the current settings.
		REC_SetRecordingSettings(&Saved, 0);

		FFrameRatePreset Rate;
		ASSERT_TRUE(UVantorFunctions::GetRecordingFrameRateSetting(Take, Rate));
		EXPECT_EQ(Rate.Numerator, 30000);
		EXPECT_EQ(Rate.Denominator, 1001);
		// 299.7 frames round to 300.
		EXPECT_FLOAT_EQ(UVantorFunctions::GetRecordingDurationAsFloat(Take), 10.0f);
		// 10 s * 30000 / 1001 = 299.7; cutting off the fraction would give 299.
		EXPECT_EQ(UVantorFunctions::GetRecordingDurationFrames(Take).Value, 300);
	}

	TEST_F(FTakeList, AnUnknownTakeGivesTheCoresAnswersOverTheDefaults)
	{
		EXPECT_FLOAT_EQ(UVantorFunctions::GetRecordingDurationAsFloat(Unknown()), -1.0f);
		// The duration of -1 second is converted like any other: at about 30 frames a second it
		// gives -30, so callers must expect negative counts.
		EXPECT_EQ(UVantorFunctions::GetRecordingDurationFrames(Unknown()).Value, -30);
		FFrameRatePreset Rate;
		// A value that differs from the default, so the check for 30000 proves that the failing
		// call still overwrites the struct.
		Rate.Numerator = 1;
		EXPECT_FALSE(UVantorFunctions::GetRecordingFrameRateSetting(Unknown(), Rate));
		EXPECT_EQ(Rate.Name, FString(TEXT("30")));
		EXPECT_EQ(Rate.Numerator, 30000);
		FRecordingSettings Settings;
		EXPECT_FALSE(UVantorFunctions::GetRecordingConfiguration(Unknown(), Settings));
		EXPECT_EQ(Settings.RecordingName, FString(TEXT("Vantor Shot")));
		EXPECT_EQ(Settings.Version, 1);
		FSmoothingSettings Smoothing;
		EXPECT_FALSE(UVantorFunctions::GetRecordingSmoothSetting(Unknown(), Smoothing));
		EXPECT_FALSE(UVantorFunctions::SetRecordingName(Unknown(), TEXT("X"), 1));
	}

	TEST_F(FTakeList, StoresATakesNameSmoothingAndWrapsItsVersion)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 1);
		ASSERT_TRUE(UVantorFunctions::SetRecordingName(Take, TEXT("Night"), 70000));
		Frame->Run(0.016f);
		FRecordingSettings Settings;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		EXPECT_EQ(Settings.RecordingName, FString(TEXT("Night")));
		// The version is kept in 16 bits: 70000 - 65536 = 4464.
		EXPECT_EQ(Settings.Version, 4464);

		FSmoothingSettings Smoothing;
		Smoothing.Position = 0.25f;
		Smoothing.FStop = 2.0f;
		ASSERT_TRUE(UVantorFunctions::SetRecordingSmoothSetting(Take, Smoothing));
		// Read back into a fresh struct, so the values can't be those left in the one that was
		// passed in.
		FSmoothingSettings Read;
		ASSERT_TRUE(UVantorFunctions::GetRecordingSmoothSetting(Take, Read));
		EXPECT_FLOAT_EQ(Read.Position, 0.25f);
		EXPECT_FLOAT_EQ(Read.FStop, 2.0f);
	}

	TEST_F(FTakeList, ARenameBeyondAsciiKeepsItsCharactersInTheTakeAndItsFile)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 1);
		ASSERT_TRUE(UVantorFunctions::SetRecordingName(Take, TEXT("Stra\u00dfe"), 2));
		// Written at the next update, then every take read again from its file.
		Frame->Run(0.016f);
		// The converted UTF-8 text lives only until the end of this statement; the path keeps its
		// own copy.
		const std::filesystem::path Recordings = std::filesystem::path(TCHAR_TO_UTF8(*FPaths::ProjectDir())) / "Recordings";
		// The file name is made of identifier, name and version. The literal is split before the
		// "e" because a hex escape takes in every hex digit that follows, and "e" is one.
		EXPECT_TRUE(std::filesystem::is_regular_file(Recordings / (std::to_string(Take.Identifier) + "_Stra\xC3\x9F" "e_v2.rec")));
		REC_ReloadRecordings();
		FRecordingSettings Settings;
		ASSERT_TRUE(UVantorFunctions::GetRecordingConfiguration(Take, Settings));
		EXPECT_EQ(Settings.RecordingName, FString(TEXT("Stra\u00dfe")));
		EXPECT_EQ(Settings.Version, 2);
	}

	TEST_F(FTakeList, ShowsATakeOnlyInTheLevelItWasRecordedIn)
	{
		// The level is opened before recording, since the take belongs to the level that is open
		// at that time.
		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 1);
		EXPECT_TRUE(UVantorFunctions::ShouldRecordingBeVisible(Take));
		GEditor->LoadMap(TEXT("/Game/Maps/Backlot"));
		EXPECT_FALSE(UVantorFunctions::ShouldRecordingBeVisible(Take));
		EXPECT_FALSE(UVantorFunctions::ShouldRecordingBeVisible(Unknown()));
	}

	TEST_F(FTakeList, FiltersAndMultiUserFlagsAreEngineSide)
	{
		const bool bBefore = UVantorFunctions::ShouldFilterRecordings();
		UVantorFunctions::ToggleRecordingsFilter();
		EXPECT_NE(UVantorFunctions::ShouldFilterRecordings(), bBefore);
		// The second toggle also leaves the filter as the test found it.
		UVantorFunctions::ToggleRecordingsFilter();
		EXPECT_EQ(UVantorFunctions::ShouldFilterRecordings(), bBefore);
		// Outside a multi-user session nothing is selected or modified by another client.
		FVantorIdentifier Selected;
		// An arbitrary mark: it must survive the call, which shows that a false answer leaves the
		// identifier alone.
		Selected.Identifier = 5;
		EXPECT_FALSE(UVantorFunctions::CheckForSelectedRecordings(Selected));
		EXPECT_EQ(Selected.Identifier, 5u);
		EXPECT_FALSE(UVantorFunctions::RecordingsHaveBeenModifiedMU());
	}
}
