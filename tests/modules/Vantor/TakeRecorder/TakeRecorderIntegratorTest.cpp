// Take Recorder leading the takes while the HUD follows it: its events, bound by name to the
// bridge's class default object as the editor binds them, record the camera's take along, and
// the equipped frame-rate preset follows the panel's rate.
#include "Functions/VCamEditorSession.h"
#include "Editor.h"
#include "LevelSequence.h"
#include "Recorder/TakeRecorder.h"
#include "Recorder/TakeRecorderPanel.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "TakeRecorderIntegrator.h"
#include "TakeRecorder/TakeRecorderTakes.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RecApi.h"
#include "Tessaly/API/RevApi.h"

namespace
{
	// Wires Take Recorder's started and stopped events to the integrator and turns the sync switch
	// on, so each test begins with the HUD following. Tests for the unsynced case switch it off
	// themselves.
	class TakeRecorderIntegration : public FVCamEditorSession
	{
	protected:
		void SetUp() override
		{
			FVCamEditorSession::SetUp();
			FOnTakeRecorderStarted Started;
			// Bound by function name, so renaming the handler in the integrator breaks this at run
			// time and not when compiling.
			Started.BindUFunction(Integrator(), TEXT("OnTakeRecorderStartRecording"));
			UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStarted(Started);
			FOnTakeRecorderStopped Stopped;
			Stopped.BindUFunction(Integrator(), TEXT("OnTakeRecorderStopRecording"));
			UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStopped(Stopped);
			SetSync(true);
		}

		void TearDown() override
		{
			// Stopped first, while the stopped event is still bound, so a synced camera take can
			// end by the normal path before the delegates are replaced with empty ones.
			UTakeRecorderBlueprintLibrary::StopRecording();
			UE::StandIn::CloseTakeRecorderPanel();
			UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStarted(FOnTakeRecorderStarted());
			UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStopped(FOnTakeRecorderStopped());
			// Catches a camera take that did not end through the event, such as the one a test
			// below starts directly in the core.
			if (Tessaly::API::REC_IsRecording()) Tessaly::API::REC_StopRecording();
			SetSync(false);
			FVCamEditorSession::TearDown();
		}

		// The class default object, shared by the whole process: whatever the integrator remembers
		// in it is carried from one test to the next.
		static UTakeRecorderIntegrator* Integrator() { return GetMutableDefault<UTakeRecorderIntegrator>(); }

		static void SetSync(bool bSync) { SetSyncWithTakeRecorder(bSync); }

		static FVantorIdentifier AddPreset(const TCHAR* Name, int32 Numerator, int32 Denominator)
		{
			FFrameRatePreset Preset;
			Preset.Name = Name;
			Preset.Numerator = Numerator;
			Preset.Denominator = Denominator;
			// Value is the quotient as a float, and it is what the lookup by rate compares: 24/1
			// gives 24.0, 23976/1000 gives about 23.976.
			Preset.Value = static_cast<float>(Numerator) / static_cast<float>(Denominator);
			return UVantorFunctions::CreateFrameRate(Preset);
		}

		// The first preset of the list within 0.001 of Rate.
		static FVantorIdentifier FirstPresetAt(double Rate)
		{
			for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
			{
				const FVantorIdentifier Id = UVantorFunctions::GetFrameRateIDByIndex(Index);
				if (FMath::Abs(double(UVantorFunctions::GetFrameRate(Id).Value) - Rate) <= 0.001) return Id;
			}
			// Nothing matched. The caller checks the identifier against 0 before relying on it.
			return FVantorIdentifier();
		}
	};

	TEST_F(TakeRecorderIntegration, ATakeRecorderTakeRecordsTheCameraWithItsSequenceAsMaster)
	{
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(24, 1));
		Frame->Run(0.125f);
		ScriptNeverSavedLevelAnswers();
		// The same call starts and stops: the first one begins the take, the second one further
		// down ends it.
		Integrator()->TriggerRecStateChanged();
		ASSERT_TRUE(UTakeRecorderBlueprintLibrary::IsRecording());
		// Nothing here starts the camera's recording directly; it has to come from the started
		// event bound in SetUp.
		EXPECT_TRUE(Tessaly::API::REC_IsRecording());
		// Needs a running take, which the ASSERT above makes sure of, because it reaches the
		// sequence through the active recorder.
		ULevelSequence* Sequence = PlayActiveTakeFromTenSeconds();
		EXPECT_EQ(UVantorFunctions::GetMasterSequence(), Sequence);
		// Four frames of 0.125 s give the take half a second of content before it is stopped.
		for (int32 Step = 0; Step < 4; ++Step) Frame->Run(0.125f);

