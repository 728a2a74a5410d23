/*
 * Drives the sync manager's automatic search for a timecode provider and a custom time step, frame
 * by frame, against scripted capture cards. Two levels of search are exercised. The scans started
 * on the sync manager go through provider classes, pass from Scanning to Valid and end at
 * NotScanning once the choice is confirmed. The detection started on the media profile goes
 * through the modes of one card for one given provider, and polls until a mode matches or the list
 * is used up. Tests that need a card insert it before starting Simulcam, then advance time only by
 * running frames, so the checks depend on exact frame lengths.
 */
#include "SimulcamSyncSession.h"

#include "AjaCustomTimeStep.h"
#include "AjaMediaSource.h"
#include "AjaTimecodeProvider.h"
#include "BlackmagicTimecodeProvider.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "SystemTimeTimecodeProvider.h"

namespace
{
	class FAutodetection : public FSimulcamSyncSession
	{
	protected:
		// Runs frames of a quarter second (exact in binary, so periods add up exactly) until both
		// scans have chosen; false when they never do.
		bool RunUntilChosen(float Limit = 60.0f)
		{
			for (float Passed = 0.0f; Passed < Limit; Passed += 0.25f)
			{
				Frame->Run(0.25f);
				// Both must be Valid after the same frame. Valid is only a passing state, which
				// becomes NotScanning on confirmation, so callers count their further frames from
				// the moment this returns.
				if (Sync().GetTimecodeAutodetectStatus() == EAutodetectSyncStatus::Valid && Sync().GetTimestepAutodetectStatus() == EAutodetectSyncStatus::Valid) return true;
			}
			return false;
		}

		// Configurations from here differ only in device and frame rate; everything else keeps its
		// default, so comparing two of them comes down to those fields.
		static FMediaIOConfiguration CardConfiguration(int32 Device, int32 Numerator)
		{
			FMediaIOConfiguration Configuration;
			Configuration.MediaConnection.Device.DeviceIdentifier = Device;
			Configuration.MediaConnection.Device.DeviceName = FName(*FString::Printf(TEXT("Card %d"), Device));
			Configuration.MediaMode.FrameRate = FFrameRate(Numerator, 1);
			return Configuration;
		}

		// StudioMode is an index into the three configurations, so it must be 0 to 2: 0 is 24, 1
		// is 25 and 2 is 30 frames per second. Left unset, the card has no studio signal for a
		// mode to match.
		static FScriptedMediaCard CardWithThreeModes(TOptional<int32> StudioMode)
		{
			FScriptedMediaCard Card;
			// Only the device part is taken, so the rate of 24 has no effect here. Device 2 is
			// listed, but all modes belong to device 1.
			Card.Devices = {CardConfiguration(1, 24).MediaConnection.Device, CardConfiguration(2, 24).MediaConnection.Device};
			Card.Configurations = {CardConfiguration(1, 24), CardConfiguration(1, 25), CardConfiguration(1, 30)};
			if (StudioMode.IsSet()) Card.StudioSignal = Card.Configurations[StudioMode.GetValue()];
			return Card;
		}
	};

