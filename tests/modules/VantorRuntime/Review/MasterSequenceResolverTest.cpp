// The master sequences of a take and of the review, found from their settings once and again
// only when the settings or the sequence changed: a sequence made after the settings is found,
// one that goes is forgotten.
#include "Behaviour/EditorSession.h"

#include "LevelSequence.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

#include <functional>

using namespace Tessaly::API;

namespace
{
	using FMasterSequenceResolverTest = FEditorSession;

	// Records a short take and returns its id. The scripted answers come first, because the
	// recording may ask about the unsaved level as soon as it starts. The frame after the stop
	// lets work that waits for a tick finish before the id is used. The check is an EXPECT because
	// gtest's ASSERT macros cannot be used in a function that returns a value.
	FVantorIdentifier RecordTake(FEditorFrame& Frame)
	{
		ScriptNeverSavedLevelAnswers();
		EXPECT_TRUE(REC_StartRecording());
		for (int32 Step = 0; Step < 2; ++Step) Frame.Run(0.5f);
		FVantorIdentifier Take;
		Take.Identifier = REC_StopRecording();
		Frame.Run(0.016f);
		return Take;
	}

	// Makes a sequence in memory whose object path is Package.Name, so "/Game/Sequences/Master"
	// with "Master" is found as "/Game/Sequences/Master.Master". RF_Standalone keeps it through
	// garbage collection in the editor although nothing references it, so each one made here has
	// to go through Discard.
	ULevelSequence* MakeSequence(const TCHAR* Package, const TCHAR* Name)
	{
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(Package), Name, RF_Public | RF_Standalone);
		Sequence->Initialize();
		return Sequence;
	}

	// Takes back the flag that kept the sequence alive and marks it as garbage. The object itself
	// goes only with the next collection, so a test that needs it gone must collect after this.
	void Discard(ULevelSequence* Sequence)
	{
		Sequence->ClearFlags(RF_Standalone);
		Sequence->MarkAsGarbage();
	}

	// The path and the flag are set independently: with the flag at 0 the settings still name a
	// sequence but say that none is used.
	Tessaly::MasterSequenceSettings NamingSequence(const char* Path, int32 bHasMasterSequence = 1)
	{
		Tessaly::MasterSequenceSettings Settings;
		Settings.MasterSequence.Asset = Path;
		Settings.bHasMasterSequence = bHasMasterSequence;
		return Settings;
	}

	TEST_F(FMasterSequenceResolverTest, ATakesSequenceMadeLaterIsFoundAndOneThatGoesIsForgotten)
	{
		FMasterSequenceResolver& Resolver = Behaviour().MasterSequences;
		const FVantorIdentifier Take = RecordTake(*Frame);
		const Tessaly::MasterSequenceSettings Settings = NamingSequence("/Game/Sequences/Master.Master");
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(Take.Identifier), &Settings));
		// Asked before the sequence exists, so the resolver gets the chance to keep an empty
		// answer. The settings are not written again after this, so the next lookup succeeds only
		// if that empty answer is not final.
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), nullptr) << "nothing there yet";

		ULevelSequence* Master = MakeSequence(TEXT("/Game/Sequences/Master"), TEXT("Master"));
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), Master) << "made in memory after the settings";
		// Nothing changed since the last call, so this covers a repeated answer.
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), Master);

		// Only a weak pointer can tell that the object was really collected; without that proof
		// the null expected below would say nothing about a sequence that is gone.
		const TWeakObjectPtr<ULevelSequence> Held = Master;
		Discard(Master);
		Frame->CollectGarbage();
		ASSERT_FALSE(Held.IsValid());
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), nullptr) << "gone";
	}

	TEST_F(FMasterSequenceResolverTest, OtherSettingsOrAnotherReviewedTakeResolveTheirOwnSequence)
	{
		FMasterSequenceResolver& Resolver = Behaviour().MasterSequences;
		// Both sequences exist before any settings name them, so a null answer further down cannot
		// come from a missing object.
		ULevelSequence* First = MakeSequence(TEXT("/Game/Sequences/First"), TEXT("First"));
		ULevelSequence* Second = MakeSequence(TEXT("/Game/Sequences/Second"), TEXT("Second"));
		const FVantorIdentifier TakeA = RecordTake(*Frame);
		const FVantorIdentifier TakeB = RecordTake(*Frame);
		const Tessaly::MasterSequenceSettings ToFirst = NamingSequence("/Game/Sequences/First.First");
		const Tessaly::MasterSequenceSettings ToSecond = NamingSequence("/Game/Sequences/Second.Second");
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(TakeA.Identifier), &ToFirst));
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(TakeB.Identifier), &ToSecond));

		// Starts as true so that the false expected below must have been written by the call.
		bool bRead = true;
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(&bRead), nullptr);
		EXPECT_FALSE(bRead) << "no review";
		REV_SetReviewRecordingID(static_cast<int32>(TakeA.Identifier));
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(&bRead), First);
		EXPECT_TRUE(bRead);
		REV_SetReviewRecordingID(static_cast<int32>(TakeB.Identifier));
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), Second);

		// The review's own choice, then none.
		ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&ToFirst));
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), First);
		// Names the same existing sequence that the step before resolved, so the null answer can
		// only come from the flag being 0.
		const Tessaly::MasterSequenceSettings Without = NamingSequence("/Game/Sequences/First.First", 0);
		ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&Without));
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), nullptr);
		// Both overrides were set while this take was under review, and neither may reach what is
		// stored with the take.
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(TakeB), Second) << "the take's own settings are untouched";
		REV_SetReviewRecordingID(0);
		Discard(First);
		Discard(Second);
	}

	// Every writer of what the settings read is followed by the new answer, also where the
	// resolver had just kept the old one.
	TEST_F(FMasterSequenceResolverTest, EveryWriterOfTheSettingsIsFollowedByTheNewSequence)
	{
		FMasterSequenceResolver& Resolver = Behaviour().MasterSequences;
		ULevelSequence* First = MakeSequence(TEXT("/Game/Sequences/First"), TEXT("First"));
		ULevelSequence* Second = MakeSequence(TEXT("/Game/Sequences/Second"), TEXT("Second"));
		const Tessaly::MasterSequenceSettings ToFirst = NamingSequence("/Game/Sequences/First.First");
		const Tessaly::MasterSequenceSettings ToSecond = NamingSequence("/Game/Sequences/Second.Second");
		const auto Id = [](uint32 Take) { return static_cast<int32>(Take); };
		// Puts an override on the review and asks for both sequences, so the resolver has just
		// answered Second for the review and First for the take when the writer under test runs. A
		// failed ASSERT in here leaves only the lambda, not the test.
		const auto Overridden = [&](uint32 Take) {
			ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&ToSecond));
			EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), Second);
			EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take), First);
		};
		// One way of changing what the resolver reads, with the two answers expected after it:
		// Review for the take under review, Recording for the take that Write returned.
		struct FCase
		{
			const char* Writer;
			// Writes, and gives the take whose own sequence is asked for then.
			std::function<uint32(uint32 Take)> Write;
			ULevelSequence* Review;
			ULevelSequence* Recording;
		};
		// The expected pointers are copied when the table is built and the lambdas capture by
		// reference, so the sequences and settings above must outlive the loop.
		const FCase Cases[] = {
			{"the take's own settings", [&](uint32 Take) { EXPECT_TRUE(REV_SetMasterSequenceSettings(Id(Take), &ToSecond)); return Take; }, Second, Second},
			{"the review's override", [&](uint32 Take) { EXPECT_TRUE(REV_SetReviewMasterSequenceSettings(&ToSecond)); return Take; }, Second, First},
			{"the override applied", [&](uint32 Take) { Overridden(Take); EXPECT_TRUE(REV_SaveReviewRecording()); return Take; }, Second, Second},
			{"the override dropped", [&](uint32 Take) { Overridden(Take); REV_ReloadOriginalReviewRecording(); return Take; }, First, First},
			{"another reviewed take", [&](uint32 Take) {
				 const FVantorIdentifier Other = RecordTake(*Frame);
				 EXPECT_TRUE(REV_SetMasterSequenceSettings(Id(Other.Identifier), &ToSecond));
				 // Giving the other take its settings must not move the review; only the switch on
				 // the next line does. The first take is returned to show that its own answer
				 // stays First.
				 EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), First);
				 REV_SetReviewRecordingID(Id(Other.Identifier));
				 return Take;
			 }, Second, First},
			{"the take deleted", [&](uint32 Take) { EXPECT_TRUE(REV_DeleteRecording(Id(Take))); return Take; }, nullptr, nullptr},
			{"a take recorded", [&](uint32 Take) {
				 // Out of review: a take recorded in review is an additive one.
				 REV_SetReviewRecordingID(0);
				 // Counts on the next take getting the following id, which is checked after the
				 // recording: after take 4 it asks for take 5. Asking early lets an empty answer
				 // be kept for an id that becomes valid a moment later.
				 EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take + 1), nullptr) << "no such take yet";
				 Tessaly::MasterSequenceSettings Recorded = ToSecond;
				 // A take is recorded along the sequence up to its end.
				 Recorded.MasterSequenceEndTime = 60.0;
				 // The settings go to the recorder before the take starts, and nothing sets them
				 // on the finished take, so the answer Second must come from what the recording
				 // stored.
				 EXPECT_TRUE(REC_SetMasterSequenceSequenceSettings(&Recorded));
				 const FVantorIdentifier New = RecordTake(*Frame);
				 EXPECT_EQ(New.Identifier, Take + 1);
				 return New.Identifier;
			 }, nullptr, Second},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Writer);
			// Each case works on a fresh take, so what one case wrote to or deleted from its take
			// cannot decide the next.
			const FVantorIdentifier Take = RecordTake(*Frame);
			ASSERT_TRUE(REV_SetMasterSequenceSettings(Id(Take.Identifier), &ToFirst));
			REV_SetReviewRecordingID(Id(Take.Identifier));
			// Both answers are asked for before the write, so that there is an old one to replace.
			// They also show that no override from the case before is still in force.
			ASSERT_EQ(Resolver.ResolveReviewMasterSequence(), First);
			ASSERT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), First);
			const uint32 Asked = Case.Write(Take.Identifier);
			EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), Case.Review);
			EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Asked), Case.Recording);
			REV_SetReviewRecordingID(0);
		}
		Discard(First);
		Discard(Second);
	}
}
