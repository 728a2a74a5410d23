/*
 * Drives the runtime behaviour frame by frame and checks what it hands to the core and what it
 * changes in the engine. The session has initialised the core and made a frame, but the behaviour
 * is made by the first call that asks for it, so whatever it must find at its creation is set up
 * before that call. Frames are run whole, or split into Tick and EndFrame where a test depends on
 * which half does the work. A take stopped in the never-saved level leads to dialogs in the next
 * frame, so tests that run that frame script the answers first.
 */
#include "EditorSession.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/Async.h"
#include "CompositingElement.h"
#include "Editor.h"
#include "EnginePrinters.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "LevelEditor.h"
#include "Media/VantorMediaOutput.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "SystemTimeTimecodeProvider.h"
#include "UObject/UObjectGlobals.h"
#include "VantorFunctions.h"

#include "Tessaly/API/PkgApi.h"
#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"
#include "Tessaly/API/VideoApi.h"

#include <algorithm>

using namespace Tessaly::API;

namespace
{
	using FRuntimeBehaviour = FEditorSession;

	// The take of one stop; starts at once, with no pre-roll.
	uint32 RecordTake()
	{
		EXPECT_TRUE(REC_StartRecording());
		return REC_StopRecording();
	}

	// A take keeps the timecode it started at, so recording one reveals which timecode the core
	// was last given.
	Tessaly::Timecode StartingTimecodeOfNextTake()
	{
		Tessaly::Timecode Timecode;
		EXPECT_TRUE(REC_GetStartingTimecode(static_cast<int32>(RecordTake()), &Timecode));
		return Timecode;
	}

	// Goes to the core directly and not through UVantorFunctions, so the timebase is stored
	// without being applied to the engine's time step. The settings are read first so that only
	// the type changes.
	void SetVideoRecording(ERecordingType Type, EUProjectTimebase Timebase)
	{
		Tessaly::VideoRecordingSettings Video;
		VIDEO_GetVideoRecordingSettings(&Video);
		Video.Type = static_cast<uint8>(Type);
		VIDEO_SetVideoRecordingSettings(&Video);
		MAIN_SetProjectTimebase(static_cast<uint8>(Timebase));
	}

	// The recording settings hold only the id of a preset; the rate itself, as numerator and
	// denominator, has to be looked up in the package.
	Tessaly::FrameRatePreset RecordingFrameRate()
	{
		Tessaly::RecordingSettings Recording;
		REC_GetRecordingSettings(&Recording);
		Tessaly::FrameRatePreset Preset;
		EXPECT_TRUE(PKG_GetFrameRatePreset(Recording.FrameRatePreset, &Preset));
		return Preset;
	}

	TEST_F(FRuntimeBehaviour, MadeDuringAFrameTicksFromTheNextOneAndStaysTheSameObject)
	{
		FVantorRuntimeBehaviour* Made = nullptr;
		// The task waits in the game thread's queue and runs inside the frame below, so the
		// behaviour comes into being when that frame is already under way.
		AsyncTask(ENamedThreads::GameThread, [&Made] { Made = FVantorRuntimeBehaviour::GetInstance(); });
		Frame->Run(0.016f);
		ASSERT_NE(Made, nullptr);
		// The frame's 0.016 seconds did not reach the new behaviour: it has not ticked yet.
		EXPECT_EQ(Made->GetRuntimeCurrentDelta(), 0.0);

		Frame->Run(0.02f);
		// The delta is a float widened to double, so the expected value is widened the same way;
		// the double literal 0.02 would not be equal.
		EXPECT_EQ(Made->GetRuntimeCurrentDelta(), double(0.02f));
		EXPECT_EQ(FVantorRuntimeBehaviour::GetInstance(), Made);
	}