	TEST_F(FAutodetection, WithoutCardsTheDefaultsAreChosenConfirmedAndWrittenToTheEngineSettings)
	{
		StartSimulcam();
		Sync().AutodetectTimecodeAndTimestepSynchronously();
		ASSERT_TRUE(RunUntilChosen());
		// The drop-downs read the providers the next frame caches.
		RunFor(0.25f, 0.25f);

		EXPECT_TRUE(Cast<USystemTimeTimecodeProvider>(GEngine->GetTimecodeProvider()) != nullptr);
		EXPECT_TRUE(Cast<UGenlockedFixedRateCustomTimeStep>(GEngine->GetCustomTimeStep()) != nullptr);
		EXPECT_EQ(Sync().GetAllValidTimecodeProviderNames()[Sync().GetSelectedTimecodeIndex()], FString(TEXT("Default")));
		EXPECT_EQ(Sync().GetAllValidTimestepProviderNames()[Sync().GetSelectedTimestepIndex()], FString(TEXT("Default")));
		EXPECT_EQ(EngineIniValue("/Script/Engine.Engine", "TimecodeProviderClassName"), "/Script/Engine.SystemTimeTimecodeProvider");
		EXPECT_EQ(EngineIniValue("/Script/Engine.Engine", "CustomTimeStepClassName"), "/Script/TimeManagement.GenlockedFixedRateCustomTimeStep");

		// The first confirmation after start-up takes two periods, later ones one.
		RunFor(4.5f, 0.25f);
		// One frame of 0.25 s for the drop-downs plus 4.5 s makes 4.75 s since the choice, so
		// still unconfirmed. The next frame reaches 5.0 s, which is two periods of 2.5 s.
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Valid);
		RunFor(0.25f, 0.25f);
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::NotScanning);
		EXPECT_EQ(Sync().GetTimestepAutodetectStatus(), EAutodetectSyncStatus::NotScanning);
		EXPECT_TRUE(Profile()->bIsCurrentConfigurationValid);
		EXPECT_FALSE(Sync().IsInvalid());

		Sync().AutodetectTimecodeAndTimestepSynchronously();
		ASSERT_TRUE(RunUntilChosen());
		// No extra frame was run after this choice: 2.25 s is one frame short of a single 2.5 s
		// period, and the frame below completes it.
		RunFor(2.25f, 0.25f);
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Valid);
		RunFor(0.25f, 0.25f);
		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::NotScanning);
	}

	TEST_F(FAutodetection, BlackmagicIsPreferredWhenBothCardsSynchronize)
	{
		UE::StandIn::InsertMediaCard(UE::StandIn::BlackmagicCardProvider(), CardWithThreeModes(0));
		FScriptedMediaCard Aja;
		Aja.StudioSignal = FMediaIOConfiguration();
		UE::StandIn::InsertMediaCard(UE::StandIn::AjaCardProvider(), Aja);
		StartSimulcam();
		Sync().AutodetectTimecode();
		// At most 600 frames of 0.1 s, so 60 s. RunUntilChosen cannot serve here because it also
		// waits for the time step scan, which this test never starts.
		for (int32 Step = 0; Step < 600 && Sync().GetTimecodeAutodetectStatus() != EAutodetectSyncStatus::Valid; ++Step) Frame->Run(0.1f);

		EXPECT_EQ(Sync().GetTimecodeAutodetectStatus(), EAutodetectSyncStatus::Valid);
		// The Aja provider is listed as valid too, so the Blackmagic result below is a preference
		// between two candidates and not the lack of another.
		EXPECT_TRUE(Sync().GetAllValidTimecodeProviderNames().Contains(FString(TEXT("AjaTimecodeProvider"))));
		EXPECT_TRUE(Cast<UBlackmagicTimecodeProvider>(GEngine->GetTimecodeProvider()) != nullptr);
	}

	TEST_F(FAutodetection, BlackmagicTimecodeDetectionWalksTheConfigurationsTwiceThenGivesUp)
	{
		// No studio signal, so no mode can match and the detection has to run to its end.
		UE::StandIn::InsertMediaCard(UE::StandIn::BlackmagicCardProvider(), CardWithThreeModes({}));
		StartSimulcam();
		UBlackmagicTimecodeProvider* Provider = NewObject<UBlackmagicTimecodeProvider>(GEngine);
		Profile()->SetOverrideTimecodeProvider(true);
		// Passing true starts the detection within this call, which is why polling is expected
		// before any frame has run.
		Profile()->SetCustomTimecodeProvider(Provider, true);
		ASSERT_TRUE(Profile()->IsPollingTimecode());

		// The set-up takes the first step; each later one comes 0.5 s after the one before.
		TArray<float> StepTimes = {0.0f};
		// The set-up has already applied the first mode, so this starts at 24 and the first change
		// seen is the one to 25.
		FFrameRate Last = Provider->MediaConfiguration.MediaMode.FrameRate;
		float Passed = 0.0f;
		// The 10 s limit only keeps a detection that never ends from hanging the test; six steps
		// 0.5 s apart need far less.
		while (Profile()->IsPollingTimecode() && Passed < 10.0f)
		{
			Frame->Run(0.1f);
			Passed += 0.1f;
			if (!(Provider->MediaConfiguration.MediaMode.FrameRate == Last))
			{
				Last = Provider->MediaConfiguration.MediaMode.FrameRate;
				StepTimes.Add(Passed);
			}
		}
		// 24, 25, 30, 24, 25, 30: the second pass repeats the rates, so only changes are seen.
		EXPECT_EQ(StepTimes.Num(), 6);
		// A change is noticed only at the end of a 0.1 s frame, so a gap may be off by one frame;
		// 0.11 allows that and a little rounding.
		for (int32 Index = 1; Index < StepTimes.Num(); ++Index) EXPECT_NEAR(StepTimes[Index] - StepTimes[Index - 1], 0.5f, 0.11f);
		EXPECT_TRUE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("No valid configuration was for an Blackmagic Timecode Provider!")));
		// The card's two inputs and its output are in the profile.
		EXPECT_NE(Profile()->GetMediaSource(0), nullptr);
		EXPECT_NE(Profile()->GetMediaSource(1), nullptr);
		EXPECT_NE(Profile()->GetMediaOutput(0), nullptr);
	}

	TEST_F(FAutodetection, BlackmagicTimecodeDetectionKeepsTheMatchingConfiguration)
	{
		const FScriptedMediaCard Card = CardWithThreeModes(1);
		UE::StandIn::InsertMediaCard(UE::StandIn::BlackmagicCardProvider(), Card);
		StartSimulcam();
		int32 FeedSetups = 0;
		// Subscribed after the start, so only set-ups caused by the detection count, and only
		// those that include the bundle. The handler refers to a local counter and must be removed
		// before the test returns.
		const FDelegateHandle Handle = FVantorRuntimeDelegates::OnSetupSDIFeed.AddLambda([&](bool bSkipBundle) { if (!bSkipBundle) ++FeedSetups; });
		UBlackmagicTimecodeProvider* Provider = NewObject<UBlackmagicTimecodeProvider>(GEngine);
		Profile()->SetOverrideTimecodeProvider(true);
		Profile()->SetCustomTimecodeProvider(Provider, true);
		RunFor(5.0f);
		FVantorRuntimeDelegates::OnSetupSDIFeed.Remove(Handle);

		EXPECT_FALSE(Profile()->IsPollingTimecode());
		// Mode 1, at 25, is the second one tried, so the detection has to move on once and then
		// stop instead of going on to 30.
		EXPECT_TRUE(Profile()->SavedTimecodeConfig == Card.Configurations[1]);
		EXPECT_EQ(FeedSetups, 1);
		EXPECT_EQ(GEngine->GetTimecodeProvider()->GetSynchronizationState(), ETimecodeProviderSynchronizationState::Synchronized);
	}
}

