/*
 * Follows the engine's timecode provider and custom time step, and reads or sets the rate of the
 * time steps it knows. SavePreviousTimestep and RestorePreviousTimestep bracket a temporary
 * change: the first notes the class and rate in use, the second builds a new time step from them.
 * TimeStepRate decides which kinds have a readable rate.
 */
#include "Sync/VantorSyncManager.h"

#include "AjaCustomTimeStep.h"
#include "BlackmagicCustomTimeStep.h"
#include "Engine/Engine.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "Misc/Optional.h"
#include "UObject/UObjectGlobals.h"
#include "VantorFunctions.h"

namespace
{
	// The rate of the kinds of time step whose rate the system follows and sets: the genlocked
	// fixed rate and the capture cards' genlocks. Empty for any other kind.
	TOptional<FFrameRate> TimeStepRate(const UEngineCustomTimeStep* TimeStep)
	{
		if (const UGenlockedFixedRateCustomTimeStep* Fixed = Cast<UGenlockedFixedRateCustomTimeStep>(TimeStep)) return Fixed->GetFixedFrameRate();
		if (const UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(TimeStep)) return Blackmagic->GetFixedFrameRate();
		if (const UAjaCustomTimeStep* Aja = Cast<UAjaCustomTimeStep>(TimeStep)) return Aja->GetFixedFrameRate();
		return {};
	}
}

void FVantorSyncManager::Init()
{
	// In other application modes both statuses keep their initial values.
	if (UVantorFunctions::GetApplicationMode() != EUApplicationMode::Simulcam) return;
	TimecodeStatus = EAutodetectSyncStatus::Valid;
	TimestepStatus = EAutodetectSyncStatus::Valid;
}

void FVantorSyncManager::Update(float)
{
	// Read again on each tick, since the engine's provider and time step can be replaced at any
	// time.
	CurrentTimecodeProvider = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	CurrentTimestep = GEngine ? GEngine->GetCustomTimeStep() : nullptr;
}

bool FVantorSyncManager::GetTimeStepFrameRate(FFrameRatePreset& Out) const
{
	const TOptional<FFrameRate> Rate = TimeStepRate(GEngine ? GEngine->GetCustomTimeStep() : nullptr);
	// Out is left untouched when there is no time step or its kind has no known rate.
	if (!Rate.IsSet()) return false;
	Out.Numerator = Rate.GetValue().Numerator;
	Out.Denominator = Rate.GetValue().Denominator;
	Out.Value = static_cast<float>(Rate.GetValue().Numerator) / static_cast<float>(Rate.GetValue().Denominator);
	// The name drops the fraction: 30000/1001 gives a value of about 29.97 and the name "29".
	Out.Name = FString::FromInt(static_cast<int32>(Out.Value));
	return true;
}

void FVantorSyncManager::SetTimeStepFrameRate(const FFrameRatePreset& Rate)
{
	if (!GEngine) return;
	// A rate needs a time step to carry it, so a genlocked fixed-rate one is made when the engine
	// has none.
	if (!GEngine->GetCustomTimeStep())
	{
		GEngine->SetCustomTimeStep(NewObject<UGenlockedFixedRateCustomTimeStep>(GEngine));
	}
	const FFrameRate NewRate(Rate.Numerator, Rate.Denominator);
	UEngineCustomTimeStep* TimeStep = GEngine->GetCustomTimeStep();
	// At most one of these casts applies. A time step of another kind stays in place with its rate
	// unchanged.
	if (UGenlockedFixedRateCustomTimeStep* Fixed = Cast<UGenlockedFixedRateCustomTimeStep>(TimeStep)) Fixed->FrameRate = NewRate;
	if (UBlackmagicCustomTimeStep* Blackmagic = Cast<UBlackmagicCustomTimeStep>(TimeStep)) Blackmagic->MediaConfiguration.MediaMode.FrameRate = NewRate;
	if (UAjaCustomTimeStep* Aja = Cast<UAjaCustomTimeStep>(TimeStep)) Aja->MediaConfiguration.MediaMode.FrameRate = NewRate;
}

void FVantorSyncManager::SavePreviousTimestep()
{
	// A second save before a restore is ignored, so the first state noted is not overwritten by
	// the temporary one.
	if (bHasSavedPreviousTimestep || !GEngine) return;
	UEngineCustomTimeStep* Current = GEngine->GetCustomTimeStep();
	PreviousTimestepClass = Current ? Current->GetClass() : nullptr;
	GetTimeStepFrameRate(PreviousFrameRatePreset);
	bHasSavedPreviousTimestep = true;
}

void FVantorSyncManager::RestorePreviousTimestep()
{
	if (!bHasSavedPreviousTimestep || !GEngine) return;
	bHasSavedPreviousTimestep = false;
	// A new object of the saved class, not the former one: apart from the rate set below, its
	// properties start at the class defaults.
	GEngine->SetCustomTimeStep(PreviousTimestepClass ? NewObject<UEngineCustomTimeStep>(GEngine, PreviousTimestepClass) : nullptr);
	// Skipped when there was no time step before, because SetTimeStepFrameRate would create one.
	if (PreviousTimestepClass)
	{
		SetTimeStepFrameRate(PreviousFrameRatePreset);
	}
}
