#include "LevelSequence.h"
#include "Recorder/TakeRecorder.h"
#include "Recorder/TakeRecorderPanel.h"
#include "TakeRecorderBlueprintLibrary.h"
#include "UObject/Package.h"

namespace
{
	struct FTakeRecorderState
	{
		UTakeRecorderPanel* Panel = nullptr;
		UTakeRecorder* ActiveRecorder = nullptr;
		FOnTakeRecorderStarted OnStarted;
		FOnTakeRecorderStopped OnStopped;
		int32 TakeCount = 0;
	};

	FTakeRecorderState& State()
	{
		static FTakeRecorderState Instance;
		return Instance;
	}

	void Release(UObject*& Object)
	{
		if (!Object) return;
		Object->RemoveFromRoot();
		Object = nullptr;
	}
}

void UTakeRecorderPanel::StartRecording() const
{
	FTakeRecorderState& Recording = State();
	if (Recording.ActiveRecorder) return;
	const FString Name = FString::Printf(TEXT("Take_%d"), ++Recording.TakeCount);
	ULevelSequence* Sequence = NewObject<ULevelSequence>(CreatePackage(*(TEXT("/Game/Cinematics/Takes/") + Name)), ULevelSequence::StaticClass(), FName(*Name), RF_Public | RF_Standalone);
	Sequence->Initialize();
	UTakeRecorder* Recorder = NewObject<UTakeRecorder>(GetTransientPackage(), UTakeRecorder::StaticClass());
	Recorder->Sequence = Sequence;
	Recorder->AddToRoot();
	Recording.ActiveRecorder = Recorder;
	Recording.OnStarted.ExecuteIfBound();
}

UTakeRecorderPanel* UTakeRecorderBlueprintLibrary::GetTakeRecorderPanel()
{
	return State().Panel;
}

bool UTakeRecorderBlueprintLibrary::IsRecording()
{
	return State().ActiveRecorder != nullptr;
}

UTakeRecorder* UTakeRecorderBlueprintLibrary::GetActiveRecorder()
{
	return State().ActiveRecorder;
}

void UTakeRecorderBlueprintLibrary::StopRecording()
{
	FTakeRecorderState& Recording = State();
	if (!Recording.ActiveRecorder) return;
	Recording.OnStopped.ExecuteIfBound();
	UObject* Recorder = Recording.ActiveRecorder;
	Release(Recorder);
	Recording.ActiveRecorder = nullptr;
}

void UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStarted(FOnTakeRecorderStarted InEvent)
{
	State().OnStarted = InEvent;
}

void UTakeRecorderBlueprintLibrary::SetOnTakeRecorderStopped(FOnTakeRecorderStopped InEvent)
{
	State().OnStopped = InEvent;
}

namespace UE::StandIn
{
	UTakeRecorderPanel* OpenTakeRecorderPanel(FFrameRate FrameRate)
	{
		FTakeRecorderState& Recording = State();
		if (!Recording.Panel)
		{
			Recording.Panel = NewObject<UTakeRecorderPanel>(GetTransientPackage(), UTakeRecorderPanel::StaticClass());
			Recording.Panel->AddToRoot();
		}
		Recording.Panel->SetFrameRate(FrameRate);
		return Recording.Panel;
	}

	void CloseTakeRecorderPanel()
	{
		UObject* Panel = State().Panel;
		Release(Panel);
		State().Panel = nullptr;
	}
}
