#include "Sync/VantorSyncManager.h"

#include "Engine/Engine.h"
#include "FixedFrameRateCustomTimeStep.h"
#include "GenlockedFixedRateCustomTimeStep.h"
#include "UObject/UObjectGlobals.h"
#include "VantorFunctions.h"

void FVantorSyncManager::Init()
{
	if (UVantorFunctions::GetApplicationMode() != EUApplicationMode::Simulcam) return;
	TimecodeStatus = EAutodetectSyncStatus::Valid;
	TimestepStatus = EAutodetectSyncStatus::Valid;
}

void FVantorSyncManager::Update(float)
{
	CurrentTimecodeProvider = GEngine ? GEngine->GetTimecodeProvider() : nullptr;
	CurrentTimestep = GEngine ? GEngine->GetCustomTimeStep() : nullptr;
}

bool FVantorSyncManager::GetTimeStepFrameRate(FFrameRatePreset& Out) const
{
	const UFixedFrameRateCustomTimeStep* TimeStep = GEngine ? Cast<UFixedFrameRateCustomTimeStep>(GEngine->GetCustomTimeStep()) : nullptr;
	if (!TimeStep) return false;
	const FFrameRate Rate = TimeStep->GetFixedFrameRate();
	Out.Numerator = Rate.Numerator;
	Out.Denominator = Rate.Denominator;
	Out.Value = static_cast<float>(Rate.Numerator) / static_cast<float>(Rate.Denominator);
	Out.Name = FString::FromInt(static_cast<int32>(Out.Value));
	return true;
}

void FVantorSyncManager::SetTimeStepFrameRate(const FFrameRatePreset& Rate)
{
	if (!GEngine) return;
	if (!GEngine->GetCustomTimeStep())
	{
		GEngine->SetCustomTimeStep(NewObject<UGenlockedFixedRateCustomTimeStep>(GEngine));
	}
	if (UFixedFrameRateCustomTimeStep* TimeStep = Cast<UFixedFrameRateCustomTimeStep>(GEngine->GetCustomTimeStep()))
	{
		TimeStep->FrameRate = FFrameRate(Rate.Numerator, Rate.Denominator);
	}
}

void FVantorSyncManager::SavePreviousTimestep()
{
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
	GEngine->SetCustomTimeStep(PreviousTimestepClass ? NewObject<UEngineCustomTimeStep>(GEngine, PreviousTimestepClass) : nullptr);
	if (PreviousTimestepClass)
	{
		SetTimeStepFrameRate(PreviousFrameRatePreset);
	}
}