	TEST_F(FRuntimeBehaviour, TwoTicksThenOneEndOfFrameHandTheCoreTheirSum)
	{
		Behaviour();
		// A whole frame before the take leaves nothing accumulated, so the sum below comes from
		// the two ticks alone.
		Frame->Run(0.016f);
		ASSERT_TRUE(REC_StartRecording());
		Frame->Tick(0.016f);
		Frame->Tick(0.017f);
		// A tick only adds to the accumulated delta. The recording time stays at zero until the
		// end of the frame hands over 0.016 + 0.017, about 0.033 seconds, and clears the sum.
		EXPECT_EQ(REC_GetRecordingTime(), 0.0);
		EXPECT_EQ(Behaviour().GetRuntimeAccumulatedDelta(), double(0.016f) + double(0.017f));
		Frame->EndFrame();
		EXPECT_DOUBLE_EQ(REC_GetRecordingTime(), double(0.016f) + double(0.017f));
		EXPECT_EQ(Behaviour().GetRuntimeAccumulatedDelta(), 0.0);
		REC_StopRecording();
	}

	TEST_F(FRuntimeBehaviour, AnEndOfFrameWithoutATickReachesNoCore)
	{
		Behaviour();
		FApp::SetTimecode(FTimecode(1, 0, 0, 1, false));
		Frame->Run(0.016f);
		// This second timecode is followed by an end of frame alone. Had that reached the core,
		// the take would start at hour 2, frame 2 and not at hour 1, frame 1.
		FApp::SetTimecode(FTimecode(2, 0, 0, 2, false));
		Frame->EndFrame();

		const Tessaly::Timecode Started = StartingTimecodeOfNextTake();
		EXPECT_EQ(Started.Hours, 1);
		EXPECT_EQ(Started.Frames, 1);
	}

	TEST_F(FRuntimeBehaviour, TheCoreGetsTheTimecodeProvidersTimecodeWithoutSubFrames)
	{
		USystemTimeTimecodeProvider* Provider = NewObject<USystemTimeTimecodeProvider>(GEngine);
		GEngine->SetTimecodeProvider(Provider);
		// Setting the application's own timecode to hour 7 makes it stand out if it were handed on
		// in place of the provider's.
		FApp::SetTimecode(FTimecode(7, 0, 0, 0, false));
		Behaviour();
		Frame->Run(0.016f);
		Frame->Run(0.01f);
		const FTimecode Expected = Provider->GetTimecode();
		// With a sub-frame of zero in the provider's timecode, the check that the core gets none
		// would prove nothing.
		ASSERT_GT(Expected.Subframe, 0.0f);

		const Tessaly::Timecode Started = StartingTimecodeOfNextTake();
		EXPECT_EQ(Started.Hours, Expected.Hours);
		EXPECT_EQ(Started.Minutes, Expected.Minutes);
		EXPECT_EQ(Started.Seconds, Expected.Seconds);
		EXPECT_EQ(Started.Frames, Expected.Frames);
		EXPECT_EQ(Started.SubFrames, 0.0f);
		EXPECT_EQ(Behaviour().GetCurrentTimecode().Frames, Expected.Frames);
	}

	TEST_F(FRuntimeBehaviour, EveryTickRunsTheCoresFrameUpdate)
	{
		Behaviour();
		Frame->Run(0.016f);
		// What the first frames changed is written and announced before the bus listens.
		TessalyTest::AwaitCoreSettingsFiles();
		Frame->Tick(0.016f);
		FBusRecorder Bus;
		PKG_SetOutputColorSpace(String("sRGB"));
		// The setter itself announces nothing; the event has to come from later ticks.
		EXPECT_TRUE(Bus.Take().empty());
		// A tick's frame update hands the change to the core's settings writer; the frame update
		// of a later tick announces the written file.
		std::vector<std::string> Heard;
		// The condition empties the recorder each time it is asked, so Heard keeps the first batch
		// that is not empty. Reading the bus again afterwards would lose it.
		EXPECT_TRUE(TessalyTest::FramesUntil([&] { Frame->Tick(0.016f); }, [&] { return !(Heard = Bus.Take()).empty(); }));
		EXPECT_EQ(Heard, std::vector<std::string>{"ProjectConfig"});
	}

	TEST_F(FRuntimeBehaviour, AnEmptyOutputColorSpaceBecomesTheFirstOfTheConfiguration)
	{
		// The name is emptied before the behaviour exists, because it is the making of the
		// behaviour that fills it in.
		ASSERT_TRUE(PKG_SetOutputColorSpace(String("")));
		Behaviour();
		String Name;
		ASSERT_TRUE(PKG_GetOutputColorSpace(&Name));
		EXPECT_STREQ(Name.c_str(), "Rec.709");
	}

