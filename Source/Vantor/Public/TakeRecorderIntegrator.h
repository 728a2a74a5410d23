// UTakeRecorderIntegrator: while the HUD follows Take Recorder, Take Recorder leads the takes. Its
// started and stopped events, bound by function name to the class default object, record the
// camera's take along with Take Recorder's, its sequence as the master sequence; the tick keeps
// the equipped frame-rate preset at the panel's rate.
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameRate.h"
#include "UObject/Object.h"

#include "TakeRecorderIntegrator.generated.h"

UCLASS()
class VANTOR_API UTakeRecorderIntegrator : public UObject
{
	GENERATED_BODY()

public:
	// With the panel open: follows its frame rate when the equipped preset differs by more than 0.001.
	void CheckForFrameRateChange();
	// Equips the first preset at the panel's rate, or one made for it.
	void SyncFrameRate();
	// Stops Take Recorder's take, or starts one in the open panel.
	void TriggerRecStateChanged();

private:
	UFUNCTION()
	void OnTakeRecorderStartRecording();
	UFUNCTION()
	void OnTakeRecorderStopRecording();

	// The panel rate a preset was made for: made once, and a failed equip is told once.
	FFrameRate CreatedForRate{0, 1};
	bool bToldEquipFailure = false;
};
