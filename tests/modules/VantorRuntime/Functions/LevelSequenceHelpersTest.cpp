#include "../Behaviour/EditorSession.h"
#include "ChildProcess.h"
#include "Converters/SceneConverters.h"
#include "IMultiUserClientModule.h"
#include "LevelSequence.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	using FLevelSequenceHelpers = FEditorSession;

	// Joined for the scope: the multi-user client's session of a session server of its own.
	struct FJoinedSession
	{
		// As a member, the server is running before the constructor body joins it and is destroyed
		// only after the destructor body has left the session.
		FSessionServerProcess Server;
		FJoinedSession() { EXPECT_TRUE(Client()->JoinSession(UTF8_TO_TCHAR(Server.Address().c_str()), TEXT("Stage"))); }
		~FJoinedSession() { Client()->LeaveSession(); }
		static TSharedRef<IConcertClient> Client() { return IMultiUserClientModule::Get().GetClient()->GetConcertClient(); }
	};

	// A take of HalfSeconds half-second frames at Numerator/Denominator frames a second.
	FVantorIdentifier RecordTake(FEditorFrame& Frame, int32 HalfSeconds, int32 Numerator, int32 Denominator)
	{
		Tessaly::FrameRatePreset Rate;
		Rate.Name = "Take rate";
		Rate.Numerator = Numerator;
		Rate.Denominator = Denominator;
		Tessaly::RecordingSettings Saved;
		// The settings are kept so that the take's frame rate does not carry over to later
		// recordings.
		REC_GetRecordingSettings(&Saved);
		Tessaly::RecordingSettings Recording = Saved;
		// The settings refer to the preset by the value this call returns, so the preset must be
		// stored first.
		Recording.FrameRatePreset = PKG_SetFrameRatePreset(0, &Rate);
		EXPECT_TRUE(REC_SetRecordingSettings(&Recording, 0));
		ScriptNeverSavedLevelAnswers();
		EXPECT_TRUE(REC_StartRecording());
		// Four steps of 0.5 seconds make a take of 2.0 seconds.
		for (int32 Step = 0; Step < HalfSeconds; ++Step) Frame.Run(0.5f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame.Run(0.016f);
		REC_SetRecordingSettings(&Saved, 0);
		return Take;
	}

	// Gives the take a master sequence at Path.
	void SetTakesMasterSequence(const FVantorIdentifier& Take, const char* Path, int32 bHasMasterSequence = 1)
	{
		Tessaly::MasterSequenceSettings Settings;
		Settings.MasterSequence.Asset = Path;
		Settings.bHasMasterSequence = bHasMasterSequence;
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(Take.Identifier), &Settings));
	}

	FString ReviewSequencePath(const FVantorIdentifier& Take)
	{
		// Take 5 would give /Engine/Transient._VantorReviewSequence_5. The name depends only on
		// the identifier, so a sequence made anew has the same path.
		return FString(TEXT("/Engine/Transient._VantorReviewSequence_")) + FString::FromInt(static_cast<int32>(Take.Identifier));
	}

	TEST_F(FLevelSequenceHelpers, AMissingMasterSequenceInASessionIsATransientSequenceOfTheTakesLength)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 4, 24000, 1001);
		ASSERT_NE(Take.Identifier, 0u);
		// No asset exists at this path, which forces the fallback.
		SetTakesMasterSequence(Take, "/Game/Missing/Master.Master");

		FJoinedSession Session;
		ULevelSequence* Sequence = UVantorFunctions::GetRecordingMasterSequence(Take);
		ASSERT_NE(Sequence, nullptr);
		EXPECT_EQ(Sequence->GetPathName(), ReviewSequencePath(Take));
		EXPECT_TRUE(Sequence->HasAnyFlags(RF_Transient));
		UMovieScene* MovieScene = Sequence->GetMovieScene();
		ASSERT_NE(MovieScene, nullptr);
		EXPECT_EQ(MovieScene->GetDisplayRate(), FFrameRate(24000, 1001));
		// 2.0 s at 23.976 is 47.952 frames: the range ends at display frame 48, in ticks.
		const TRange<FFrameNumber> Range = MovieScene->GetPlaybackRange();
		EXPECT_TRUE(Range.GetLowerBound().IsInclusive());
		EXPECT_EQ(Range.GetLowerBoundValue().Value, 0);
		EXPECT_TRUE(Range.GetUpperBound().IsExclusive());
		const FFrameTime EndFrames = ConvertFrameTime(FFrameTime(Range.GetUpperBoundValue()), MovieScene->GetTickResolution(), MovieScene->GetDisplayRate());
		EXPECT_EQ(EndFrames.FloorToFrame().Value, 48);
		// At 24000 ticks a second a frame of this rate lasts 1001 ticks, so the end is 48048. The
		// bare 2.0 seconds would be 48000 ticks, short of a whole frame 48.
		EXPECT_EQ(Range.GetUpperBoundValue().Value, 48 * 1001);
		// Asked again, the same sequence.
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(Take), Sequence);
	}

	TEST_F(FLevelSequenceHelpers, OutsideASessionAMissingMasterSequenceIsNone)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 2, 30000, 1001);
		SetTakesMasterSequence(Take, "/Game/Missing/Master.Master");
		// The same missing asset as in the test above, but with no session joined.
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(Take), nullptr);
	}

	TEST_F(FLevelSequenceHelpers, ATakeWithoutMasterSequenceSettingsOrUnknownHasNone)
	{
		// Joined on purpose: with a session present, getting none is due to the take or its
		// settings.
		FJoinedSession Session;
		FVantorIdentifier Unknown;
		Unknown.Identifier = 999999;
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(Unknown), nullptr);

		Tessaly::MasterSequenceSettings Settings;
		Settings.MasterSequence.Asset = "/Game/Missing/Master.Master";
		// The flag decides, even though a path is set.
		Settings.bHasMasterSequence = 0;
		EXPECT_EQ(MasterSequenceSettingsToLevelSequence(Settings), nullptr);
	}

	TEST_F(FLevelSequenceHelpers, AStoredMasterSequenceThatIsLoadedIsThatSequence)
	{
		Behaviour();
		const FVantorIdentifier Take = RecordTake(*Frame, 2, 30000, 1001);
		UPackage* Package = CreatePackage(TEXT("/Game/Sequences/Master"));
		// The sequence exists only in memory. RF_Standalone keeps it through garbage collection
		// until the flag is cleared at the end of the test.
		ULevelSequence* Master = NewObject<ULevelSequence>(Package, TEXT("Master"), RF_Public | RF_Standalone);
		Master->Initialize();
		SetTakesMasterSequence(Take, "/Game/Sequences/Master.Master");

		FJoinedSession Session;
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(Take), Master);
		Master->ClearFlags(RF_Standalone);
		Master->MarkAsGarbage();
	}

	TEST_F(FLevelSequenceHelpers, TheTransientSequenceSurvivesCollectionUntilAnotherTakesIsAskedFor)
	{
		Behaviour();
		const FVantorIdentifier First = RecordTake(*Frame, 2, 30000, 1001);
		const FVantorIdentifier Second = RecordTake(*Frame, 2, 30000, 1001);
		SetTakesMasterSequence(First, "/Game/Missing/Master.Master");
		SetTakesMasterSequence(Second, "/Game/Missing/Master.Master");

		FJoinedSession Session;
		ULevelSequence* FirstSequence = UVantorFunctions::GetRecordingMasterSequence(First);
		ASSERT_NE(FirstSequence, nullptr);
		// A weak pointer does not keep the sequence alive, so it shows whether the collection took
		// it.
		TWeakObjectPtr<ULevelSequence> FirstWeak(FirstSequence);
		CollectGarbage();
		ASSERT_TRUE(FirstWeak.IsValid());
		EXPECT_TRUE(FirstSequence->IsRooted());

		ULevelSequence* SecondSequence = UVantorFunctions::GetRecordingMasterSequence(Second);
		ASSERT_NE(SecondSequence, nullptr);
		EXPECT_NE(SecondSequence, FirstSequence);
		// Asking for the second take's sequence took the first off the root set, and nothing else
		// holds it, so the next collection destroys it.
		EXPECT_FALSE(FirstSequence->IsRooted());
		EXPECT_TRUE(SecondSequence->IsRooted());
		CollectGarbage();
		EXPECT_FALSE(FirstWeak.IsValid());

		// Asked for again, the first take's sequence is made anew.
		ULevelSequence* Again = UVantorFunctions::GetRecordingMasterSequence(First);
		ASSERT_NE(Again, nullptr);
		EXPECT_EQ(Again->GetPathName(), ReviewSequencePath(First));
		EXPECT_FALSE(SecondSequence->IsRooted());
		// No further request follows to release this last sequence, so the test does it.
		Again->RemoveFromRoot();
	}

	TEST_F(FLevelSequenceHelpers, TheReviewedTakesMasterSequenceIsNoneWhenTheCoreHasNoReview)
	{
		FJoinedSession Session;
		Tessaly::MasterSequenceSettings Settings;
		// Filled only when the core has review settings; the expectation applies to the other case
		// and is made only then.
		if (!REV_GetReviewMasterSequenceSettings(&Settings))
		{
			EXPECT_EQ(UVantorFunctions::GetReviewMasterSequence(), nullptr);
		}
	}
}
