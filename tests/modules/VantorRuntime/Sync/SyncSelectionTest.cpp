/*
 * Drives the sync manager's provider and rate setters in a Simulcam session and reads the results
 * back from the engine, the profile and the engine's ini. The first test covers selection by list
 * index, the second a fractional genlock rate, the third the colours shown for the cached timecode
 * provider.
 */
#include "SimulcamSyncSession.h"

#include "AjaTimecodeProvider.h"
#include "BlackmagicCustomTimeStep.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "SystemTimeTimecodeProvider.h"

namespace
{
	class FSyncSelection : public FSimulcamSyncSession
	{
	};

	TEST_F(FSyncSelection, AnIndexOutsideTheListClearsTheProviderAndStillWritesTheSetting)
	{
		StartSimulcam();
		Sync().SetTimecodeProviderFromIndex(1);
		EXPECT_TRUE(Cast<USystemTimeTimecodeProvider>(GEngine->GetTimecodeProvider()) != nullptr);
		EXPECT_EQ(EngineIniValue("/Script/Engine.Engine", "TimecodeProviderClassName"), "/Script/Engine.SystemTimeTimecodeProvider");
		for (int32 Index : {-1, 0, 7})
		{
			// Selects a real provider again in each round, so the null and "None" below come from
			// the bad index and not from the round before.
			Sync().SetTimecodeProviderFromIndex(1);
			Sync().SetTimecodeProviderFromIndex(Index);
			EXPECT_EQ(GEngine->GetTimecodeProvider(), nullptr) << Index;
			EXPECT_EQ(Profile()->GetTimecodeProvider(), nullptr) << Index;
			EXPECT_EQ(EngineIniValue("/Script/Engine.Engine", "TimecodeProviderClassName"), "None") << Index;
		}
	}

	TEST_F(FSyncSelection, AGenlockRateIsNamedByItsNumeratorAndReadAtOnceOutsideSimulcam)
	{
		Tessaly::API::MAIN_SetApplicationMode(0);
		Behaviour();
		FFrameRatePreset Rate;
		Rate.Numerator = 24000;
		Rate.Denominator = 1001;
		// No Update runs outside Simulcam: the rate applied is still the one read.
		Sync().SetTimeStepFrameRate(Rate);
		FFrameRatePreset Read;
		ASSERT_TRUE(Sync().GetTimeStepFrameRate(Read));
		// The name is the numerator alone, while the value is the quotient: 24000 / 1001 = 23.976.
		EXPECT_EQ(Read.Name, FString(TEXT("24000")));
		EXPECT_EQ(Read.Numerator, 24000);
		EXPECT_EQ(Read.Denominator, 1001);
		EXPECT_NEAR(Read.Value, 23.976f, 1e-3f);
		EXPECT_NEAR(Sync().GetCurrentTimestepRate(), 23.976f, 1e-3f);
	}

	TEST_F(FSyncSelection, ColoursAndDisplayFollowTheCachedProviders)
	{
		StartSimulcam();
		Sync().UpdateCachedProviders();
		EXPECT_EQ(Sync().GetTimecodeColor(), FLinearColor::Red);
		// No card: the AJA provider reports an error.
		GEngine->SetTimecodeProvider(NewObject<UAjaTimecodeProvider>(GEngine));
		Sync().UpdateCachedProviders();
		// Red was already shown before this provider was set, so the colour alone would not prove
		// the error; the state does.
		EXPECT_EQ(Sync().GetTimecodeState(), ETimecodeProviderSynchronizationState::Error);
		EXPECT_EQ(Sync().GetTimecodeColor(), FLinearColor::Red);
		GEngine->SetCustomTimeStep(NewObject<UBlackmagicCustomTimeStep>(GEngine));
		EXPECT_FALSE(Sync().IsValidForDisplay());
		GEngine->SetTimecodeProvider(NewObject<USystemTimeTimecodeProvider>(GEngine));
		// The cache is refreshed after each change of timecode provider, before its colour is
		// read.
		Sync().UpdateCachedProviders();
		EXPECT_EQ(Sync().GetTimecodeColor(), FLinearColor::Green);
	}
}