	TEST_F(FRuntimeBehaviour, AChosenOutputColorSpaceIsKept)
	{
		// Chosen before the behaviour is made, so that its default has the chance to overwrite it.
		ASSERT_TRUE(PKG_SetOutputColorSpace(String("P3-DCI")));
		Behaviour();
		String Name;
		ASSERT_TRUE(PKG_GetOutputColorSpace(&Name));
		EXPECT_STREQ(Name.c_str(), "P3-DCI");
	}

	TEST_F(FRuntimeBehaviour, PlayInEditorIsFollowedAndTheCurrentWorldIsThePlayWorld)
	{
		Behaviour();
		Frame->StartPlayInEditor();
		Frame->Run(0.016f);
		ASSERT_TRUE(GEditor->PlayWorld);
		EXPECT_TRUE(Behaviour().IsInPIE());
		EXPECT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld(), GEditor->PlayWorld);

		Frame->EndPlayInEditor();
		Frame->Run(0.016f);
		EXPECT_FALSE(Behaviour().IsInPIE());
		EXPECT_EQ(FVantorRuntimeBehaviour::GetCurrentWorld(), Frame->GetEditorWorld());
	}

	TEST_F(FRuntimeBehaviour, TearingDownTheLevelForgetsTheCompositingElement)
	{
		Behaviour().SetMainCompositingElement(NewObject<ACompositingElement>(Frame->GetEditorWorld()));
		// Saving a map is also reported as a map change, but the world stays, so the element must
		// survive it. Only the LoadMap below tears the level down.
		FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).OnMapChanged().Broadcast(Frame->GetEditorWorld(), EMapChangeType::SaveMap);
		EXPECT_NE(Behaviour().GetMainCompositingElement(), nullptr);

		GEditor->LoadMap(TEXT("/Game/Maps/Stage"));
		EXPECT_EQ(Behaviour().GetMainCompositingElement(), nullptr);
	}

	TEST_F(FRuntimeBehaviour, TheSyncManagerStartsOnceTheAssetRegistryHasLoaded)
	{
		MAIN_SetApplicationMode(1);
		IAssetRegistry& Registry = FModuleManager::GetModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		// The registry counts as loading before the behaviour is made, so the sync manager cannot
		// start at its creation. The empty list after the first frame confirms that it waits.
		Registry.SetLoadingAssets(true);
		Behaviour();
		Frame->Run(0.016f);
		EXPECT_EQ(Behaviour().SyncManager.GetAllValidTimecodeProviderNames().Num(), 0);
		Registry.SetLoadingAssets(false);
		Frame->Run(0.016f);
		// Started: the drop-downs are built and the plug-in's media profile is the engine's.
		EXPECT_EQ(Behaviour().SyncManager.GetAllValidTimecodeProviderNames().Num(), 2);
		EXPECT_TRUE(Behaviour().SyncManager.IsUsingVantorMediaProfile());
	}

	// With nothing played a jump only pauses playback, which the core is told; a refused one
	// tells it nothing.
	TEST_F(FRuntimeBehaviour, ACompanionAppTimeJumpsPlaybackUnlessRecordingAdditively)
	{
		Behaviour();
		uint8 State = 0;
		// The state is put to 0 first, so the 2 read after the frame can only come from the jump.
		REV_SetPlaybackState(0);
		double Seconds = 2.5;
		MAIN_SetIOSAPPTime(&Seconds);
		Frame->Run(0.016f);
		REV_GetPlaybackState(&State);
		EXPECT_EQ(State, 2);

		REV_SetPlaybackState(0);
		Behaviour().SetAdditiveRecordingMode(true);
		MAIN_SetIOSAPPTime(&Seconds);
		Frame->Run(0.016f);
		// The second frame shows that a refused time is used up: if it were kept, it would be
		// refused again here and the count below would be 2.
		Frame->Run(0.016f);
		REV_GetPlaybackState(&State);
		EXPECT_EQ(State, 0);
		int32 Warnings = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			// The comparison adds 1 for a matching line and 0 for any other.
			Warnings += Line.Text == TEXT("Cannot change playback time whilst in additive recording mode.") && Line.Verbosity == ELogVerbosity::Warning;
		}
		EXPECT_EQ(Warnings, 1);
	}

	TEST_F(FRuntimeBehaviour, WithoutViewportVideoATakeAsksForNoCapture)
	{
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE, EUProjectTimebase::FPS_25);
		Behaviour();
		FBusRecorder Bus;
		ScriptNeverSavedLevelAnswers();
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.016f);
		Frame->Run(0.016f);
		// A timebase of 25 is set, yet no time step is installed, as this recording type includes
		// no viewport video.
		EXPECT_EQ(GEngine->GetCustomTimeStep(), nullptr);
		REC_StopRecording();
		Frame->Run(0.016f);
		for (const std::string& Event : Bus.Take()) EXPECT_NE(Event, "CreateVideoCapture");
	}

	TEST_F(FRuntimeBehaviour, AViewportVideoTakeAppliesTheTimebaseAndAsksForOneCapture)
	{
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM, EUProjectTimebase::FPS_25);
		Behaviour();
		int32 Requests = 0;
		// Removed with the test: the bus outlives it, and a later capture request would run it.
		struct FSubscription
		{
			FDelegateHandle Handle;
			~FSubscription() { FVantorRuntimeDelegates::OnCreateVideoCapture.Remove(Handle); }
		} Subscription{FVantorRuntimeDelegates::OnCreateVideoCapture.AddLambda([this, &Requests] {
			// Plays the part of the capture's maker: it hands the behaviour an output and a
			// capture, as a request for a capture expects.
			++Requests;
			Behaviour().SetViewportRecordingMediaOutput(NewObject<UVantorMediaOutput>());
			Behaviour().SetViewportRecordingMediaCapture(NewObject<UVantorMediaCapture>());
		})};
		ASSERT_TRUE(REC_StartRecording());
		Frame->Run(0.016f);
		Frame->Run(0.016f);
		// Two frames ran, so a request repeated in each frame would count 2.
		EXPECT_EQ(Requests, 1);

		const UGenlockedFixedRateCustomTimeStep* TimeStep = Cast<UGenlockedFixedRateCustomTimeStep>(GEngine->GetCustomTimeStep());
		ASSERT_NE(TimeStep, nullptr);
		EXPECT_EQ(TimeStep->FrameRate, FFrameRate(25, 1));
		// The take already runs, so the core keeps its recording settings; the video follows.
		EXPECT_EQ(UVantorFunctions::GetVideoRecordingSettings().FrameRate, 25);
		// The capture objects are held for the collector while the take records.
		Frame->CollectGarbage();
		// A weak pointer, so that the test itself does not keep the capture alive and its validity
		// tells whether the behaviour still holds it.
		const TWeakObjectPtr<UVantorMediaCapture> Capture = Behaviour().GetViewportRecordingMediaCapture();
		EXPECT_TRUE(Capture.IsValid());

		FBusRecorder Bus;
		ScriptNeverSavedLevelAnswers();
		// The stop hook runs under the core's lock, so the capture stops from the frame's queue.
		REC_StopRecording();
		// Stopping has only queued the work so far; the capture is let go in the frame that
		// follows.
		EXPECT_TRUE(Capture.IsValid());
		Frame->Run(0.016f);
		const std::vector<std::string> Events = Bus.Take();
		ASSERT_FALSE(Events.empty());
		// Stop is broadcast inside REC_StopRecording and the capture's stop in the frame after it,
		// hence this order.
		EXPECT_EQ(Events.front(), "Stop");
		EXPECT_EQ(std::count(Events.begin(), Events.end(), "StopVideoCapture"), 1);
		EXPECT_FALSE(Capture.IsValid());
		EXPECT_EQ(Behaviour().GetViewportRecordingMediaOutput(), nullptr);
		EXPECT_EQ(GEngine->GetCustomTimeStep(), nullptr);
	}

	TEST_F(FRuntimeBehaviour, AFractionalTimebaseRoundsTheVideoRateAndSelectsItsExactPreset)
	{
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM, EUProjectTimebase::FPS_30);
		ASSERT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_29_97, true));
		// The video rate is a whole number, so 29.97 becomes 30, while the preset keeps the exact
		// fraction 30000/1001.
		EXPECT_EQ(UVantorFunctions::GetVideoRecordingSettings().FrameRate, 30);
		EXPECT_EQ(RecordingFrameRate().Numerator, 30000u);
		EXPECT_EQ(RecordingFrameRate().Denominator, 1001u);
		EXPECT_EQ(UVantorFunctions::GetProjectTimebase(), EUProjectTimebase::FPS_29_97);
	}

	TEST_F(FRuntimeBehaviour, ApplyingTheTimebaseTwiceStillRestoresTheUsersTimeStep)
	{
		UGenlockedFixedRateCustomTimeStep* UsersStep = NewObject<UGenlockedFixedRateCustomTimeStep>(GEngine);
		UsersStep->FrameRate = FFrameRate(48, 1);
		GEngine->SetCustomTimeStep(UsersStep);
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM, EUProjectTimebase::FPS_25);
		ASSERT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_25, true));
		// The second call finds the 25 fps step of the first one installed. If it remembered that
		// as the step to restore, the user's 48 fps step would be lost.
		ASSERT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_24, true));
		ASSERT_TRUE(UVantorFunctions::RestoreSettingsChangedViaProjectTimebase());
		const UGenlockedFixedRateCustomTimeStep* Restored = Cast<UGenlockedFixedRateCustomTimeStep>(GEngine->GetCustomTimeStep());
		ASSERT_NE(Restored, nullptr);
		EXPECT_EQ(Restored->FrameRate, FFrameRate(48, 1));
	}

	TEST_F(FRuntimeBehaviour, UnderATakeANewTimebaseTheCoreRefusesIsReportedAndTheTakesOwnIsNot)
	{
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE_VIEWPORT_STREAM, EUProjectTimebase::FPS_30);
		ASSERT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_30, true));
		const Tessaly::FrameRatePreset Before = RecordingFrameRate();
		ASSERT_TRUE(REC_StartRecording());
		// The core keeps its recording settings while a take runs. Asking for the 30 it already
		// has counts as success, and only the differing 24 below is reported as a failure.
		EXPECT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_30, true)) << "the rate the take has";
		EXPECT_FALSE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_24, true));
		EXPECT_EQ(RecordingFrameRate().Numerator, Before.Numerator);
		EXPECT_EQ(RecordingFrameRate().Denominator, Before.Denominator);
		ScriptNeverSavedLevelAnswers();
		REC_StopRecording();
		Frame->Run(0.016f);
	}

	TEST_F(FRuntimeBehaviour, WithoutVideoRecordingTheTimebaseIsNotAppliedForATake)
	{
		SetVideoRecording(ERecordingType::ANIMATION_SEQUENCE, EUProjectTimebase::FPS_30);
		// With the second argument true the timebase is to be applied for a take, which this
		// recording type refuses, so the stored 30 stays. The same call without that argument,
		// below, stores 24.
		EXPECT_FALSE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_24, true));
		EXPECT_EQ(UVantorFunctions::GetProjectTimebase(), EUProjectTimebase::FPS_30);
		EXPECT_TRUE(UVantorFunctions::SetProjectTimebase(EUProjectTimebase::FPS_24));
		EXPECT_EQ(UVantorFunctions::GetProjectTimebase(), EUProjectTimebase::FPS_24);
	}

	TEST_F(FRuntimeBehaviour, ResetWithdrawsTheCoreCallbacksAndTheNextInstanceIsNew)
	{
		Behaviour();
		FVantorRuntimeBehaviour::ResetInstance();
		FBusRecorder Bus;
		// The core still records without a behaviour, but nobody passes its callbacks on, so the
		// bus stays silent.
		ASSERT_TRUE(REC_StartRecording());
		REC_StopRecording();
		EXPECT_TRUE(Bus.Take().empty());

		FVantorRuntimeBehaviour* Fresh = FVantorRuntimeBehaviour::GetInstance();
		// The new instance is known by its cleared state and not by its address, which may be the
		// old one again.
		EXPECT_EQ(Fresh->GetRuntimeAccumulatedDelta(), 0.0);
		RecordTake();
		// Exactly one pair is expected: callbacks left over from the first instance would show up
		// as extra events.
		EXPECT_EQ(Bus.Take(), (std::vector<std::string>{"Start", "Stop"}));
	}
}