		Integrator()->TriggerRecStateChanged();
		const Tessaly::MasterSequenceSettings Master = FinishedTakeMaster();
		EXPECT_EQ(Master.bHasCustomFrameOffset, 1);
		// The range was set to start at 10 s in ticks. With 24000 ticks a second that would be
		// tick 240000, and the take must remember it as 10.0 seconds again.
		EXPECT_DOUBLE_EQ(Master.MasterSequenceStartOffset, 10.0);
		EXPECT_EQ(FString(UTF8_TO_TCHAR(Master.MasterSequence.Asset.c_str())), Sequence->GetPathName());
	}

	TEST_F(TakeRecorderIntegration, WithoutTheSwitchTakeRecorderRecordsAlone)
	{
		// Undoes what SetUp switched on; the events stay bound, so the switch alone must keep the
		// camera from recording.
		SetSync(false);
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(24, 1));
		Integrator()->TriggerRecStateChanged();
		ASSERT_TRUE(UTakeRecorderBlueprintLibrary::IsRecording());
		EXPECT_FALSE(Tessaly::API::REC_IsRecording());
		Integrator()->TriggerRecStateChanged();
		EXPECT_FALSE(UTakeRecorderBlueprintLibrary::IsRecording());
	}

	// With no panel open there is no take to start and no rate to read, so both calls must leave
	// everything as it was.
	TEST_F(TakeRecorderIntegration, WithoutAPanelNothingStartsOrFollows)
	{
		const FVantorIdentifier Equipped = UVantorFunctions::GetEquippedFrameRate();
		Integrator()->TriggerRecStateChanged();
		Integrator()->CheckForFrameRateChange();
		EXPECT_FALSE(UTakeRecorderBlueprintLibrary::IsRecording());
		EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Equipped.Identifier);
	}

	TEST_F(TakeRecorderIntegration, ThePanelsRateEquipsTheFirstPresetAtIt)
	{
		AddPreset(TEXT("24"), 24, 1);
		AddPreset(TEXT("25 A"), 25, 1);
		// Two presets share the rate 25, so matching by rate alone is ambiguous and the rule for
		// choosing between them gets tested.
		AddPreset(TEXT("25 B"), 25, 1);
		// The core's list order decides, not the order of making.
		const FVantorIdentifier Expected = FirstPresetAt(25.0);
		ASSERT_NE(Expected.Identifier, 0u);
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(25, 1));
		Integrator()->CheckForFrameRateChange();
		EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Expected.Identifier);

		// Within 0.001 of the panel's rate nothing changes.
		const FVantorIdentifier Film = AddPreset(TEXT("23.976"), 23976, 1000);
		ASSERT_TRUE(UVantorFunctions::SetEquippedFrameRate(Film, true));
		// 24000/1001 is about 23.976024, which is 0.000024 away from the equipped 23.976 and well
		// inside 0.001, so the equipped preset stays and none is added.
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(24000, 1001));
		const int32 Presets = UVantorFunctions::GetNumFrameRates();
		Integrator()->CheckForFrameRateChange();
		EXPECT_EQ(UVantorFunctions::GetEquippedFrameRate().Identifier, Film.Identifier);
		EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Presets);
	}

	TEST_F(TakeRecorderIntegration, ARateWithoutAPresetGetsOneMadeOnce)
	{
		// 48000/1001 is about 47.952, a rate for which the count below expects no preset to exist
		// yet.
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(48000, 1001));
		const int32 Presets = UVantorFunctions::GetNumFrameRates();
		Integrator()->CheckForFrameRateChange();
		ASSERT_EQ(UVantorFunctions::GetNumFrameRates(), Presets + 1);
		const FFrameRatePreset Made = UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate());
		// The exact quotient is 47.95204795, but the nearest float is about 47.9520493, so six
		// decimals give 47.952049 and not 47.952048.
		EXPECT_EQ(Made.Name, FString(TEXT("47.952049")));
		EXPECT_EQ(Made.Numerator, 48000);
		EXPECT_EQ(Made.Denominator, 1001);
		// The preset just made now matches the panel's rate, so asking again must not add another.
		Integrator()->CheckForFrameRateChange();
		EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Presets + 1);
	}

	// The core keeps the take's settings while it records, so equipping fails: the preset is
	// made once and the failure told once, however often the tick asks.
	TEST_F(TakeRecorderIntegration, APresetThatCannotBeEquippedIsMadeAndToldOnce)
	{
		Frame->Run(0.125f);
		ScriptNeverSavedLevelAnswers();
		// The camera's take is started straight in the core, without Take Recorder, so that its
		// settings are held while the rate check runs.
		ASSERT_TRUE(Tessaly::API::REC_StartRecording());
		UE::StandIn::OpenTakeRecorderPanel(FFrameRate(48000, 1001));
		const int32 Presets = UVantorFunctions::GetNumFrameRates();
		// Three checks with a frame between them stand for the repeated tick; without a memory of
		// the failure there would be three messages.
		for (int32 Tick = 0; Tick < 3; ++Tick)
		{
			Integrator()->CheckForFrameRateChange();
			Frame->Run(0.125f);
		}
		EXPECT_EQ(UVantorFunctions::GetNumFrameRates(), Presets + 1);
		int32 Told = 0;
		for (const FLogCapture::FLine& Line : Log.Lines())
		{
			// The whole line must match, preset name included, so a reworded message shows up as a
			// count of 0.
			if (Line.Text.Equals(TEXT("Could not equip the frame rate preset 47.952049 of Take Recorder."))) ++Told;
		}
		EXPECT_EQ(Told, 1);
	}
}
