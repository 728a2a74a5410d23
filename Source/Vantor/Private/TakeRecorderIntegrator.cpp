/*
 * Keeps the core and Take Recorder in step. The panel's rate is matched to an equipped frame rate
 * preset, which is made if none fits, and Take Recorder's start and stop drive the core's
 * recording while syncing is on. TriggerRecStateChanged works the other way and toggles Take
 * Recorder itself. CreatedForRate and bToldEquipFailure last between calls, so repeated checks do
 * not make the same preset again.
 */
#include "TakeRecorderIntegrator.h"

#include "Converters/SceneConverters.h"
#include "LevelSequence.h"
#include "Recorder/TakeRecorder.h"
#include "Recorder/TakeRecorderPanel.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "VantorBlueprintFunctionLibrary.h"
#include "VantorEditorLog.h"
#include "VantorFunctions.h"

#include "Tessaly/API/RevApi.h"

namespace
{
	// Absorbs rounding yet keeps near rates apart: 30000/1001 against 29.97 differs by about
	// 0.00003 and matches, 24 against 24000/1001 differs by about 0.024 and does not.
	constexpr double FrameRateTolerance = 0.001;

	bool IsSyncingWithTakeRecorder()
	{
		return UVantorFunctions::GetHUDSettings().bSyncWithTakeRecorder;
	}

	bool IsAtRate(const FFrameRatePreset& Preset, FFrameRate Rate)
	{
		return FMath::Abs(static_cast<double>(Preset.Value) - static_cast<double>(Rate.Numerator) / Rate.Denominator) <= FrameRateTolerance;
	}

	ULevelSequence* ActiveTakeSequence()
	{
		const UTakeRecorder* Recorder = UTakeRecorderBlueprintLibrary::GetActiveRecorder();
		return Recorder ? Recorder->GetSequence() : nullptr;
	}
}

void UTakeRecorderIntegrator::CheckForFrameRateChange()
{
	const UTakeRecorderPanel* Panel = UTakeRecorderBlueprintLibrary::GetTakeRecorderPanel();
	if (!Panel) return;
	if (!IsAtRate(UVantorFunctions::GetFrameRate(UVantorFunctions::GetEquippedFrameRate()), Panel->GetFrameRate())) SyncFrameRate();
}

void UTakeRecorderIntegrator::SyncFrameRate()
{
	// The panel must exist here; CheckForFrameRateChange tests it before calling.
	const FFrameRate Rate = UTakeRecorderBlueprintLibrary::GetTakeRecorderPanel()->GetFrameRate();
	for (int32 Index = 0; Index < UVantorFunctions::GetNumFrameRates(); ++Index)
	{
		const FVantorIdentifier Preset = UVantorFunctions::GetFrameRateIDByIndex(Index);
		// The first preset that fits ends the search, even when equipping it fails, so no second
		// preset is made for its rate.
		if (!IsAtRate(UVantorFunctions::GetFrameRate(Preset), Rate)) continue;
		if (!UVantorFunctions::SetEquippedFrameRate(Preset, true) && !bToldEquipFailure)
		{
			UE_LOG(VantorLog, Warning, TEXT("Could not equip the frame rate preset %s of Take Recorder."), *UVantorFunctions::GetFrameRate(Preset).Name);
			bToldEquipFailure = true;
		}
		return;
	}
	// A preset made for this rate that is not in the list any more is not made again.
	if (CreatedForRate == Rate) return;
	// Noted before the attempt, so a failure is not tried again at the next check.
	CreatedForRate = Rate;
	bToldEquipFailure = false;
	const float Quotient = static_cast<float>(Rate.Numerator) / static_cast<float>(Rate.Denominator);
	FFrameRatePreset Preset;
	Preset.Name = FString::Printf(TEXT("%f"), Quotient);
	Preset.Numerator = Rate.Numerator;
	Preset.Denominator = Rate.Denominator;
	Preset.Value = Quotient;
	if (!UVantorFunctions::SetEquippedFrameRate(UVantorFunctions::CreateFrameRate(Preset), true))
	{
		UE_LOG(VantorLog, Warning, TEXT("Could not equip the frame rate preset %s of Take Recorder."), *Preset.Name);
		bToldEquipFailure = true;
	}
}

void UTakeRecorderIntegrator::TriggerRecStateChanged()
{
	if (UTakeRecorderBlueprintLibrary::IsRecording())
	{
		UTakeRecorderBlueprintLibrary::StopRecording();
		return;
	}
	// Without a panel the request to start does nothing.
	if (UTakeRecorderPanel* Panel = UTakeRecorderBlueprintLibrary::GetTakeRecorderPanel()) Panel->StartRecording();
}

void UTakeRecorderIntegrator::OnTakeRecorderStartRecording()
{
	if (!IsSyncingWithTakeRecorder()) return;
	UVCamFunctions::SetMasterSequence(ActiveTakeSequence());
	UVantorFunctions::StartRecording(true);
}

void UTakeRecorderIntegrator::OnTakeRecorderStopRecording()
{
	if (!IsSyncingWithTakeRecorder()) return;
	ULevelSequence* Sequence = ActiveTakeSequence();
	const FVantorIdentifier Take = UVantorFunctions::StopRecording(true);
	Tessaly::MasterSequenceSettings Settings = MakeMasterSequenceSettings(Sequence, Tessaly::MasterSequenceSettings());
	Settings.bHasCustomFrameOffset = 1;
	// The offset repeats the start time, so the conversion above has to come first.
	Settings.MasterSequenceStartOffset = Settings.MasterSequenceStartTime;
	Tessaly::API::REV_SetMasterSequenceSettings(static_cast<int32>(Take.Identifier), &Settings);
}
