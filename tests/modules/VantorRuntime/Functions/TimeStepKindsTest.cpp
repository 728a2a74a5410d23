/*
 * Tests that the sync manager reads and sets the frame rate of whichever custom time step the
 * engine has. For the Blackmagic and AJA classes, one shared helper installs a time step with a
 * known rate, reads it through SyncManager, sets another and checks that the same object now
 * carries it. The last test covers an engine without a time step, where setting a rate installs a
 * genlocked fixed-rate one. The engine's time step is global state, so the fixture clears it after
 * each test.
 */
#include "../Behaviour/EditorSession.h"
#include "AjaCustomTimeStep.h"
#include "BlackmagicCustomTimeStep.h"
#include "Engine/Engine.h"
#include "GenlockedFixedRateCustomTimeStep.h"

namespace
{
	class FTimeStepKinds : public FEditorSession
	{
	protected:
		void TearDown() override
		{
			// Cleared before the base class tears down, so no later test runs with this test's
			// time step.
			GEngine->SetCustomTimeStep(nullptr);
			FEditorSession::TearDown();
		}

		// The caller passes in how to write and read the rate, which lets one body serve both card
		// classes.
		template <typename TimeStepClass>
		void ExpectRateFollowedAndSet(TFunction<void(TimeStepClass&, FFrameRate)> SetCardRate, TFunction<FFrameRate(const TimeStepClass&)> CardRate)
		{
			TimeStepClass* TimeStep = NewObject<TimeStepClass>(GEngine);
			SetCardRate(*TimeStep, FFrameRate(24000, 1001));
			GEngine->SetCustomTimeStep(TimeStep);

			FFrameRatePreset Read;
			ASSERT_TRUE(Behaviour().SyncManager.GetTimeStepFrameRate(Read));
			EXPECT_EQ(Read.Numerator, 24000);
			EXPECT_EQ(Read.Denominator, 1001);
			// The preset's name is made from the numerator alone: 24000/1001 is called "24000".
			EXPECT_EQ(Read.Name, TEXT("24000"));

			FFrameRatePreset Rate;
			Rate.Numerator = 50;
			Rate.Denominator = 1;
			Behaviour().SyncManager.SetTimeStepFrameRate(Rate);
			// The card's own time step keeps pacing, at the new rate.
			EXPECT_EQ(GEngine->GetCustomTimeStep(), TimeStep);
			EXPECT_EQ(CardRate(*TimeStep), FFrameRate(50, 1));
		}
	};

	TEST_F(FTimeStepKinds, ABlackmagicGenlockIsFollowedAndSet)
	{
		Behaviour();
		ExpectRateFollowedAndSet<UBlackmagicCustomTimeStep>(
			[](UBlackmagicCustomTimeStep& Step, FFrameRate Rate) { Step.MediaConfiguration.MediaMode.FrameRate = Rate; },
			[](const UBlackmagicCustomTimeStep& Step) { return Step.GetFixedFrameRate(); });
	}

	TEST_F(FTimeStepKinds, AnAjaGenlockIsFollowedAndSet)
	{
		Behaviour();
		ExpectRateFollowedAndSet<UAjaCustomTimeStep>(
			[](UAjaCustomTimeStep& Step, FFrameRate Rate) { Step.MediaConfiguration.MediaMode.FrameRate = Rate; },
			[](const UAjaCustomTimeStep& Step) { return Step.GetFixedFrameRate(); });
	}

	TEST_F(FTimeStepKinds, WithoutATimeStepSettingAppliesTheGenlockedFixedRate)
	{
		Behaviour();
		GEngine->SetCustomTimeStep(nullptr);
		FFrameRatePreset Untouched;
		// A mark to show that the failed read below leaves the preset as it was.
		Untouched.Numerator = 7;
		EXPECT_FALSE(Behaviour().SyncManager.GetTimeStepFrameRate(Untouched));
		EXPECT_EQ(Untouched.Numerator, 7);
		FFrameRatePreset Rate;
		Rate.Numerator = 25;
		Rate.Denominator = 1;
		Behaviour().SyncManager.SetTimeStepFrameRate(Rate);
		const UGenlockedFixedRateCustomTimeStep* Applied = Cast<UGenlockedFixedRateCustomTimeStep>(GEngine->GetCustomTimeStep());
		// The cast gives null both for no time step and for one of another class, so this catches
		// either.
		ASSERT_NE(Applied, nullptr);
		EXPECT_EQ(Applied->FrameRate, FFrameRate(25, 1));
	}
}
