// FSlowTask: a long operation's progress, shown in a dialog with an optional cancel button.
// Headless, nothing is drawn: every frame's text is recorded, and a test scripts when the
// operator presses cancel.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Misc/FeedbackContext.h"

struct CORE_API FSlowTask
{
	FSlowTask(float InAmountOfWork, const FText& InDefaultMessage = FText(), bool bInEnabled = true, FFeedbackContext& InContext = *GWarn);
	~FSlowTask();
	FSlowTask(const FSlowTask&) = delete;
	FSlowTask& operator=(const FSlowTask&) = delete;

	void Initialize();
	void Destroy();
	void MakeDialogDelayed(float Threshold, bool bShowCancelButton = false, bool bAllowInPIE = false);
	void MakeDialog(bool bShowCancelButton = false, bool bAllowInPIE = false);
	void EnterProgressFrame(float ExpectedWorkThisFrame = 1.0f, const FText& Text = FText());
	// True once the operator has pressed cancel; only a dialog with a cancel button has one.
	bool ShouldCancel() const;

	FText DefaultMessage;
	float TotalAmountOfWork;
	float CompletedWork = 0.0f;

private:
	bool bEnabled;
	bool bInitialized = false;
	bool bCancelButton = false;
	int32 FramesEntered = 0;
};

namespace UE::StandIn
{
	// The operator presses cancel once that many progress frames of a cancellable slow task
	// have been entered (the next slow task only); a negative count takes the script back.
	CORE_API void ScriptSlowTaskCancelAfterFrames(int32 Frames);
	// The texts of every progress frame entered since the last call, oldest first.
	CORE_API TArray<FString> TakeSlowTaskTexts();
	// How many slow tasks are initialised and not destroyed.
	CORE_API int32 NumActiveSlowTasks();
}
