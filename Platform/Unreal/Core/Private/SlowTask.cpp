/*
 * Tracks slow tasks without showing a dialog. Each task counts its own frames and work, while one
 * shared script, guarded by its mutex, holds the messages, the number of active tasks and a
 * planned cancel. The StandIn functions set that plan and read the records back.
 */
#include "Misc/SlowTask.h"

#include <mutex>

namespace
{
	struct FSlowTaskScript
	{
		std::mutex Mutex;
		// Negative means that no cancel is planned.
		int32 CancelAfterFrames = -1;
		TArray<FString> Texts;
		int32 Active = 0;
	};

	FSlowTaskScript& SlowTaskScript()
	{
		// Never deleted, so a task that ends during static destruction still finds a live mutex.
		static FSlowTaskScript* Script = new FSlowTaskScript;
		return *Script;
	}

	FFeedbackContext EditorFeedback;
}

FFeedbackContext* GWarn = &EditorFeedback;

FSlowTask::FSlowTask(float InAmountOfWork, const FText& InDefaultMessage, bool bInEnabled, FFeedbackContext&)
	: DefaultMessage(InDefaultMessage), TotalAmountOfWork(InAmountOfWork), bEnabled(bInEnabled)
{
}

FSlowTask::~FSlowTask()
{
	Destroy();
}

void FSlowTask::Initialize()
{
	// The flag pairs each count up with one count down, however often Initialize and Destroy are
	// called.
	if (!bEnabled || bInitialized) return;
	bInitialized = true;
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	++Script.Active;
}

void FSlowTask::Destroy()
{
	if (!bInitialized) return;
	bInitialized = false;
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	--Script.Active;
}

void FSlowTask::MakeDialogDelayed(float, bool bShowCancelButton, bool)
{
	bCancelButton = bShowCancelButton;
}

void FSlowTask::MakeDialog(bool bShowCancelButton, bool)
{
	bCancelButton = bShowCancelButton;
}

void FSlowTask::EnterProgressFrame(float ExpectedWorkThisFrame, const FText& Text)
{
	CompletedWork += ExpectedWorkThisFrame;
	++FramesEntered;
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	Script.Texts.Add(Text.IsEmpty() ? DefaultMessage.ToString() : Text.ToString());
}

bool FSlowTask::ShouldCancel() const
{
	if (!bCancelButton) return false;
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	// With 2 planned, the answer is false after one frame and true after the second. With 0 it is
	// true before any frame.
	if (Script.CancelAfterFrames < 0 || FramesEntered < Script.CancelAfterFrames) return false;
	// A plan is used up by the first task that sees it.
	Script.CancelAfterFrames = -1;
	return true;
}

void UE::StandIn::ScriptSlowTaskCancelAfterFrames(int32 Frames)
{
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	Script.CancelAfterFrames = Frames;
}

TArray<FString> UE::StandIn::TakeSlowTaskTexts()
{
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	TArray<FString> Texts = std::move(Script.Texts);
	Script.Texts.Reset();
	return Texts;
}

int32 UE::StandIn::NumActiveSlowTasks()
{
	FSlowTaskScript& Script = SlowTaskScript();
	std::lock_guard Lock(Script.Mutex);
	return Script.Active;
}
