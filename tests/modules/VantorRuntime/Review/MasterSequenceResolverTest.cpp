// The master sequences of a take and of the review, found from their settings once and again
// only when the settings or the sequence changed: a sequence made after the settings is found,
// one that goes is forgotten.
#include "Behaviour/EditorSession.h"

#include "LevelSequence.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

using namespace Tessaly::API;

namespace
{
	using FMasterSequenceResolverTest = FEditorSession;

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

	ULevelSequence* MakeSequence(const TCHAR* Package, const TCHAR* Name)
	{
		ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(Package), Name, RF_Public | RF_Standalone);
		Sequence->Initialize();
		return Sequence;
	}

	void Discard(ULevelSequence* Sequence)
	{
		Sequence->ClearFlags(RF_Standalone);
		Sequence->MarkAsGarbage();
	}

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
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), nullptr) << "nothing there yet";

		ULevelSequence* Master = MakeSequence(TEXT("/Game/Sequences/Master"), TEXT("Master"));
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), Master) << "made in memory after the settings";
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), Master);

		const TWeakObjectPtr<ULevelSequence> Held = Master;
		Discard(Master);
		Frame->CollectGarbage();
		ASSERT_FALSE(Held.IsValid());
		EXPECT_EQ(Resolver.ResolveRecordingMasterSequence(Take.Identifier), nullptr) << "gone";
	}

	TEST_F(FMasterSequenceResolverTest, OtherSettingsOrAnotherReviewedTakeResolveTheirOwnSequence)
	{
		FMasterSequenceResolver& Resolver = Behaviour().MasterSequences;
		ULevelSequence* First = MakeSequence(TEXT("/Game/Sequences/First"), TEXT("First"));
		ULevelSequence* Second = MakeSequence(TEXT("/Game/Sequences/Second"), TEXT("Second"));
		const FVantorIdentifier TakeA = RecordTake(*Frame);
		const FVantorIdentifier TakeB = RecordTake(*Frame);
		const Tessaly::MasterSequenceSettings ToFirst = NamingSequence("/Game/Sequences/First.First");
		const Tessaly::MasterSequenceSettings ToSecond = NamingSequence("/Game/Sequences/Second.Second");
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(TakeA.Identifier), &ToFirst));
		ASSERT_TRUE(REV_SetMasterSequenceSettings(static_cast<int32>(TakeB.Identifier), &ToSecond));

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
		const Tessaly::MasterSequenceSettings Without = NamingSequence("/Game/Sequences/First.First", 0);
		ASSERT_TRUE(REV_SetReviewMasterSequenceSettings(&Without));
		EXPECT_EQ(Resolver.ResolveReviewMasterSequence(), nullptr);
		EXPECT_EQ(UVantorFunctions::GetRecordingMasterSequence(TakeB), Second) << "the take's own settings are untouched";
		REV_SetReviewRecordingID(0);
		Discard(First);
		Discard(Second);
	}
}