namespace
{
	class FTimeStepCandidates : public FSimulcamSyncSession
	{
	};

	TEST_F(FTimeStepCandidates, TheScanTriesUsableClassesOnly)
	{
		StartSimulcam();
		Sync().AutodetectTimestep();
		TSet<FString> Tried;
		// Ends as soon as the scan leaves Scanning, or after 400 frames of 0.25 s, which is 100 s.
		for (int32 Step = 0; Step < 400 && Sync().GetTimestepAutodetectStatus() == EAutodetectSyncStatus::Scanning; ++Step)
		{
			Frame->Run(0.25f);
			// The engine is sampled once after each frame, and it may have no time step between
			// two candidates.
			if (const UEngineCustomTimeStep* TimeStep = GEngine->GetCustomTimeStep()) Tried.Add(TimeStep->GetClass()->GetName());
		}
		EXPECT_EQ(Sync().GetTimestepAutodetectStatus(), EAutodetectSyncStatus::Valid);
		// Proves that the scan really reached the test's own classes; without it the checks below
		// would also pass on an empty set.
		EXPECT_TRUE(Tried.Contains(TEXT("StudioFixedTimeStep")));
		for (const TCHAR* Left : {TEXT("SKEL_StudioTimeStep"), TEXT("REINST_StudioTimeStep"), TEXT("StudioAbstractTimeStep"),
				 TEXT("DEPRECATED_StudioTimeStep"), TEXT("StudioRenderGraphTimeStep"), TEXT("MovieGraphEngineTimeStep")})
		{
			EXPECT_FALSE(Tried.Contains(Left)) << TCHAR_TO_UTF8(Left);
		}
		// Every usable one synchronizes here; the genlocked fixed rate is still the choice.
		EXPECT_TRUE(Sync().GetAllValidTimestepProviderNames().Contains(FString(TEXT("StudioFixedTimeStep"))));
		// Compares the exact class, so a subclass would not be accepted as a cast would.
		EXPECT_EQ(GEngine->GetCustomTimeStep()->GetClass(), UGenlockedFixedRateCustomTimeStep::StaticClass());
	}
}

