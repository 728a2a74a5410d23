// UTakeRecorderBlueprintLibrary: Take Recorder's panel, its active recorder and its events, which
// it raises as dynamic delegates (bound by function name) on the game thread.
#pragma once

#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/ScriptDelegates.h"

#include "TakeRecorderBlueprintLibrary.generated.h"

class UTakeRecorder;
class UTakeRecorderPanel;

DECLARE_DYNAMIC_DELEGATE(FOnTakeRecorderStarted);
DECLARE_DYNAMIC_DELEGATE(FOnTakeRecorderStopped);

UCLASS()
class TAKERECORDER_API UTakeRecorderBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Null while the Take Recorder tab is closed.
	static UTakeRecorderPanel* GetTakeRecorderPanel();
	static bool IsRecording();
	// The take being recorded; null when none is.
	static UTakeRecorder* GetActiveRecorder();
	// Stops the take: the stopped event runs while its recorder is still active.
	static void StopRecording();
	// One binding each; a new one replaces the last.
	static void SetOnTakeRecorderStarted(FOnTakeRecorderStarted InEvent);
	static void SetOnTakeRecorderStopped(FOnTakeRecorderStopped InEvent);
};