namespace
{
	class FAjaDetection : public FSimulcamSyncSession
	{
	};

	TEST_F(FAjaDetection, TimecodeThenGenlockFindTheStudioSignalsMode)
	{
		FScriptedMediaCard Card;
		for (int32 Device : {1, 2})
		{
			// AddDefaulted returns the index of the new element. The reference holds only until
			// the next add, which may move the array.
			FMediaIODevice& Entry = Card.Devices[Card.Devices.AddDefaulted()];
			Entry.DeviceIdentifier = Device;
		}
		for (int32 Rate : {25, 50})
		{
			FMediaIOConfiguration& Configuration = Card.Configurations[Card.Configurations.AddDefaulted()];
			Configuration.MediaMode.FrameRate = FFrameRate(Rate, 1);
		}
		// The signal is the second mode, at 50, so a detection that simply kept the first one
		// would fail.
		Card.StudioSignal = Card.Configurations[1];
		UE::StandIn::InsertMediaCard(UE::StandIn::AjaCardProvider(), Card);
		StartSimulcam();
		UAjaTimecodeProvider* Timecode = NewObject<UAjaTimecodeProvider>(GEngine);
		Profile()->SetOverrideTimecodeProvider(true);
		Profile()->SetCustomTimecodeProvider(Timecode, true);
		RunFor(5.0f, 0.25f);

		EXPECT_FALSE(Profile()->IsPollingTimecode());
		EXPECT_TRUE(Timecode->VideoTimecodeConfiguration.MediaConfiguration == Card.Configurations[1]);
		EXPECT_EQ(Timecode->VideoTimecodeConfiguration.TimecodeFormat, EMediaIOTimecodeFormat::LTC);
		const UAjaMediaSource* Input2 = Cast<UAjaMediaSource>(Profile()->GetMediaSource(1));
		ASSERT_NE(Input2, nullptr);
		// The second input belongs to device 2 but carries the 50 found through the timecode, so
		// the detected mode is applied to both inputs.
		EXPECT_EQ(Input2->MediaConfiguration.MediaConnection.Device.DeviceIdentifier, 2);
		EXPECT_EQ(Input2->MediaConfiguration.MediaMode.FrameRate, FFrameRate(50, 1));

		// The genlock first tries the mode its card's synchronized timecode found.
		UAjaCustomTimeStep* Genlock = NewObject<UAjaCustomTimeStep>(GEngine);
		Profile()->SetOverrideCustomTimestepProvider(true);
		Profile()->SetCustomTimestepProvider(Genlock, true);
		// Checked before any frame runs, so this is the starting mode. Going by list order it
		// would be the one at 25.
		EXPECT_TRUE(Genlock->MediaConfiguration == Card.Configurations[1]);
		RunFor(3.0f, 0.25f);
		EXPECT_FALSE(Profile()->IsPollingTimestep());
		EXPECT_EQ(Genlock->GetSynchronizationState(), ECustomTimeStepSynchronizationState::Synchronized);
		EXPECT_FALSE(Log.Contains(TEXT("VantorLog"), ELogVerbosity::Error, TEXT("No valid configuration")));
	}
}
